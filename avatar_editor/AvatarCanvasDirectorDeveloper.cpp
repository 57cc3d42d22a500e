// Developer entries for trying the editor by hand; built in debug builds only.
#ifndef NDEBUG
#include <fstream>
#include <iterator>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/base/Log.h"

namespace avm {

namespace {
// Each entry fills a command record and hands it to the same handler a host command uses, so a
// trial by hand takes the normal path. An empty path or an unreadable file yields an empty text,
// and the set-up still runs with it.
std::string readText(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) engine::Log::warning("developer entry: cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

void AvatarCanvasDirector::executeSetBusinessSceneB() {
    const DeveloperSettings& d = developerSettings;
    CmdU2MSetBusinessSceneB cmd;
    cmd.accessPoint = d.accessPoint;
    cmd.userToken = d.userToken;
    cmd.avatarRoleId = d.avatarRoleId;
    cmd.businessType = d.businessType;
    cmd.actionIsPaint = d.actionIsPaint;
    cmd.sceneType = d.sceneType;
    cmd.roleGender = d.roleGender;
    cmd.roleAvatarDataJson = readText(d.avatarDataFile);
    cmd.actionData = readText(d.actionDataFile);
    // The command lives on this stack frame, so its address is valid only during the call.
    SetBusinessSceneB(&cmd);
}

void AvatarCanvasDirector::ad() {
    const CmdU2MFinishPanel cmd;
    FinishPanel(&cmd);
}

void AvatarCanvasDirector::ad2(const std::string& actionId) {
    CmdU2MSceneBPlayAction cmd;
    cmd.actionId = actionId;
    // Expression index 0; the fields not set here keep the record's defaults.
    cmd.emojiId = "0";
    SceneBPlayAction(&cmd);
}

}  // namespace avm
#endif
