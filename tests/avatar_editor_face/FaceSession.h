#pragma once
// Face-editor sessions: the editor session of the avatar editor's tests, set up for business type "10" or "50"
// with the face sample description (every face-shape key in its blend-shape table), and small readers of the
// character and the panels.
#include <string>

#include "avatar/AvatarModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::face_testing {

inline constexpr const char* kFace = "MainCanvas/FacePanel/";
inline constexpr const char* kHub = "MainCanvas/FacePanel/FacePanels/";

class FaceTest : public editor_testing::EditorTest {
protected:
    // Start-up, the editor scene, the set-up of the business type and the character built.
    void open(const std::string& businessType, const std::string& roleId = editor_testing::EditorSession::kRoleId) {
        startEditor();
        auto record = setUpRecord(businessType);
        record["roleAvatarDataJson"] =
            e2e::readFile(std::filesystem::path(AVM_SOURCE_DIR) / "samples" / "avatar" / "face-description.json");
        record["avatarRoleId"] = roleId;
        setUp(record);
        ASSERT_TRUE(waitReady());
        pump();
    }
    // Frames until the replies of what was asked have arrived and been handled.
    void pump() { session().advance(0.4); }

    AvatarModel& avatar() { return *director()->avatarModel; }
    AvatarModuleBodyData& body() { return *avatar().roleAvatarData->body; }
    const ModuleBlendShape& shape(const std::string& key) { return avatar().roleAvatarData->avatarModuleBlendShapes.at(key); }
    float weight(int index) { return avatar().headSkinnedMeshRenderer->GetBlendShapeWeight(index); }
    engine::Slider& slider(const std::string& path) {
        auto go = engine::GameObject::Find(path);
        EXPECT_TRUE(go) << path;
        return *go->GetComponent<engine::Slider>();
    }
    // A list's items in order ("ClothingItem(Clone)" under its content).
    int itemCount(const std::string& content) {
        auto go = engine::GameObject::Find(content);
        return go ? go->transform().childCount() : -1;
    }
    bool tapItem(const std::string& content, int index) {
        auto go = engine::GameObject::Find(content);
        if (!go || go->transform().childCount() <= index) return false;
        auto button = go->transform().GetChild(index).gameObject().GetComponent<engine::Button>();
        return button && button->Press();
    }
    bool hasIcon(const std::string& button) {
        auto go = engine::GameObject::Find(button);
        auto raw = go && go->transform().childCount() > 0
                       ? go->transform().GetChild(0).gameObject().GetComponent<engine::RawImage>()
                       : engine::Ref<engine::RawImage>{};
        return raw && raw->texture();
    }
    size_t requests(const std::string& pathSuffix, const std::string& query) {
        size_t n = 0;
        for (const auto& r : server->requests())
            if (r.path.ends_with(pathSuffix) && r.query == query) ++n;
        return n;
    }
};

}  // namespace avm::face_testing
