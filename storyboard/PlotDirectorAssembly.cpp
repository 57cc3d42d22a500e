// Scene assembly: one creator per asset kind, the preload pass, the readiness test, the shot layout, the
// stage's birth points and clearing. An asset that fails or arrives empty is remembered as failed: the
// readiness test counts it as arrived and absent, and the layout and playback skip it.
#include <cmath>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/AssetStore.h"
#include "engine/ui/Sprite.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Parse.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "foundation/common/ConfigMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/CameraController.h"
#include "storyboard/Effect.h"
#include "storyboard/FancyCameraManger.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm {

namespace {

// Turns the asset names in a storyboard into loaded objects, then places and clears them on the
// stage. InitScene requests what the shots name; a creator marks its key as pending and gives the
// pool a callback, which files the result in a map under that key or notes the failure in
// m_failed. waitLoading checks those maps and notes, and readyScene switches the loaded objects on
// or off for the current shot. Passing readyscene as true makes the layout run when that one asset
// lands. setBirthData has to run before actors can stand on numbered places, because placeActor
// looks up the points it stores.
engine::Ref<PoolManger> pool() { return Singleton<PoolManger>::Instance(); }

// Gives a uniform scale from text. "0.8" gives 0.8, while text that does not parse and "0" both
// give 1, since a zero scale would shrink the model to nothing.
float scaleOf(const std::string& text) {
    auto s = engine::text::tryParseFloat(text);
    return s && *s != 0 ? *s : 1.0f;
}

}  // namespace

// The empty result is harmless to the callers here: CreateAudio turns an empty name away and
// waitLoading counts an empty key as ready.
std::string PlotDirector::actionSound(const std::string& action) {
    if (action.empty()) return {};
    auto config = Singleton<ConfigMgr>::Instance();
    return config ? config->getData("actionInfo", action, "sound").toString() : std::string();
}

engine::Ref<CameraController> PlotDirector::rig() { return engine::FindObjectOfType<CameraController>(); }

// The pose and the move are independent: each is skipped when the object that carries it out is
// absent.
void PlotDirector::cameraFor(const RoleInfo& entry) {
    if (auto camera = rig()) camera->SetCameraTra(entry.m_cameraPos, entry.m_cameraRot, entry.m_actionDelay, true);
    if (auto moves = Singleton<FancyCameraManger>::Instance()) moves->Get(static_cast<FancyCamera>(entry.m_fancyCamera));
}

// Gives an empty reference for an unknown name, and callers test for it. A lookup must not add an
// entry to m_roles, because CreateActor and waitLoading take the mere presence of a key as proof
// that the actor has loaded.
engine::Ref<Role> PlotDirector::roleOf(const std::string& name) const {
    auto it = m_roles.find(name);
    return it == m_roles.end() ? engine::Ref<Role>{} : it->second;
}

