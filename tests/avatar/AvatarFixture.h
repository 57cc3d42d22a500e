/*
 * Supplies avatar tests with a body built in code, a pool that answers on command and helpers that
 * read the result. build() makes the body, adds AvatarModel, hands it the pool and runs InitRole;
 * the requests made on the way are logged and wait in pending until a test calls deliver,
 * deliverFirst or deliverAll. Between the two a test can look at the model while it is still
 * waiting. Materials, meshes, textures and clips go into the asset store of the current engine, so
 * one must exist before any of them is made.
 */
#pragma once
// A base body built in code (bone chain, built-in meshes with materials and blend shapes) and a resource pool
// stand-in whose requests the test answers one by one.
#include <deque>
#include <map>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "avatar/AvatarModel.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/EngineTest.h"
#include "foundation/common/JsonTool.h"

namespace avm::testing {

using engine::Ref;

// Answers requests only when the test says so; "no asset" and "failed download" answers are set per name. A
// failed download answers as the resource pool does: no bundle name and no asset.
class FakeResources : public AvatarResources {
public:
    // One waiting request, with answer holding all that is needed to serve it. For a clip, path
    // carries the gender; for a prop it is empty.
    struct Request {
        std::string kind, name, path;
        std::function<void()> answer;
    };
    std::deque<Request> pending;
    // Clips and props are logged too, as "anim name gender" and "prop name". Lines stay after
    // delivery.
    std::vector<std::string> log;  // "mesh name path" / "tex name path", in request order
    std::vector<std::string> unloaded;
    std::set<std::string> missing;  // asset names the bundles do not hold
    // Looked at for meshes and textures only, and before missing, so a name in both sets counts as
    // a failed download.
    std::set<std::string> failed;   // asset names whose bundle download fails

    // Name, path and callback are captured by value, because the answer runs long after the
    // arguments are gone. The pool itself is captured as a plain pointer, so it has to be alive
    // when the request is answered.
    void LoadClothes(const std::string& name, const std::string& path,
                     std::function<void(const std::string&, Ref<engine::GameObject>)> cb) override {
        log.push_back("mesh " + name + " " + path);
        pending.push_back({"mesh", name, path, [this, name, path, cb] {
                               // The sets are read when the request is answered, not when it is
                               // made, so a test can still add a name to them between build() and
                               // delivery.
                               if (failed.contains(name)) return cb("", {});
                               cb("clothes_" + path + ".r", missing.contains(name) ? Ref<engine::GameObject>{}
                                                                                   : makeItem(name));
                           }});
    }
    void LoadClothesTextrue(const std::string& name, const std::string& path,
                            std::function<void(const std::string&, Ref<engine::Texture>)> cb) override {
        log.push_back("tex " + name + " " + path);
        pending.push_back({"tex", name, path, [this, name, path, cb] {
                               if (failed.contains(name)) return cb("", {});
                               Ref<engine::Texture> t;
                               // A missing texture still answers with its bundle's name, and only
                               // the texture is empty; this is how the receiver can tell it from a
                               // failed download.
                               if (!missing.contains(name))
                                   t = engine::Engine::current().assets().add(
                                       std::make_unique<engine::Texture2D>(2, 2, name));
                               cb("clothes_" + path + ".r", t);
                           }});
    }
    // Clips: "anim_{name}.r" holding a clip named after the request; props: one instance per name, as the pool
    // keeps them.
    void LoadAnim(const std::string& name, std::function<void(const std::string&, Ref<engine::AnimationClip>)> cb,
                  const std::string& gender) override {
        log.push_back("anim " + name + " " + gender);
        pending.push_back({"anim", name, gender, [this, name, cb] {
                               Ref<engine::AnimationClip> clip;
                               if (!missing.contains(name))
                                   clip = engine::Engine::current().assets().add(
                                       std::make_unique<engine::AnimationClip>(name, 2.0f, true));
                               // The bundle name leaves out the gender, which shows only in the
                               // log and in the request.
                               cb("anim_" + name + ".r", clip);
                           }});
    }
    void LoadProp(const std::string& name, std::function<void(const std::string&, Ref<engine::GameObject>)> cb) override {
        log.push_back("prop " + name);
        pending.push_back({"prop", name, "", [this, name, cb] {
                               // A reference into the map, so the object made here is stored and a
                               // second request for the same name gets it again. A missing prop
                               // leaves an empty entry, which a later request fills once the name
                               // is no longer in missing.
                               auto& kept = props[name];
                               if (!kept && !missing.contains(name)) kept = engine::GameObject::Create(name);
                               cb("prop_" + name + ".r", kept);
                           }});
    }
    std::map<std::string, Ref<engine::GameObject>> props;
    // Only notes the name; nothing is released, and props stay as they are.
    void unloadBd(const std::string& name) override { unloaded.push_back(name); }

