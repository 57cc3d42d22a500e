/*
 * Turns short resource names into bundle and asset names and delivers the loaded asset to the
 * caller's callback. Outside mode Internal a request goes through _loadRes, whose callback brings
 * the bundle or nothing; the asset is then taken out by type and name. In mode Internal the same
 * calls answer before they return, from built-in resources counted in localPool. Props and clothes
 * keep extra state: propsDic holds one instance per prop name, while loadingCloth, clothSerial_
 * and LoadClothesQueue make clothes loads run one after another.
 */
#include "foundation/pool/PoolManger.h"
#include "foundation/pool/PoolMangerHelpers.h"


#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/image/ImageCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/render/Shader.h"
#include "engine/resources/TextAsset.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebRequest.h"
#include "foundation/behaviours/FixShader.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/RoleErrorHook.h"
#include "foundation/safeFileComponent.h"
#include "foundation/web/CallServer.h"


namespace avm {

using namespace pool_detail;
using engine::Log;

// ---------------------------------------------------------------------------------------------------------
// Kind loaders

template <class T>
engine::Ref<T> PoolManger::_loadResLocal(const std::string& path) {
    // The key and the load path can differ: "res/config/item" is recorded as "item", while
    // "res/tex/a" keeps its full text. Resources::Load below still needs the uncut path.
    const std::string key = localKey(path);
    if (auto it = localPool.find(key); it != localPool.end()) {
        // A record is used only if its object converts to T; otherwise control falls through to a
        // fresh load.
        if (auto resource = it->second.o.template as<T>()) {
            ++it->second.refCount;
            return resource;
        }
    }
    auto resource = engine::Resources::Load<T>(path);
    // A failed load leaves no new record, so the next call for the path tries again.
    if (!resource) {
        Log::info("loadLocalRes null->" + key);
        return {};
    }
    localPool[key] = LocalObjInfo{resource, 1};
    return resource;
}

// The shared tail of most loaders. A missing bundle and a bundle without the asset both reach the
// caller as an empty Ref, with the name still filled in. A non-empty reportName replaces the
// bundle name in the answer.
template <class T>
void PoolManger::loadKind(const std::string& bundle, const std::string& asset, ResCallback<T> callback,
                          const std::string& reportName) {
    // The lambda captures no pool pointer, so delivering the asset does not depend on the pool
    // still existing.
    _loadRes(bundle, [callback = std::move(callback), asset, reportName](const std::string& bd,
                                                                        engine::Ref<engine::AssetBundle> b) {
        engine::Ref<T> loaded;
        if (b) loaded = b->template loadAsset<T>(asset);
        if (callback) callback(reportName.empty() ? bd : reportName, loaded);
    });
}

// In mode Internal every loader reads the built-in resource at its path at once.
#define AVM_POOL_INTERNAL(T, path)                     \
    if (m_LoadMode == LoadMode::Internal) {            \
        const std::string p = (path);                  \
        auto resource = _loadResLocal<T>(p);           \
        if (callback) callback(p, resource);           \
        return;                                        \
    }

// For "hero" this asks bundle "model_hero.r" for asset "hero"; in mode Internal it reads
// "res/model/hero" and reports that path instead of a bundle name. The simple loaders below follow
// the same pattern.
void PoolManger::LoadModel(const std::string& name, ResCallback<engine::ObjectTemplate> callback) {
    // The macro may answer and return here, so the callback may be moved only after it.
    AVM_POOL_INTERNAL(engine::ObjectTemplate, "res/model/" + name)
    loadKind<engine::ObjectTemplate>("model_" + name + ".r", name, std::move(callback));
}

void PoolManger::LoadEffect(const std::string& name, ResCallback<engine::ObjectTemplate> callback) {
    LoadEffect(name, name, std::move(callback));
}

// asname picks one asset out of the bundle chosen by name. Mode Internal ignores it, because the
// built-in path is built from name alone.
void PoolManger::LoadEffect(const std::string& name, const std::string& asname,
                            ResCallback<engine::ObjectTemplate> callback) {
    AVM_POOL_INTERNAL(engine::ObjectTemplate, "res/effect/" + name)
    loadKind<engine::ObjectTemplate>("effect_" + name + ".r", asname, std::move(callback));
}

void PoolManger::LoadAudio(const std::string& name, ResCallback<engine::AudioClip> callback) {
    AVM_POOL_INTERNAL(engine::AudioClip, "res/audio/" + name)
    loadKind<engine::AudioClip>("audio_" + name + ".r", name, std::move(callback));
}

void PoolManger::LoadTex(const std::string& name, ResCallback<engine::Texture2D> callback) {
    AVM_POOL_INTERNAL(engine::Texture2D, "res/tex/" + name)
    loadKind<engine::Texture2D>("tex_" + name + ".r", name, std::move(callback));
}

void PoolManger::LoadGif(const std::string& name, ResCallback<engine::TextAsset> callback) {
    AVM_POOL_INTERNAL(engine::TextAsset, "res/gif/" + name)
    loadKind<engine::TextAsset>("gif_" + name + ".r", name, std::move(callback));
}

// roleGender "10" selects the boy variant and "20" the girl variant; any other text, empty
// included, selects the plain one. With name "boy_12" and "10" the bundle is "anim_boy_boy_12.r"
// and the asset is "12".
void PoolManger::LoadAnim(const std::string& name, ResCallback<engine::AnimationClip> callback,
                          const std::string& roleGender) {
    const std::string folder = roleGender == "10" ? "boy/" : roleGender == "20" ? "girl/" : "";
    AVM_POOL_INTERNAL(engine::AnimationClip, "res/anim/" + folder + name)
    const std::string bundle = roleGender == "10"   ? "anim_boy_" + name + ".r"
                               : roleGender == "20" ? "anim_girl_" + name + ".r"
                                                    : "anim_" + name + ".r";
    // "boy_12" carries the action id between its first and second '_'.
    std::string asset = name;
    // For "boy_12_x" first is 3 and second is 6, so substr(4, 2) gives "12". Without a second '_'
    // the rest of the name is taken, and a name with no '_' is used whole.
    if (auto first = name.find('_'); first != std::string::npos) {
        auto second = name.find('_', first + 1);
        asset = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    loadKind<engine::AnimationClip>(bundle, asset, std::move(callback));
}

void PoolManger::LoadMat_Shader(const std::string& name, ResCallback<engine::Shader> callback) {
    AVM_POOL_INTERNAL(engine::Shader, "res/mat/" + name)
    loadKind<engine::Shader>("mat_" + name + ".r", name, std::move(callback));
}

// path names the bundle and name the texture inside it. These requests do not wait in the clothes
// queue, although they use the same "clothes_" bundle names as LoadClothes.
void PoolManger::LoadClothesTextrue(const std::string& name, const std::string& path,
                                    ResCallback<engine::Texture> callback) {
    AVM_POOL_INTERNAL(engine::Texture, "res/changeClothes/" + path)
    // A bundle that could not be delivered answers with no bundle name: the caller may ask again, while a bundle
    // without that texture is an answer to keep.
    _loadRes("clothes_" + path + ".r", [callback = std::move(callback), name](const std::string& bd,
                                                                            engine::Ref<engine::AssetBundle> b) {
        engine::Ref<engine::Texture> loaded;
        if (b) loaded = b->loadAsset<engine::Texture>(name);
        if (callback) callback(b ? bd : std::string(), loaded);
    });
}

// Unlike LoadAnim, the asset name is the whole name and is not cut at '_'.
void PoolManger::LoadPropAnim(const std::string& name, ResCallback<engine::AnimationClip> callback) {
    AVM_POOL_INTERNAL(engine::AnimationClip, "res/prop/anim/" + name)
    loadKind<engine::AnimationClip>("prop_anim_" + name + ".r", name, std::move(callback));
}

void PoolManger::LoadConfig(const std::string& name, ResCallback<engine::TextAsset> callback) {
    AVM_POOL_INTERNAL(engine::TextAsset, "res/config/" + name)
    loadKind<engine::TextAsset>("config_" + name + ".r", name, std::move(callback), name);
}

// The "s" prefix belongs to the asset name too: "3" gives bundle "scene_s3.r" and asset "s3".
void PoolManger::LoadScene(const std::string& name, ResCallback<engine::ObjectTemplate> callback) {
    AVM_POOL_INTERNAL(engine::ObjectTemplate, "res/Scene/s" + name)
    loadKind<engine::ObjectTemplate>("scene_s" + name + ".r", "s" + name, std::move(callback));
}

#undef AVM_POOL_INTERNAL

// The returned function can be kept longer than the pool, so it tests its reference on each call
// and answers nullopt when the pool is gone. An empty text still arrives as a present, empty
// string. done is called unchecked and must be set.
std::function<void(const std::string&, std::function<void(std::optional<std::string>)>)> PoolManger::configTextLoader() {
    engine::Ref<PoolManger> self(this);
    return [self](const std::string& name, std::function<void(std::optional<std::string>)> done) {
        if (!self) {
            done(std::nullopt);
            return;
        }
        self->LoadConfig(name, [done](const std::string&, engine::Ref<engine::TextAsset> text) {
            done(text ? std::optional<std::string>(std::string(text->text())) : std::nullopt);
        });
    };
}

namespace {

// Mode Internal hands out the built-in template itself (not shared, not an instance).
engine::Ref<engine::GameObject> templateRoot(const engine::Ref<engine::ObjectTemplate>& tpl) {
    return tpl ? engine::Ref<engine::GameObject>(&tpl->root()) : engine::Ref<engine::GameObject>{};
}

}  // namespace

void PoolManger::LoadProp(const std::string& name, ResCallback<engine::GameObject> callback) {
    if (m_LoadMode == LoadMode::Internal) {
        const std::string p = "res/prop/" + name;
        auto tpl = _loadResLocal<engine::ObjectTemplate>(p);
        if (callback) callback(p, templateRoot(tpl));
        return;
    }
    const std::string bundle = "prop_" + name + ".r";
    // An entry may exist but be empty, since a failed load leaves one behind; testing it->second
    // makes such a name load again.
    if (auto it = propsDic.find(name); it != propsDic.end() && it->second) {
        if (callback) callback(bundle, it->second);
        return;
    }
    engine::Ref<PoolManger> self(this);
    _loadRes(bundle, [self, name, callback = std::move(callback)](const std::string& bd,
                                                                   engine::Ref<engine::AssetBundle> b) {
        engine::Ref<engine::GameObject> instance;
        if (self) {
            // Two requests for one prop can both be waiting for the bundle. The first to arrive
            // fills the entry and the second finds it filled, so both get the same instance.
            auto& kept = self->propsDic[name];
            if (!kept && b) {
                if (auto prefab = b->loadAsset<engine::ObjectTemplate>(name)) kept = engine::Instantiate(prefab->root());
            }
            instance = kept;
        }
        if (callback) callback(bd, instance);
    });
}

void PoolManger::LoadClothes(const std::string& name, const std::string& path,
                             ResCallback<engine::GameObject> callback) {
    if (m_LoadMode == LoadMode::Internal) {
        const std::string p = "res/changeClothes/" + path;
        auto tpl = _loadResLocal<engine::ObjectTemplate>(p);
        if (callback) callback(p, templateRoot(tpl));
        return;
    }
    ClotheInfo info{name, path, std::move(callback)};
    if (loadingCloth) {
        LoadClothesQueue.push_back(std::move(info));
        return;
    }
    startClothes(std::move(info));
}

// The busy flag is set before _loadRes, so a LoadClothes call made while this load runs is queued.
void PoolManger::startClothes(ClotheInfo info) {
    loadingCloth = true;
    // The stamp ties the answer to this load. An answer whose serial is no longer current still
    // reaches its caller but does not advance the queue.
    const auto serial = ++clothSerial_;
    loadingClothBundle_ = "clothes_" + info.path + ".r";
    engine::Ref<PoolManger> self(this);
    _loadRes(loadingClothBundle_, [self, serial, name = info.name, callback = std::move(info.callback)](
                                      const std::string& bd, engine::Ref<engine::AssetBundle> b) {
        engine::Ref<engine::GameObject> instance;
        if (b) {
            if (auto prefab = b->loadAsset<engine::ObjectTemplate>(name)) {
                // Instances re-bind their materials to the run-time shaders when they are made; one such
                // component on the template serves every instance.
                auto& root = prefab->root();
                // The template can come back for a later load of the same clothes; the test keeps
                // it from gaining a second FixShader.
                if (!root.GetComponent<FixShader>()) root.AddComponent<FixShader>();
                instance = engine::Instantiate(root);
            }
        }
        // Guarded, because an exception here would skip the step that starts the next load. It
        // runs before nextClothes, so a LoadClothes call made inside the callback joins the end of
        // the queue.
        callGuarded(bd, callback, bd, instance);
        if (self && serial == self->clothSerial_) self->nextClothes();
    });
}

void PoolManger::nextClothes() {
    loadingCloth = false;
    // Raised even when nothing is queued, so the finished load's serial can't match again. For
    // example, load 1 ends, this makes it 2, and a queued load then starts as 3.
    ++clothSerial_;
    loadingClothBundle_.clear();
    if (LoadClothesQueue.empty()) return;
    // The entry leaves the queue before it starts: should _loadRes answer before returning,
    // nextClothes runs again inside startClothes and must not find the same entry at the front.
    ClotheInfo next = std::move(LoadClothesQueue.front());
    LoadClothesQueue.pop_front();
    startClothes(std::move(next));
}

}  // namespace avm
