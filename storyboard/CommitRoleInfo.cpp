/*
 * Gathers the edited shots, role data and video address into one JSON body, posts it, and judges
 * the reply. CommitData starts the request as a coroutine; onReply ends the editing on success and
 * passes a refusal to onFailure, which network errors reach directly. The address is handed along
 * the whole chain rather than stored, so a retry from the upload button can call CommitData with
 * it again.
 */
#include "storyboard/CommitRoleInfo.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/core/Screen.h"
#include "engine/text/Parse.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/TheatreInfo.h"

namespace avm {

void CommitRoleInfo::CommitData(const std::string& url) {
    auto director = Singleton<PlotDirector>::Instance();
    auto info = Singleton<TheatreInfo>::Instance();
    auto ip = Singleton<GlobalIP>::Instance();
    // If one of the three is absent, nothing is sent and neither callback runs.
    if (!director || !info || !ip) return;
    ExportDataToJava body;
    body.content = JsonTool::Serialize(RoleData{director->editedShots()});
    body.fileUrl = url;
    body.personModelId = info->personModelId;
    body.roleSort = info->modelID;
    body.scale = info->scale;
    body.scriptCover = linesOSSUrl;
    // The room mode's carried data always sets a decimal theatre id.
    body.theatreId = engine::text::tryParseInt64(info->theatreID).value_or(0);
    body.screenWidth = engine::Screen::width();
    body.screenHeight = engine::Screen::height();
    body.videoHaveWords = director->GetSubtitlesLength();
    body.videoHaveHumanVoice = director->GetAudiosLength();
    const std::string json = JsonTool::Serialize(body);
    engine::Log::info("准备上传全量剧本给JAVA =" + json);
    // The reply can arrive after this component is gone, so the callbacks hold a Ref and test it.
    engine::Ref<CommitRoleInfo> self(*this);
    StartCoroutine(CallServer::TokenPostWebDataRequestSupportFailure(
        ip->commitRoleInfo, json,
        [self, url](const std::string& reply) {
            if (self) self->onReply(url, reply);
        },
        [self, url] {
            if (self) self->onFailure(url);
        }));
}

void CommitRoleInfo::onReply(const std::string& url, const std::string& reply) {
    // Only code 200 commits the script; anything else would lose it behind a reset.
    const auto envelope = nlohmann::json::parse(reply, nullptr, false);
    const bool committed = envelope.is_object() && envelope.contains("code") &&
                           (envelope["code"] == "200" || envelope["code"] == 200);
    if (!committed) {
        engine::Log::warning("addScript: the script was not committed: " + reply);
        onFailure(url);
        return;
    }
    engine::Log::info("上传完成" + reply);
    auto director = Singleton<PlotDirector>::Instance();
    if (!director) return;
    director->setExportTips("上传完成");
    director->EditComplete("3010");
}

void CommitRoleInfo::onFailure(const std::string& url) {
    auto director = Singleton<PlotDirector>::Instance();
    if (!director) return;
    engine::Ref<CommitRoleInfo> self(*this);
    // A retry goes through CommitData in full, so the body is rebuilt from the director's state at
    // the time of the click.
    director->showUploadButton("上传出现了问题,重新尝试一下吧~", [self, url] {
        if (!self) return;
        if (auto d = Singleton<PlotDirector>::Instance(); d && d->UploadAgainButton) {
            d->UploadAgainButton->gameObject().SetActive(false);
            d->UploadAgainButton->onClick.RemoveAllListeners();
        }
        self->CommitData(url);
    });
}

}  // namespace avm