// Returns true when a load was requested, not when the actor exists; the object is built in the
// callback. Requests are refused during playback.
bool PlotDirector::CreateActor(const std::string& name, const std::string& model, const std::string& scale,
                               int physicalVersion, bool readyscene) {
    if (m_playing || name.empty()) return false;
    auto p = pool();
    if (!p) return false;
    auto mainScene = engine::GameObject::FindWithTag("MainScene");
    // The centre is read again at each request because an actor with birth point "3" is put at
    // centerPos when its model lands.
    if (center) centerPos = center->transform().position();
    m_rolesQue.insert(name);
    // The load may finish after the director is gone, so the callback holds a reference and tests
    // it before touching any member. The other creators follow the same pattern.
    engine::Ref<PlotDirector> self(*this);
    p->LoadModel(model, [self, name, model, scale, physicalVersion, readyscene, mainScene](
                            const std::string& bd, engine::Ref<engine::ObjectTemplate> tpl) {
        if (!self) return;
        auto& d = *self;
        // A name can be requested several times before its first model lands, since InitScene asks
        // once per shot entry and pending names are not filtered out. The first answer builds the
        // object; later ones come here and only turn it to the centre and rescale it, so an actor
        // is not built twice. This test comes before the template test, so an existing actor
        // survives an answer without a model.
        if (auto it = d.roleNumDic.find(name); it != d.roleNumDic.end() && it->second) {
            auto instance = it->second;
            if (d.center) instance->transform().LookAt(d.center->transform());
            const float s = scaleOf(scale);
            instance->transform().setLocalScale({s, s, s});
            d.m_currentRoleNum = name;
            if (!d.m_roles.count(name)) d.m_roles[name] = instance->GetComponent<Role>();
            d.m_rolesQue.erase(name);
            if (readyscene) d.readyScene();
            return;
        }
        // The failure note lets waitLoading pass this actor. It is removed again if a later
        // request for the same name succeeds.
        if (!tpl) {
            engine::Log::warning("CreateActor: the model \"" + model + "\" did not arrive");
            d.m_rolesQue.erase(name);
            d.m_failed.insert("role:" + name);
            return;
        }
        // The defaults put the actor at the centre, facing the marker "player1".
        std::string lineNo = "1", birth = "3";
        if (d.m_curFrame) {
            // The search runs backwards, so when a shot lists the actor twice the last entry
            // decides. An empty line or birth value keeps its default: an entry with line "2" and
            // no birth point gives the centre, facing "player2".
            for (auto it = d.m_curFrame->m_roles.rbegin(); it != d.m_curFrame->m_roles.rend(); ++it) {
                if (it->m_name != name) continue;
                if (!RoleInfo::text(it->m_lineNo).empty()) lineNo = *it->m_lineNo;
                if (!RoleInfo::text(it->m_birthPoint).empty()) birth = *it->m_birthPoint;
                break;
            }
        }
        auto instance = engine::Instantiate(tpl->root(), mainScene ? &mainScene->transform() : nullptr);
        const std::string marker = "player" + lineNo;
        auto markerIt = d.playerDic.find(marker);
        // Birth "3" is the centre itself and has no stored point, so it is handled apart. The
        // actor looks outwards at its marker there, and inwards at the centre from any other
        // place.
        if (birth == "3") {
            instance->transform().setPosition(d.centerPos);
            if (markerIt != d.playerDic.end() && markerIt->second) instance->transform().LookAt(markerIt->second->transform());
        } else if (auto info = d.m_playerInfo.find(marker); info != d.m_playerInfo.end()) {
            // This is a reference into m_playerInfo, so setting y changes the stored place as
            // well: the point takes the height at which the model was instantiated, and placeActor
            // later uses that height too.
            auto& point = info->second[marker + birth];
            point.y = instance->transform().position().y;
            instance->transform().setPosition(point);
            if (d.center) instance->transform().LookAt(d.center->transform());
        }
        const float s = scaleOf(scale);
        instance->transform().setLocalScale({s, s, s});
        // With root motion on, a clip would move the object itself and carry the actor off the
        // place it was given.
        if (auto animator = instance->GetComponent<engine::Animator>()) animator->setApplyRootMotion(false);
        d.m_currentRoleNum = name;
        d.roleNumDic[name] = instance;
        // The camera receives the actor's final position and rotation, so this has to follow the
        // placing and turning above.
        if (auto camera = rig())
            camera->InitCamera(instance, instance->transform().position(), instance->transform().rotation());
        // A model may already carry a Role; one is added only when it does not. Init is given the
        // local position, so it too must come after the placing.
        auto role = instance->GetComponent<Role>();
        if (!role) role = instance->AddComponent<Role>();
        role->Init(instance, name, model, bd, instance->transform().localPosition(), physicalVersion);
        if (!d.m_roles.count(name)) d.m_roles[name] = role;
        d.m_rolesQue.erase(name);
        d.m_failed.erase("role:" + name);
        // The waiting text is taken out of the member before the call, so it is used once even if
        // the call leads to further actors being created.
        if (!d.againRedactData.empty()) d.AgainRedact(std::exchange(d.againRedactData, std::string()));
        if (readyscene) d.readyScene();
    });
    return true;
}

// Handles three cases: a clip that has arrived is applied at once, one still pending is left to
// its first request, and a new one is loaded. Because the callback keeps the entry of the request
// that started the load, a second entry for the same pending action is not applied when the clip
// lands.
bool PlotDirector::CreateAnim(const RoleInfo& entry, bool readyscene) {
    const std::string action = entry.action();
    if (m_playing || action.empty()) return false;
    // The key alone decides, so an action whose clip came back absent is not requested again;
    // applyAction then does the layout and placing and skips the clip.
    if (m_anims.count(action)) {
        if (readyscene && m_roles.count(entry.name())) applyAction(entry, true);
        return true;
    }
    if (m_animsQue.count(action)) return true;
    auto p = pool();
    if (!p) return false;
    m_animsQue.insert(action);
    engine::Ref<PlotDirector> self(*this);
    p->LoadAnim(action, [self, action, entry, readyscene](const std::string& bd, engine::Ref<engine::AnimationClip> clip) {
        if (!self) return;
        self->m_anims[action] = {bd, clip};  // an absent clip counts as arrived
        self->m_animsQue.erase(action);
        // The actor may still be loading when the clip lands. Nothing is applied then, but the
        // clip stays in m_anims for later use.
        if (readyscene && self->m_roles.count(entry.name())) self->applyAction(entry, false);
    }, "");
    return true;
}

