// Module dispatch, the registered-mesh table, slots, and the request serials that drop late arrivals.
#include <stdexcept>

#include "avatar/AvatarAnimators.h"
#include "avatar/AvatarModel.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avm {


// Routes a module to its handler by the type string. The handlers in the first table take the
// whole module, those in the second only its first material entry.
void AvatarModel::ChangeModule(const std::string& moduleType, const ModuleData& avatarModuleData) {
    if (!avatarModuleData) return;
    using ItemOp = void (AvatarModel::*)(const ModuleData&);
    using EntryOp = void (AvatarModel::*)(const MaterialsData&);
    // Both tables are built on the first call and shared by all characters, so they hold member
    // pointers and no state of any one character. A type belongs in one table only, since the
    // first is searched first.
    static const std::map<std::string, ItemOp> items = {
        {"1", &AvatarModel::ChangeFrontHair},     {"2", &AvatarModel::ChangeBehindHair},
        {"3", &AvatarModel::ChangeStayHair},      {"5", &AvatarModel::ChangeTopEyelash},
        {"6", &AvatarModel::ChangeBelowEyelash},  {"7", &AvatarModel::ChangeTopEyeShadow},
        {"8", &AvatarModel::ChangeBelowEyeShadow}, {"13", &AvatarModel::ChangeJacket},
        {"14", &AvatarModel::ChangeTrousers},     {"15", &AvatarModel::ChangeDress},
        {"16", &AvatarModel::ChangeStockings},    {"17", &AvatarModel::ChangeFoot},
        {"18", &AvatarModel::ChangeHeadWear},     {"21", &AvatarModel::ChangeFaceWear},
        {"22", &AvatarModel::ChangeFrontWear},    {"23", &AvatarModel::ChangeBehindWear},
    };
    static const std::map<std::string, EntryOp> entries = {
        {"4", &AvatarModel::ChangeEyebrow},  {"9", &AvatarModel::ChangePupils},
        {"10", &AvatarModel::ChangeEyeHighLight}, {"11", &AvatarModel::ChangeBlusher},
        {"12", &AvatarModel::ChangeMouth},   {"19", &AvatarModel::ChangeHeadTattoo1},
        {"24", &AvatarModel::ChangeGlove},   {"25", &AvatarModel::ChangeBoobTubeTop},
        {"26", &AvatarModel::ChangeSafetyPants},
    };
    // A type found in neither table, such as "20", is ignored without a message.
    if (auto it = items.find(moduleType); it != items.end()) {
        (this->*it->second)(avatarModuleData);
    } else if (auto e = entries.find(moduleType); e != entries.end()) {
        // A module without a usable first entry stops here, so these handlers are not called with
        // an empty one.
        if (auto entry = firstEntry(*avatarModuleData)) (this->*e->second)(entry);
    }
}

// Finds a mesh that belongs to the base body by its object name and registers it in AllRoleParts,
// so the children are searched only until the name is found once.
engine::Ref<engine::GameObject> AvatarModel::LoadLocalAvatarMesh(const std::string& partLoadName) {
    if (!AllRoleParts.contains(partLoadName)) {
        for (auto& mesh : roleModel->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
            if (mesh->gameObject().name() == partLoadName) {
                AllRoleParts[partLoadName] = mesh->gameObject().ref();
                break;
            }
        }
    }
    // This second lookup serves both a mesh registered earlier and one the loop has just added.
    auto it = AllRoleParts.find(partLoadName);
    if (it == AllRoleParts.end()) {
        // The operation that asked stops; during assembly that is the assembly itself.
        if (assembling_) throw std::runtime_error("the base body has no mesh " + partLoadName);
        engine::Log::error("AvatarModel: the base body has no mesh " + partLoadName);
        // Outside assembly the caller gets an empty reference and has to test it, as putOnMesh
        // does before showing.
        return {};
    }
    return it->second;
}

// Takes a downloaded copy into the character: controller, parent, animator list, then registration
// under the key. The mesh is left hidden, and ChangeMesh is what shows it.
void AvatarModel::LoadAvatarMesh(engine::Ref<engine::GameObject> source, const std::string& key) {
    if (!source) return;
    auto animator = source->GetComponent<engine::Animator>();
    // The controller has to be in place before the default action is started on this animator
    // further down.
    if (animator) animator->setRuntimeAnimatorController(avatarController());
    source->transform().SetParent(&roleModel->transform(), false);
    if (animator) {
        // Being in this list lets ChangeMesh restart the new piece together with the rest.
        AllAnimators.push_back(animator);
        animator->setCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
        if (defaultAction) playIdle(*animator, defaultAction);
    }
    for (auto& mesh : source->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        // The first mesh to claim the key keeps it; further meshes of the same source do not
        // replace it.
        if (!AllRoleParts.contains(key)) AllRoleParts[key] = mesh->gameObject().ref();
        AllRoleParts[key]->SetActive(false);
    }
}

