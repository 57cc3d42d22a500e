#pragma once
// A small avatar editor scene for the colour and habitual-action panels: "MainCanvas" with a wardrobe object
// and the panels' own fragments from resources/, plus the director on its object. Web replies come from the
// sample web API files through the in-memory transport.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/AvatarEditorComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/FakeHost.h"
#include "engine/resources/NodeTree.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/web/FakeTransport.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/GlobalIP.h"

namespace avm::testing {

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample web API's reply for an endpoint path ("/auth/V1.8.3/avatar/setFbx").
inline std::string sampleReply(const std::string& path) {
    return readFile(std::filesystem::path(AVM_SOURCE_DIR) / "samples" / "webapi" / (path.substr(1) + ".json"));
}

constexpr const char* kApi = "http://api.test";

class PanelSceneTest : public engine::testing::EngineTest {
protected:
    // Builds the scene with the named fragments under "MainCanvas".
    void buildScene(const std::vector<std::string>& fragments) {
        registerAvatarEditorComponents();
        nlohmann::ordered_json canvas = {{"name", "MainCanvas"}, {"children", nlohmann::ordered_json::array()}};
        canvas["children"].push_back({{"name", "ClothingPanel"}});
        for (const auto& f : fragments) canvas["children"].push_back({{"include", "scenes/AvatarEditor/" + f}});
        nlohmann::ordered_json scene = {{"objects", nlohmann::ordered_json::array({canvas})}};
        const auto root = engine::testing::repositoryResources();
        engine::NodeTree::expandIncludes(scene, [&](const std::string& fragment) {
            return engine::NodeTree::parse(readFile(root / (fragment + ".node.json")));
        });
        for (auto& r : engine::NodeTree::readScene(scene)) engine().world().adopt(std::move(r));

        MsgMgr::Init([](const std::string&) { return true; });
        auto endpoints = Singleton<GlobalIP>::Instance();
        endpoints->SetDynamicService(kApi);
        Singleton<PoolManger>::Instance()->Token = "user-token";
        directorObject = engine::GameObject::Create("AvatarCanvasDirector");
        director = directorObject->AddComponent<AvatarCanvasDirector>();
    }

    engine::Ref<engine::GameObject> find(const std::string& path) { return engine::GameObject::Find(path); }

    // Screen point of a rectangle's local point (canvas units from its centre).
    engine::Vector2 screenPoint(const std::string& path, engine::Vector2 local) {
        auto rect = find(path)->GetComponent<engine::RectTransform>();
        const auto r = engine::RectTransformUtility::screenRect(*rect);
        const float scale = engine::RectTransformUtility::canvasScale();
        return {r.center().x + local.x * scale, r.center().y + local.y * scale};
    }

    // Messages to the host with this id, their data texts in order.
    std::vector<std::string> sent(const std::string& id) const {
        std::vector<std::string> out;
        for (const auto& m : host.messagesWithId(id))
            out.push_back(m["data"].is_string() ? m["data"].get<std::string>() : m["data"].dump());
        return out;
    }

    engine::FakeHost host;
    std::shared_ptr<engine::FakeTransport> transport = std::make_shared<engine::FakeTransport>();
    engine::WebTransport::Scope scope{transport};
    engine::Ref<engine::GameObject> directorObject;
    engine::Ref<AvatarCanvasDirector> director;
};

}  // namespace avm::testing