// The layout comes first so that the actor is switched on before it is placed and played. The walk
// starts after placeActor, from the new place.
void PlotDirector::applyAction(const RoleInfo& entry, bool rereadCenter) {
    readyScene();
    cameraFor(entry);
    auto role = roleOf(entry.name());
    if (!role) return;
    if (rereadCenter && center) centerPos = center->transform().position();
    placeActor(*role, RoleInfo::text(entry.m_birthPoint), RoleInfo::text(entry.m_lineNo));
    startWalk(*role, entry);
    const std::string& isLoop = RoleInfo::text(entry.m_isLoop);
    // When the prop clip is here it is played in place of the body clip. If it is pending or
    // absent, the code falls through to the body clip, so the actor still moves. ResetAnim differs
    // in that it plays both.
    if (entry.m_isSupportProps == 2) {
        if (auto it = m_propanims.find(entry.action()); it != m_propanims.end() && it->second.clip) {
            role->PlayProp(it->second.clip, isLoop);
            return;
        }
    }
    if (auto it = m_anims.find(entry.action()); it != m_anims.end() && it->second.clip) role->Play(it->second.clip, isLoop);
}

// Takes no readyscene and triggers no layout: the clip is only stored, for applyAction, ResetAnim
// and waitLoading to find. An empty action counts as done.
bool PlotDirector::CreatePropAnim(const std::string& action) {
    if (action.empty() || m_propanims.count(action) || m_propanimsQue.count(action)) return true;
    auto p = pool();
    if (!p) return false;
    m_propanimsQue.insert(action);
    engine::Ref<PlotDirector> self(*this);
    p->LoadPropAnim(action, [self, action](const std::string& bd, engine::Ref<engine::AnimationClip> clip) {
        if (!self) return;
        // Stored even when the clip is absent, because waitLoading looks for the key and has no
        // failure test for prop clips. Users of the map must therefore test the clip before
        // playing it.
        self->m_propanims[action] = {bd, clip};
        self->m_propanimsQue.erase(action);
    });
    return true;
}

// The callback runs only for a request that starts a load here. When the sound is already stored
// or pending, the method returns true and drops the callback.
bool PlotDirector::CreateAudio(const std::string& audio, bool readyscene, std::function<void(const AudioInfo&)> callback) {
    if (m_playing || audio.empty()) return false;
    if (m_audios.count(audio) || m_audiosQue.count(audio)) return true;
    auto p = pool();
    if (!p) return false;
    // Tests for the prefix, so "https" addresses match as well. These sounds take another path
    // because they are fetched by address and not by a pool name.
    if (audio.rfind("http", 0) == 0) {
        engine::Log::info("录音的OSS地址:" + audio);
        return CreateAudioByWWW(audio, readyscene, std::move(callback));
    }
    m_audiosQue.insert(audio);
    engine::Ref<PlotDirector> self(*this);
    p->LoadAudio(audio, [self, audio, readyscene, callback](const std::string& bd, engine::Ref<engine::AudioClip> clip) {
        if (!self) return;
        // The false flag marks a sound that came from a pool bundle; ClearScene relies on it to
        // decide whether to unload. A missing clip is stored as well and so counts as arrived.
        auto& info = self->m_audios[audio] = {bd, clip, false};
        self->m_audiosQue.erase(audio);
        if (readyscene) self->readyScene();
        if (callback) callback(info);
    });
    return true;
}