    // Answers every request, including those the answers make.
    void deliverAll() {
        while (!pending.empty()) deliverFirst();
    }
    // The request is taken off the queue before it is answered, since the answer may ask for more
    // and so add to pending. The queue must not be empty.
    void deliverFirst() {
        auto r = std::move(pending.front());
        pending.pop_front();
        r.answer();
    }
    // Answers the first pending request for this asset name.
    void deliver(const std::string& name) {
        // The kind is not compared, so when a mesh and a texture share a name the one asked for
        // first is answered. The loop has to end after the answer, because erasing and any new
        // request invalidate the iterator.
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->name != name) continue;
            auto r = std::move(*it);
            pending.erase(it);
            r.answer();
            return;
        }
        ADD_FAILURE() << "no pending request for " << name;
    }

    // An item copy as an item bundle gives it: a root with an animator and one skinned mesh of that name.
    static Ref<engine::GameObject> makeItem(const std::string& name) {
        // The root and the mesh have different names: for hat1 they are hat1(Clone) and hat1. The
        // tests look parts up by the mesh's name.
        auto root = engine::GameObject::Create(name + "(Clone)");
        root->AddComponent<engine::Animator>();
        auto mesh = engine::GameObject::Create(name);
        mesh->transform().SetParent(&root->transform(), false);
        addMesh(*mesh, name, 2, 1);
        return root;
    }

    // Each call makes a new material, so colouring one part cannot tint another. White as the
    // start makes a changed colour visible.
    static Ref<engine::Material> newMaterial() {
        auto m = engine::Engine::current().assets().add(std::make_unique<engine::Material>());
        m->SetColor("_MainColor", {1, 1, 1, 1});
        return m;
    }

    // Shapes are named by index, so 103 of them run from shape0 to shape102, and 0 gives a mesh
    // without any.
    static Ref<engine::SkinnedMeshRenderer> addMesh(engine::GameObject& go, const std::string& meshName, int materials,
                                                    int shapes) {
        auto r = go.AddComponent<engine::SkinnedMeshRenderer>();
        std::vector<Ref<engine::Material>> list;
        for (int i = 0; i < materials; ++i) list.push_back(newMaterial());
        r->setSharedMaterials(list);
        std::vector<std::string> names;
        for (int i = 0; i < shapes; ++i) names.push_back("shape" + std::to_string(i));
        r->setSharedMesh(engine::Engine::current().assets().add(std::make_unique<engine::Mesh>(meshName, names)));
        return r;
    }
};

