// Avatar descriptions over any text, read through the record mapping and assembled on a small base body whose
// items arrive at once: no crash and no undefined behaviour, whatever numbers, names and shapes the text holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/AvatarModel.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineHarness.h"
#include "foundation/common/JsonTool.h"

namespace {

using engine::Ref;

// The run's assets, removed after each input so that memory stays flat.
std::vector<Ref<engine::Object>> runAssets;

template <class T>
Ref<T> addAsset(std::unique_ptr<T> asset) {
    auto ref = engine::Engine::current().assets().add(std::move(asset));
    runAssets.push_back(ref);
    return ref;
}

void addMesh(engine::GameObject& go, const std::string& name, int materials, int shapes) {
    auto r = go.AddComponent<engine::SkinnedMeshRenderer>();
    std::vector<Ref<engine::Material>> list;
    for (int i = 0; i < materials; ++i) list.push_back(addAsset(std::make_unique<engine::Material>()));
    r->setSharedMaterials(list);
    std::vector<std::string> names(static_cast<size_t>(shapes), "shape");
    r->setSharedMesh(addAsset(std::make_unique<engine::Mesh>(name, names)));
}

engine::Transform& child(engine::Transform& parent, const std::string& name) {
    auto go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    return go->transform();
}

// Bones and built-in meshes of a base body, as the avatar component addresses them.
Ref<engine::GameObject> makeBody(bool female) {
    auto root = engine::GameObject::Create("body_root");
    root->AddComponent<engine::Animator>();
    engine::Transform* at = &root->transform();
    for (const char* bone : {"Root_M", "Spine1_M", "Chest_M", "Neck_M", "Head_M"}) at = &child(*at, bone);
    child(*at, female ? "Eye_L" : "eye_L");
    child(*at, female ? "Eye_R" : "eye_R");
    for (const char* name : {"body", "body_foot", "body_head", "body_nail", "hair_base", "body_foot_2"}) {
        if (!female && std::string_view(name) == "body_foot_2") continue;
        auto go = engine::GameObject::Create(name);
        go->transform().SetParent(&root->transform(), false);
        addMesh(*go, name, 4, std::string_view(name) == "body_head" ? 103 : 2);
    }
    return root;
}

// Every item and texture arrives at once, as a bundle holding it would give it.
class InstantResources : public avm::AvatarResources {
public:
    void LoadClothes(const std::string& name, const std::string& path,
                     std::function<void(const std::string&, Ref<engine::GameObject>)> cb) override {
        auto root = engine::GameObject::Create(name + "(Clone)");
        root->AddComponent<engine::Animator>();
        auto mesh = engine::GameObject::Create(name);
        mesh->transform().SetParent(&root->transform(), false);
        addMesh(*mesh, name, 2, 1);
        cb("clothes_" + path + ".r", root);
    }
    void LoadClothesTextrue(const std::string& name, const std::string& path,
                            std::function<void(const std::string&, Ref<engine::Texture>)> cb) override {
        cb("clothes_" + path + ".r",
           addAsset(std::make_unique<engine::Texture2D>(1, 1, name)));
    }
    void unloadBd(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::testing::EngineHarness* harness = [] {
        engine::Log::setStderrEnabled(false);
        return new engine::testing::EngineHarness();  // kept for the whole run
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<avm::RoleAvatarData> description;
    try {
        auto read = avm::JsonTool::Deserialize<avm::RoleAvatarData>(text);
        if (!read) return 0;
        description = std::make_shared<avm::RoleAvatarData>(std::move(*read));
    } catch (const std::exception&) {
        return 0;  // not a description: the set-up refuses it
    }
    const bool female = size % 2 == 0;
    auto body = makeBody(female);
    auto avatar = body->AddComponent<avm::AvatarModel>();
    avatar->setResources(std::make_shared<InstantResources>());
    avatar->InitRole(body, description, female ? avm::kFemale : avm::kMale);
    harness->runFrames(2);
    // What the live description writes reads back.
    if (avatar->roleAvatarData) (void)avm::JsonTool::Deserialize<avm::RoleAvatarData>(avm::JsonTool::Serialize(*avatar->roleAvatarData));
    engine::DestroyImmediate(body);
    for (auto& asset : runAssets)
        if (asset) engine::DestroyImmediate(asset);
    runAssets.clear();
    harness->runFrames(1);
    return 0;
}