// An empty name succeeds because a shot without a picture has nothing to load. m_failed is not
// consulted, so asking again for a picture that failed starts a new load.
bool PlotDirector::CreateSprite(const std::string& sprite, bool readyscene) {
    if (m_playing) return false;
    if (sprite.empty()) return true;
    if (m_sprites.count(sprite)) {
        if (readyscene) readyScene();
        return true;
    }
    if (m_spritesQue.count(sprite)) return true;
    auto p = pool();
    if (!p) return false;
    m_spritesQue.insert(sprite);
    engine::Ref<PlotDirector> self(*this);
    p->LoadTex(sprite, [self, sprite, readyscene](const std::string& bd, engine::Ref<engine::Texture2D> tex) {
        if (!self) return;
        self->m_spritesQue.erase(sprite);
        if (!tex) {
            self->m_failed.insert("sprite:" + sprite);
            return;
        }
        // The rectangle covers the full texture: a 512 by 256 picture gives 0, 0, 512, 256.
        const engine::SpriteRect whole{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        // The sprite is handed to the engine's asset store, and m_sprites keeps only a reference
        // to it.
        auto made = self->gameObject().engine().assets().add(std::make_unique<engine::Sprite>(sprite, tex, whole));
        self->m_sprites[sprite] = {bd, made};
        if (readyscene) self->readyScene();
    });
    return true;
}

// Unlike the sprite and effect creators this one does not test m_playing, so a GIF can also be
// requested while the storyboard plays.
bool PlotDirector::CreateGif(const std::string& gif, bool readyscene) {
    if (gif.empty()) return true;
    if (m_gifs.count(gif)) {
        if (readyscene) readyScene();
        return true;
    }
    if (m_gifQue.count(gif)) return true;
    auto p = pool();
    if (!p) return false;
    if (auto* editor = StoryboardEditorPort::current().editor()) editor->display_Warning("加载中...");
    m_gifQue.insert(gif);
    engine::Ref<PlotDirector> self(*this);
    p->LoadGif(gif, [self, gif, readyscene](const std::string&, engine::Ref<engine::TextAsset> text) {
        if (!self) return;
        self->m_gifQue.erase(gif);
        // A missing file becomes an empty byte string, so it goes through the same decoding and
        // the same failure test as a damaged one.
        const std::string bytes = text ? text->bytes() : std::string();
        auto decoded = engine::decodeGif(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp, false);
        if (!decoded) {
            // Counted as arrived and absent, so playback does not wait for it.
            engine::Log::error("CreateGif ==>  GetTextureList failed");
            self->m_failed.insert("gif:" + gif);
            return;
        }
        // The frames move into the asset store before the list is filed, and only then may the
        // layout run, since it looks for GIFs in m_gifs.
        self->m_gifs[gif] = engine::keepGifFrames(std::move(decoded), self->gameObject().engine().assets());
        if (readyscene) self->readyScene();
    });
    return true;
}

// Effects are keyed by their name in the shot, not by the asset, so two names can show the same
// asset as two separate objects. Asking for a name already stored or pending does nothing and
// returns true.
bool PlotDirector::CreateEffect(const std::string& name, const std::string& effect, bool readyscene) {
    if (m_playing) return false;
    if (name.empty() || m_effects.count(name) || m_effectsQue.count(name)) return true;
    auto p = pool();
    if (!p) return false;
    m_effectsQue.insert(name);
    engine::Ref<PlotDirector> self(*this);
    p->LoadEffect(effect, [self, name, readyscene](const std::string& bd, engine::Ref<engine::ObjectTemplate> tpl) {
        if (!self) return;
        self->m_effectsQue.erase(name);
        if (!tpl) {
            self->m_failed.insert("effect:" + name);
            return;
        }
        auto obj = engine::Instantiate(tpl->root());
        auto effect = obj->GetComponent<Effect>();
        if (!effect) effect = obj->AddComponent<Effect>();
        effect->Init(name, obj, bd);
        self->m_effects[name] = effect;
        if (readyscene) self->readyScene();
    });
    return true;
}

// With readyscene false the answer is dropped and the stage stays as it is.
void PlotDirector::CreateSceneModel(const std::string& name, bool readyscene) {
    auto p = pool();
    if (!p) return;
    engine::Ref<PlotDirector> self(*this);
    p->LoadScene(name, [self, readyscene](const std::string&, engine::Ref<engine::ObjectTemplate> tpl) {
        if (!self || !readyscene || !tpl) return;
        // The old scene is destroyed only once the new template is here, so a failed load leaves
        // the previous scene standing.
        if (self->m_curSceneObj) engine::Destroy(self->m_curSceneObj);
        auto scene = self->m_curSceneObj = engine::Instantiate(tpl->root());
        // The scene's own effect lives under the scene model.
        if (self->m_envModeEffectId.empty()) return;
        // This second load ends later still, and the scene may have been replaced by then; the
        // callback therefore keeps its own reference to this scene and tests it before attaching
        // the effect.
        if (auto pool = Singleton<PoolManger>::Instance())
            pool->LoadEffect(self->m_envModeEffectId, [scene](const std::string&, engine::Ref<engine::ObjectTemplate> fx) {
                if (scene && fx) engine::Instantiate(fx->root(), &scene->transform());
            });
    });
}

// Must run while m_playing is false, since most creators refuse requests during playback.
// Everything is requested with readyscene false, so arrivals do not lay out a shot; setting
// m_loading at the end marks the wait that waitLoading finishes.
void PlotDirector::InitScene() {
    if (!m_curPlot) return;
    // Every shot is preloaded (a narration first shot included), and the music always.
    if (!m_curPlot->m_music.empty()) CreateAudio(m_curPlot->m_music, false);
    for (const auto& frame : m_curPlot->m_plotFrameList) {
        for (const auto& role : frame.m_roles) {
            if (role.name().empty()) continue;
            if (!m_roles.count(role.name())) CreateActor(role.name(), RoleInfo::text(role.m_model),
                                                          RoleInfo::text(role.m_scale), role.m_physicalVersion, false);
            CreateAudio(actionSound(role.action()), false);
            // A prop action needs its body clip and its prop clip; both are requested at once.
            CreateAnim(role, false);
            if (role.m_isSupportProps == 2) CreatePropAnim(role.action());
            CreateSprite(RoleInfo::text(role.m_photo), false);
            CreateGif(RoleInfo::text(role.m_gifPhoto), false);
            CreatProp(role.name(), role);
        }
        for (const auto& effect : frame.m_effects)
            CreateEffect(RoleInfo::text(effect.m_name), RoleInfo::text(effect.m_effect), false);
        CreateAudio(frame.m_audio, false);
        CreateSprite(frame.m_background, false);
        CreateGif(frame.m_forgif, false);
        CreateGif(frame.m_backgif, false);
    }
    m_loading = true;
}

// Returns false at the first asset still outstanding, and clears m_loading only when it gets
// through the whole storyboard. Without a storyboard there is nothing to wait for, so it returns
// true.
bool PlotDirector::waitLoading() {
    if (!m_curPlot) {
        m_loading = false;
        return true;
    }
    // A key is settled when it is empty, loaded or noted as failed. The prefix must match the one
    // the creator wrote: a picture "sky" that failed is stored as "sprite:sky", which this test
    // finds, while an effect of the same name stays unaffected.
    auto ready = [&](const char* kind, const std::string& key, bool has) {
        return key.empty() || has || m_failed.count(std::string(kind) + ":" + key);
    };
    if (!ready("audio", m_curPlot->m_music, m_audios.count(m_curPlot->m_music))) return false;
    for (const auto& frame : m_curPlot->m_plotFrameList) {
        for (const auto& role : frame.m_roles) {
            if (role.name().empty()) continue;
            if (!ready("role", role.name(), m_roles.count(role.name()))) return false;
            const std::string sound = actionSound(role.action());
            if (!ready("audio", sound, m_audios.count(sound))) return false;
            // Clips need no failure test, because CreateAnim files an entry even when the clip is
            // absent.
            if (!role.action().empty() && !m_anims.count(role.action())) return false;
            if (role.m_isSupportProps == 2 && !role.action().empty() && !m_propanims.count(role.action())) return false;
            const auto& photo = RoleInfo::text(role.m_photo);
            if (!ready("sprite", photo, m_sprites.count(photo))) return false;
            const auto& gif = RoleInfo::text(role.m_gifPhoto);
            if (!ready("gif", gif, m_gifs.count(gif))) return false;
        }
        for (const auto& effect : frame.m_effects) {
            const auto& name = RoleInfo::text(effect.m_name);
            if (!ready("effect", name, m_effects.count(name))) return false;
        }
        if (!ready("audio", frame.m_audio, m_audios.count(frame.m_audio))) return false;
        if (!ready("sprite", frame.m_background, m_sprites.count(frame.m_background))) return false;
        if (!ready("gif", frame.m_forgif, m_gifs.count(frame.m_forgif))) return false;
        if (!ready("gif", frame.m_backgif, m_gifs.count(frame.m_backgif))) return false;
    }
    m_loading = false;
    return true;
}

// Works from the current shot and whatever has loaded so far, so creators can call it again after
// each arrival and the newcomer falls into place.
void PlotDirector::readyScene() {
    if (!m_curFrame) return;
    auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    // A narration shot shows only its text over the subtitle background: actors, effects and GIF
    // overlays are switched off, and the rest of the layout is skipped.
    if (m_curFrame->m_IsSpeakAside) {
        if (m_curSpeakAside) {
            m_curSpeakAside->setText("");
            m_curSpeakAside->gameObject().SetActive(true);
        }
        show(m_subTitleBackground, true);
        show(linesObj, false);
        show(m_gifForeGroud, false);
        show(m_gifbackGroud, false);
        for (auto& [name, role] : m_roles)
            if (role) role->Active(false);
        for (auto& [name, effect] : m_effects)
            if (effect) effect->Active(false);
        return;
    }
    show(m_subTitleBackground, false);
    if (m_curSpeakAside) m_curSpeakAside->gameObject().SetActive(false);
    m_curPlayer = {};
    for (auto& [name, role] : m_roles) {
        if (!role) continue;
        const bool inShot = m_curFrame->HasRoleName(name);
        role->Active(inShot);
        if (!inShot) continue;
        // The first actor found becomes the current player. m_roles is sorted by name, so with "b"
        // and "a" both in the shot it is "a", whatever order the shot lists them in.
        if (!m_curPlayer) m_curPlayer = role->m_model;
        layOutStickers(name, *role);
    }
    layOutGifOverlays();
    for (auto& [name, effect] : m_effects)
        if (effect) effect->Active(m_curFrame->HasEffectName(name));
    // Items for actors that have not loaded are skipped; they are applied when a later call finds
    // the actor.
    for (const auto& item : m_curFrame->m_actorItem)
        if (auto role = roleOf(RoleInfo::text(item.m_actor)))
            role->setItem(RoleInfo::text(item.m_node), RoleInfo::text(item.m_item), RoleInfo::text(item.m_itemNode));
}

// ---- stage ----

void PlotDirector::setBirthData() {
    // Markers of an earlier call are destroyed first; their map entries are overwritten by the
    // loop below.
    if (playerDic.size() >= 5) CleanPlayerObj();
    m_plane = engine::GameObject::FindWithTag("Plane");
    if (center) centerPos = center->transform().position();
    // The circle of places spans the plane: half its mesh's width (its drawn bounds without a mesh; 10 units
    // when it has neither) at its scale.
    float width = 10.0f;
    if (auto renderer = m_plane ? m_plane->GetComponent<engine::MeshRenderer>() : engine::Ref<engine::MeshRenderer>{}) {
        const float x = renderer->mesh ? renderer->mesh->boundsSize().x : renderer->boundsSize().x;
        if (x > 0) width = x;
    }
    // A mesh 10 wide at scale 2 gives a radius of 10. Without a plane the radius is 5.
    radius = m_plane ? width * m_plane->transform().lossyScale().x * 0.5f : width * 0.5f;
    auto mainScene = engine::GameObject::FindWithTag("MainScene");
    angle = 0;
    // Steps of 72 degrees give 0, 72, 144, 216 and 288, hence "player1" to "player5"; the member
    // angle is left at 360.
    for (int k = 1; angle < 360; ++k, angle += 72) {
        const float theta = angle * 3.14f / 180.0f;
        const std::string name = "player" + std::to_string(k);
        auto sphere = engine::GameObject::Create(name);
        if (mainScene) sphere->transform().SetParent(&mainScene->transform(), true);
        sphere->transform().setLocalScale({5, 5, 5});
        // The circle lies flat at the height of the centre: only x and z vary.
        const engine::Vector3 pos{centerPos.x + radius * std::cos(theta), centerPos.y, centerPos.z + radius * std::sin(theta)};
        sphere->transform().setPosition(pos);
        const engine::Vector3 d = pos - centerPos;
        // The key is the marker's name followed by the birth digit. With the centre at the origin
        // and a radius of 9, "player1" stands at x = 9, so "player10" is x = 9, "player11" is x =
        // 3 and "player12" is x = 6.3. Birth "3" has no entry, as it means the centre.
        std::map<std::string, engine::Vector3> points{
            {name + "0", pos}, {name + "1", centerPos + d / 3.0f}, {name + "2", centerPos + d * 0.7f}};
        playerDic[name] = sphere;
        m_playerInfo[name] = points;
    }
}

// Destroys the objects but keeps their entries in playerDic, which is why users of that map test
// the reference as well as the key.
void PlotDirector::CleanPlayerObj() {
    for (int k = 1; k <= 5; ++k)
        if (auto it = playerDic.find("player" + std::to_string(k)); it != playerDic.end() && it->second)
            engine::Destroy(it->second);
}

// Joins line and birth into one key: line "2" with birth "1" looks up "player21". An unknown or
// empty value finds no point and leaves the actor where it stands. With birth "3" the line only
// decides which way the actor faces.
void PlotDirector::placeActor(Role& role, const std::string& birthPoint, const std::string& lineNo) {
    if (!role.m_model) return;
    auto& t = role.m_model->transform();
    const std::string marker = "player" + lineNo;
    if (birthPoint == "3") {
        t.setPosition(centerPos);
        // Recorded after the move and in local coordinates, so oldPoint matches the place just
        // given.
        role.oldPoint = t.localPosition();
        if (auto it = playerDic.find(marker); it != playerDic.end() && it->second) t.LookAt(it->second->transform());
        return;
    }
    auto info = m_playerInfo.find(marker);
    if (info == m_playerInfo.end()) return;
    auto point = info->second.find(marker + birthPoint);
    if (point == info->second.end()) return;
    t.setPosition(point->second);
    role.oldPoint = t.localPosition();
    t.LookAt(centerPos);
}

// Puts the first actor of the first shot back to its starting state: camera, place, walk and
// clips. It does nothing when the storyboard has no such entry or the actor has not loaded.
void PlotDirector::ResetAnim() {
    if (!m_curPlot || m_curPlot->m_plotFrameList.empty() || m_curPlot->m_plotFrameList[0].m_roles.empty()) return;
    const RoleInfo entry = m_curPlot->m_plotFrameList[0].m_roles[0];
    auto role = roleOf(entry.name());
    if (!role) return;
    cameraFor(entry);
    if (center) centerPos = center->transform().position();
    placeActor(*role, RoleInfo::text(entry.m_birthPoint), RoleInfo::text(entry.m_lineNo));
    startWalk(*role, entry);
    const std::string& isLoop = RoleInfo::text(entry.m_isLoop);
    auto body = m_anims.find(entry.action());
    if (body == m_anims.end() || !body->second.clip) return;
    role->Play(body->second.clip, isLoop);
    // A prop action moves its prop too, once that clip is here.
    if (entry.m_isSupportProps != 2) return;
    if (auto prop = m_propanims.find(entry.action()); prop != m_propanims.end() && prop->second.clip)
        role->PlayProp(prop->second.clip, isLoop);
}

// ---- clearing ----

void PlotDirector::StopScene() {
    gameObject().engine().service<engine::TweenManager>().PauseAll();
    if (m_lines) m_lines->setText("");
    if (linesObj) linesObj->SetActive(false);
    if (m_plotTranck) m_plotTranck->Stop();
    if (m_frameTranck) m_frameTranck->Stop();
    if (m_curFrame)
        for (const auto& entry : m_curFrame->m_roles)
            if (auto role = roleOf(entry.name())) role->stopPlay();
    // Clearing the flag also reopens the creators that refuse requests during playback.
    m_playing = false;
}

void PlotDirector::ClearScene() {
    // Has to come first: it finds the playing actors through m_roles, which is emptied below.
    StopScene();
    auto p = pool();
    for (auto& [name, role] : m_roles) {
        if (!role) continue;
        // The bundle name is read while the role is still intact, before Clear and the destruction
        // of its model.
        if (p) p->unloadBd(role->m_bdName);
        role->Clear();
        if (role->m_model) engine::Destroy(role->m_model);
    }
    m_roles.clear();
    for (auto& [name, effect] : m_effects) {
        if (!effect) continue;
        if (p) p->unloadBd(effect->m_bdname);
        // The effect objects stay; only the director's references go.
        effect->m_obj = {};
        effect->m_particle = {};
    }
    m_effects.clear();
    // Sounds fetched by address did not come from a pool bundle, so there is nothing to give back
    // for them.
    for (auto& [name, audio] : m_audios)
        if (p && !audio.isWWW) p->unloadBd(audio.bdName);
    m_audios.clear();
    // Must be emptied together with m_roles, since CreateActor reuses an object it finds here and
    // would not build a new one. Clips, pictures, GIFs and the failure notes are kept.
    roleNumDic.clear();
}

}  // namespace avm