// A base body of a gender: the bone chain the avatar component addresses and the built-in meshes, plus extra
// meshes found by load type "1" items.
inline Ref<engine::GameObject> makeBody(const std::string& gender, const std::vector<std::string>& extraMeshes = {}) {
    auto root = engine::GameObject::Create(gender == kFemale ? "girl" : "boy");
    root->AddComponent<engine::Animator>();
    // Walks a path from a bone, reusing children that exist and creating the others, and returns
    // the last one. That is how both arms share Root_M/Spine1_M/Chest_M. For Root_M/Spine1_M the
    // first name ends at 6 and the next starts at 7; no further slash is found, so end becomes the
    // length 15, start becomes 16 and the loop stops.
    auto chain = [](engine::Transform& from, const std::string& path) {
        engine::Transform* at = &from;
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string name = path.substr(start, end - start);
            auto found = at->Find(name);
            if (!found) {
                auto go = engine::GameObject::Create(name);
                go->transform().SetParent(at, false);
                found = Ref<engine::Transform>(go->transform());
            }
            at = found.get();
            start = end + 1;
        }
        return at;
    };
    auto* head = chain(root->transform(), "Root_M/Spine1_M/Chest_M/Neck_M/Head_M");
    // The only bone with an offset, which the binding test relies on when it expects -1.6.
    head->setLocalPosition({0, 1.6f, 0});
    // The eye bones differ in case, Eye_L on the female body and eye_L on the male, so the model
    // is tried with both spellings.
    const char* eye = gender == kFemale ? "Eye_" : "eye_";
    chain(*head, std::string(eye) + "L");
    chain(*head, std::string(eye) + "R");
    // Both mount points have the same name and are told apart by the arm they hang on.
    chain(root->transform(), "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/PropMountPoint");
    chain(root->transform(), "Root_M/Spine1_M/Chest_M/Scapula_L/Shoulder_L/Elbow_L/Wrist_R/PropMountPoint");
    struct Built {
        std::string name;
        int materials, shapes;
    };
    // Name, material count and shape count. The head's 103 shapes cover the indices up to 102, and
    // its 4 materials cover the indices up to 3 used by the full description.
    std::vector<Built> meshes = {{"body", 2, 2}, {"body_foot", 1, 0}, {"body_head", 4, 103},
                                 {"body_nail", 1, 0}, {"hair_base", 1, 2}};
    if (gender == kFemale) meshes.push_back({"body_foot_2", 1, 0});
    for (const auto& name : extraMeshes) meshes.push_back({name, 2, 1});
    for (const auto& m : meshes) {
        auto go = engine::GameObject::Create(m.name);
        go->transform().SetParent(&root->transform(), false);
        FakeResources::addMesh(*go, m.name, m.materials, m.shapes);
    }
    return root;
}

// The result is used unchecked, so the text must deserialize. Each call gives a new object, which
// matters because assembly edits the description it is given.
inline std::shared_ptr<RoleAvatarData> description(const std::string& json) {
    auto d = JsonTool::Deserialize<RoleAvatarData>(json);
    return std::make_shared<RoleAvatarData>(std::move(*d));
}

// Builds a single item for ChangeModule, from text that must deserialize just as for
// description().
inline ModuleData item(const std::string& json) {
    auto d = JsonTool::Deserialize<AvatarModuleData>(json);
    return std::make_shared<AvatarModuleData>(std::move(*d));
}

// The smallest description assembly accepts.
inline constexpr const char* kBareBody =
    R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}}})";

class AvatarTest : public engine::testing::EngineTest {
protected:
    // A test that builds twice can put a new pool here first to start with an empty log; otherwise
    // the second body adds to the same one.
    std::shared_ptr<FakeResources> pool = std::make_shared<FakeResources>();
    Ref<engine::GameObject> bodyObject;
    Ref<AvatarModel> avatar;

    // The pool has to be set before InitRole, which already makes requests. On return these are
    // still unanswered, and a second call points bodyObject and avatar at the new body.
    AvatarModel& build(const std::string& gender, const std::string& json = kBareBody,
                       const std::vector<std::string>& extraMeshes = {}) {
        bodyObject = makeBody(gender, extraMeshes);
        avatar = bodyObject->AddComponent<AvatarModel>();
        avatar->setResources(pool);
        avatar->InitRole(bodyObject, description(json), gender);
        return *avatar;
    }
    // Uses find so that asking about a part does not add an entry. False may mean unregistered,
    // empty or switched off, so a test that needs to know which must look in AllRoleParts.
    bool shown(const std::string& partName) {
        auto it = avatar->AllRoleParts.find(partName);
        return it != avatar->AllRoleParts.end() && it->second && it->second->activeSelf();
    }
    // True only if the slot holds a part of exactly this name and that part is itself active, so
    // an item that is worn but hidden does not count.
    bool inSlot(const std::string& slotName, const std::string& partName) {
        auto it = avatar->RoleParts.find(slotName);
        return it != avatar->RoleParts.end() && it->second && it->second->name() == partName &&
               it->second->activeSelf();
    }
    Ref<engine::Material> bodyMat() { return avatar->bodyMaterial(); }
    Ref<engine::Material> headMat() { return avatar->headMaterial(); }
    // Written anew from the live description on each call, so it includes whatever assembly has
    // changed in it.
    std::string describe() const { return JsonTool::Serialize(*avatar->roleAvatarData); }
};

}  // namespace avm::testing