// Swaps what a slot wears. The mesh must already be in AllRoleParts; an unknown name hides the old
// piece and shows nothing new.
void AvatarModel::ChangeMesh(const std::string& part, const std::string& partLoadName) {
    // Hiding comes before showing, so that choosing the piece already worn ends with it visible.
    if (auto it = RoleParts.find(part); it != RoleParts.end() && it->second) it->second->SetActive(false);
    auto registered = AllRoleParts.find(partLoadName);
    if (registered == AllRoleParts.end() || !registered->second) return;
    registered->second->SetActive(true);
    RoleParts[part] = registered->second;
    // Body and clothes run on separate animators. Starting them all at time 0 in one go keeps the
    // clothes in step with the body.
    for (auto& animator : AllAnimators)
        if (animator) animator->Play("Idel", 0, 0.0f);
}

// The slot still remembers its object, so setActive can bring it back and slotRenderer still finds
// it.
void AvatarModel::CloseMesh(const std::string& part) {
    if (auto it = RoleParts.find(part); it != RoleParts.end() && it->second) it->second->SetActive(false);
}

// A channel that has never been requested has no latest serial, so the answer is false.
bool AvatarModel::isLatest(const std::string& channel, int serial) const {
    auto it = serials_.find(channel);
    return it != serials_.end() && it->second == serial;
}

// Loads a mesh for a slot and calls done only if no later choice was made for that slot. Suppose
// two requests get serials 4 and 5: when the copy for 4 arrives, the channel holds 5, so that copy
// is destroyed and its bundle, if named, is unloaded, whichever arrives first.
void AvatarModel::requestMesh(const std::string& slotName, const std::string& partName, const std::string& key,
                              std::function<void(engine::Ref<engine::GameObject>)> done) {
    if (!resources_) {
        engine::Log::error("AvatarModel: no resource pool for " + key);
        return;
    }
    const std::string channel = "slot:" + slotName;
    const int serial = bump(channel);
    // Marked before the load starts, so a callback that runs at once still finds the mark to
    // clear.
    loading_.insert(channel);
    // The load may end after the character is gone, so the callback tests self before it touches
    // any member.
    engine::Ref<AvatarModel> self(this);
    resources_->LoadClothes(partName, key, [self, channel, serial, done = std::move(done)](
                                               const std::string& bundle, engine::Ref<engine::GameObject> copy) {
        if (!self || !self->isLatest(channel, serial)) {
            // A newer choice took the slot meanwhile: this copy is not worn.
            if (copy) engine::Destroy(copy);
            if (self && self->resources_ && !bundle.empty()) self->resources_->unloadBd(bundle);
            return;
        }
        // The mark is cleared before done runs and also when the copy is empty, so a failed load
        // does not leave the slot waiting. In that case done receives the empty reference.
        self->loading_.erase(channel);
        done(copy);
    });
}

// Works like requestMesh, but the channel is the shader property: textures for different
// properties load side by side, while two for the same property compete and the later request
// wins.
void AvatarModel::requestTexture(const std::string& property, const std::string& name, const std::string& key,
                                 std::function<void(engine::Ref<engine::Texture>)> done) {
    if (!resources_) {
        engine::Log::error("AvatarModel: no resource pool for " + key);
        return;
    }
    const std::string channel = "tex:" + property;
    const int serial = bump(channel);
    loading_.insert(channel);
    engine::Ref<AvatarModel> self(this);
    resources_->LoadClothesTextrue(name, key, [self, channel, serial, name, done = std::move(done)](
                                                  const std::string& bundle, engine::Ref<engine::Texture> texture) {
        if (!self) return;
        // A failed download (no bundle) is not cached: the next choice of that texture fetches it again.
        if (bundle.empty() && !texture) {
            if (self->isLatest(channel, serial)) self->loading_.erase(channel);
            engine::Log::warning("AvatarModel: the texture " + name + " did not download");
            return;
        }
        if (self->isLatest(channel, serial)) self->loading_.erase(channel);
        // A late texture is still cached under its name (a later choice of it needs no load), but only the
        // latest request of the property puts its texture on.
        if (!self->isLatest(channel, serial)) {
            // A name already in the cache keeps its texture. An empty texture from a bundle that
            // did arrive is stored too, and setTexture then clears the property.
            if (!self->AllTexture.contains(name)) self->AllTexture[name] = texture;
            (void)bundle;
            return;
        }
        // The texture can be empty here, when the bundle arrived without it.
        done(texture);
    });
}

// Puts an item on a slot in one of three ways: already registered, found on the base body (load
// type 1), or downloaded (load type 2). Other load types do nothing. The arrived callback runs
// only after a download, never for a mesh that was already there.
void AvatarModel::putOnMesh(const std::string& slotName, const ModuleData& item, const ShowPart& show,
                            const std::function<void(engine::GameObject&)>& arrived) {
    const std::string partName = item->partName;
    if (AllRoleParts.contains(partName)) {
        bump("slot:" + slotName);  // anything still loading for this slot is now stale
        show();
    } else if (item->loadType == "1") {
        // Bumped before the search, so an older download for this slot is dropped even if the
        // local mesh is not found.
        bump("slot:" + slotName);
        if (LoadLocalAvatarMesh(partName)) show();
    } else if (item->loadType == "2") {
        // The pool key joins type and part name: type 13 with part "coat" gives "13_coat".
        // Capturing plain this is enough, because requestMesh calls back only after finding the
        // character still there.
        requestMesh(slotName, partName, item->moduleType + "_" + partName,
                    [this, partName, show, arrived](engine::Ref<engine::GameObject> copy) {
                        // A failed download leaves the slot wearing what it had.
                        if (!copy) return;
                        // Registration has to come before show, since a mesh is looked up by its
                        // part name in AllRoleParts.
                        LoadAvatarMesh(copy, partName);
                        show();
                        if (arrived) arrived(*copy);
                    });
    }
}

// Looks at what the slot wears now, so the result changes after each ChangeMesh and should not be
// kept.
engine::Ref<engine::Renderer> AvatarModel::slotRenderer(const std::string& slotName) {
    auto it = RoleParts.find(slotName);
    if (it == RoleParts.end() || !it->second) return {};
    return it->second->GetComponent<engine::Renderer>();
}

engine::Ref<engine::Material> AvatarModel::partMaterial(const std::string& slotName, int index) {
    auto r = slotRenderer(slotName);
    if (!r || index < 0 || index >= r->materialCount()) return {};
    return r->materialAt(index);
}

// The head's skin material is picked by the index in the head skin entry, so it needs both the
// renderer and the avatar data; if either is absent the result is empty.
engine::Ref<engine::Material> AvatarModel::headMaterial() {
    if (!headSkinnedMeshRenderer || !roleAvatarData || !roleAvatarData->body || !roleAvatarData->body->headSkin)
        return {};
    int index = roleAvatarData->body->headSkin->materialIndex;
    if (index < 0 || index >= headSkinnedMeshRenderer->materialCount()) return {};
    return headSkinnedMeshRenderer->materialAt(index);
}

// Goes through the Body slot, so it follows the body mesh currently registered there.
engine::Ref<engine::Material> AvatarModel::bodyMaterial() {
    if (!roleAvatarData || !roleAvatarData->body || !roleAvatarData->body->bodySkin) return {};
    return partMaterial(part::Body, roleAvatarData->body->bodySkin->materialIndex);
}

// An empty slot has no renderer, and its entries are then skipped.
void AvatarModel::applyEntries(const std::string& slotName, const std::vector<MaterialsData>& list) {
    if (auto r = slotRenderer(slotName)) ChangeMaterials(*r, list);
}

void AvatarModel::setActive(const std::string& partName, bool active) {
    if (auto it = RoleParts.find(partName); it != RoleParts.end() && it->second) it->second->SetActive(active);
}

// Two cases differ: a name that was never cached leaves the property untouched, while a name
// cached with an empty texture clears it.
void AvatarModel::setTexture(engine::Material& material, const std::string& property, const std::string& name) {
    auto it = AllTexture.find(name);
    if (it == AllTexture.end()) return;
    if (it->second)
        material.SetTexture(property, it->second);
    else
        material.SetEmptyTexture(property);  // the bundle held no texture of that name
}

}  // namespace avm
