// What stands around the showcase's characters: backgrounds, head stickers, weather and hearts effects, the
// post-processing profile.
#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/gif/GifDecoder.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/FlatMeshes.h"
#include "engine/render/Shader.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "showcase/SceneCMainGame.h"
#include "storyboard/GifPlayer2.h"
#include "storyboard/PhotoSticker2.h"

namespace avm {

namespace {

// Changes the surroundings of the characters: which background plane is visible, the sticker at
// the head, the weather and hearts effects and the camera's profile. Commands start a load and
// return; a callback later applies the result, after checking that the showcase still exists. For
// stickers and GIFs, members hold the latest key asked for, so a late result is cached but not
// shown. Finished sprites and GIF frames stay in m_sprites and m_gifs, and requests for something
// already loading do not load it twice.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives an empty texture when the plane, its renderer or its material is missing, so callers can
// pass the result straight on.
engine::Ref<engine::Texture> planeTexture(const engine::Ref<engine::GameObject>& plane, const std::string& property) {
    if (!plane) return {};
    auto renderer = plane->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->material()) return {};
    return renderer->material()->GetTexture(property);
}

// A sticker object from its template, with its own material drawn over the scene.
engine::Ref<engine::GameObject> makeSticker(const char* templatePath, const char* name) {
    auto tpl = engine::Resources::Load<engine::ObjectTemplate>(templatePath);
    // Without the template a bare object is made. The steps below then add the renderer, mesh and
    // material it needs to be visible.
    auto sticker = tpl ? engine::Instantiate(tpl->root()) : engine::GameObject::Create(name);
    sticker->setName(name);
    auto renderer = sticker->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = sticker->AddComponent<engine::MeshRenderer>();
    // A mesh that came with the template is kept; the quad is only a replacement for a missing or
    // empty one.
    if (!renderer->mesh || !renderer->mesh->geometry())
        renderer->mesh = sticker->engine().assets().add(engine::makeQuadMesh());
    // A new material for each sticker, so that a texture set on one does not appear on another.
    auto material = sticker->engine().assets().add(
        std::make_unique<engine::Material>(engine::Shader::Find("UI/Default"), "Sticker"));
    material->setRenderQueue(4000);
    renderer->setSharedMaterial(material);
    return sticker;
}

// The GIF player of an object, added when it has none.
engine::Ref<GifPlayer2> gifPlayerOn(const engine::Ref<engine::GameObject>& object) {
    if (!object) return {};
    auto player = object->GetComponent<GifPlayer2>();
    return player ? player : object->AddComponent<GifPlayer2>();
}

engine::Ref<engine::Transform> headOf(const SceneCRole& role) {
    if (!role.model) return {};
    // The path must match the skeleton's bone names exactly. Without a model the result is empty.
    return role.model->transform().Find("Root_M/Spine1_M/Chest_M/Neck_M/Head_M");
}

}  // namespace

// The load runs as a coroutine of this object. The callbacks given to it test the texture before
// using it.
void SceneCMainGame::loadPicture(const std::string& url, std::function<void(engine::Ref<engine::Texture2D>)> done) {
    StartCoroutine(CallServer::LoadImageFromUrl(url, std::move(done)));
}

// ---------------------------------------------------------------------------------------------------------
// Backgrounds

bool SceneCMainGame::SetPreview(const CmdU2MSetPreview* record) {
    // Each field is handled on its own, and an empty one leaves its part of the scene unchanged.
    const auto& cmd = requireRecord(record);
    if (!cmd.sceneUrl.empty()) {
        const bool to3d = businessType == "30" && cmd.scenePictureType == "3d";
        // Worked out now and captured by value, because the record may be gone when the picture
        // arrives.
        const bool moving = cmd.isCameraMove == "1";
        engine::Ref<SceneCMainGame> self(*this);
        loadPicture(cmd.sceneUrl, [self, to3d, moving](engine::Ref<engine::Texture2D> texture) {
            // Without a picture the former background stays, since the planes are switched only
            // below this test.
            if (!self || !texture) return;
            auto& game = *self;
            if (to3d) {
                setActive(game.ScenePlane, false);
                setActive(game.SceneVideoPlane, false);
                setActive(game.ScenePlaneGif, false);
                setActive(game.ScenePlane3D, true);
                setPlaneTexture(game.ScenePlane3D, "_BaseMap", texture);
                return;
            }
            auto [w, h] = fitPicture(texture->width(), texture->height());
            // Stored without the camera factor, because AiPreview applies 1.3 itself. A width of
            // 1.0 with a moving camera gives a plane of 1.3; storing 1.3 would make AiPreview
            // enlarge it to 1.69.
            game.sceneImageWidth = w;
            game.sceneImageHeight = h;
            const float scale = moving ? 1.3f : 1.0f;
            game.setPlaneScale(game.ScenePlane, w * scale, h * scale);
            setActive(game.ScenePlane, true);
            setActive(game.SceneVideoPlane, false);
            setActive(game.ScenePlane3D, false);
            setActive(game.ScenePlaneGif, false);
            setPlaneTexture(game.ScenePlane, "_MainTex", texture);
        });
    }
    if (!cmd.photoId.empty() && !cmd.photoType.empty()) {
        CmdU2MSetPhoto photo;
        photo.photoId = cmd.photoId;
        photo.photoType = cmd.photoType;
        // The id "0" means no sticker and hides both kinds, whatever photoType says.
        if (cmd.photoId == "0") ClosePhoto(nullptr);
        else SetPhoto(&photo);
    }
    if (!cmd.weatherEffectId.empty()) {
        if (cmd.weatherEffectId == "0") setActive(weatherEffect, false);
        else loadWeather(cmd.weatherEffectId);
    }
    if (!cmd.backGroundId.empty()) {
        setActive(ScenePlane, false);
        setActive(SceneVideoPlane, false);
        setActive(ScenePlane3D, false);
        setActive(ScenePlaneGif, true);
        // Set before loadGif, which may call back at once for a cached GIF; the callback compares
        // its own key with this member.
        gifBackKey_ = cmd.backGroundId + ".gif";
        // The old frames are removed now, so the previous background does not keep playing while
        // the new one loads.
        if (auto player = gifPlayerOn(ScenePlaneGif)) player->Clear();
        engine::Ref<SceneCMainGame> self(*this);
        loadGif(gifBackKey_, [self, key = gifBackKey_](const engine::GifTextureList& frames) {
            // The GIF plane shows the latest background asked for only.
            if (!self || self->gifBackKey_ != key) return;
            if (auto player = gifPlayerOn(self->ScenePlaneGif)) player->Play(frames);
        });
    }
    if (!cmd.profileId.empty()) loadProfile(cmd.profileId);
    return true;
}

void SceneCMainGame::loadProfile(const std::string& profileId) {
    auto volume = mainCameraObject ? mainCameraObject->GetComponent<engine::PostProcessVolume>()
                                   : engine::Ref<engine::PostProcessVolume>{};
    if (profileId == "0") {
        // The id "0" returns to the profile shipped with the resources and needs no bundle.
        if (volume) volume->profile = engine::Resources::Load<engine::PostProcessProfile>("profiles/Profile");
        return;
    }
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    engine::Ref<SceneCMainGame> self(*this);
    pool->LoadingProfile(profileId, [self, profileId](const std::string&, engine::Ref<engine::AssetBundle> bundle) {
        if (!bundle) return;
        if (self && self->mainCameraObject) {
            // The volume is looked up again here, as the camera object may have changed while the
            // bundle was loading.
            if (auto v = self->mainCameraObject->GetComponent<engine::PostProcessVolume>())
                v->profile = bundle->loadAsset<engine::PostProcessProfile>(profileId);
        }
        // Outside the test above, so the bundle is released even when there is no longer a camera
        // to use it. It must follow loadAsset.
        bundle->unload(false);
    });
}

// For a 3D scene the loading plane shows the old picture until the new one is ready, then fades
// away over it. Other scenes just exchange the texture when it arrives.
bool SceneCMainGame::ChangeScenes(const CmdU2MChangeScenes* record) {
    const auto& cmd = requireRecord(record);
    if (cmd.sceneUrl.empty()) return true;
    engine::Ref<SceneCMainGame> self(*this);
    if (businessType == "30" && cmd.scenePictureType == "3d") {
        if (ScenePlane3D && ScenePlane3D->activeSelf()) {
            // The current picture is copied to the loading plane first, so that replacing the
            // texture on ScenePlane3D is not visible as a jump.
            setActive(ScenePlane3DLoading, true);
            setPlaneTexture(ScenePlane3DLoading, "_BaseMap", planeTexture(ScenePlane3D, "_BaseMap"));
        } else {
            setActive(ScenePlane3D, true);
            // There is no old 3D picture to fade from, so the plane starts without a texture
            // instead of showing one from an earlier scene.
            setPlaneTexture(ScenePlane3D, "_BaseMap", {});
        }
        loadPicture(cmd.sceneUrl, [self](engine::Ref<engine::Texture2D> texture) {
            if (!self || !texture) return;
            auto& game = *self;
            // Tested on arrival, since the planes may have been switched while the picture was
            // loading.
            if (game.ScenePlane3D && game.ScenePlane3D->activeSelf() && game.ScenePlane3DLoading) {
                auto renderer = game.ScenePlane3DLoading->GetComponent<engine::MeshRenderer>();
                if (renderer && renderer->material()) {
                    engine::Ref<engine::Material> overlay = renderer->material();
                    auto& tweens = game.gameObject().engine().service<engine::TweenManager>();
                    auto loading = game.ScenePlane3DLoading;
                    // Moves _ObjectLow from 10 to -10 in 4 s, slowly at first: at 2 s the eased
                    // progress is about 0.29, which gives 4.1, snapped to 4. The material is
                    // checked at each step because it may disappear during the tween.
                    tweens.To([overlay](float v) { if (overlay) overlay->SetFloat("_ObjectLow", v); }, 10, -10, 4,
                              /*snapping=*/true)
                        .SetEase(engine::Ease::InSine)
                        .OnComplete([loading] { if (loading) loading->SetActive(false); });
                }
            }
            setActive(game.ScenePlane, false);
            setActive(game.SceneVideoPlane, false);
            setActive(game.ScenePlane3D, true);
            setPlaneTexture(game.ScenePlane3D, "_BaseMap", texture);
        });
        return true;
    }
    loadPicture(cmd.sceneUrl, [self](engine::Ref<engine::Texture2D> texture) {
        if (!self || !texture) return;
        setActive(self->ScenePlane, true);
        setActive(self->SceneVideoPlane, false);
        setActive(self->ScenePlane3D, false);
        // The plane keeps its size: unlike SetPreview, this does not fit the plane to the picture
        // or update sceneImageWidth and sceneImageHeight.
        setPlaneTexture(self->ScenePlane, "_MainTex", texture);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Stickers: they float a fifth of the way from the current role's head towards the camera.

bool SceneCMainGame::SetPhoto(const CmdU2MSetPhoto* record) {
    const auto& cmd = requireRecord(record);
    if (cmd.photoId.empty() || cmd.photoType.empty()) return true;
    // The type is compared exactly, in capitals. Another value shows nothing, yet the command
    // still returns true.
    if (cmd.photoType == "PNG") showPngSticker(cmd.photoId);
    else if (cmd.photoType == "GIF") showGifSticker(cmd.photoId);
    return true;
}

// Only hides the stickers; the objects are kept for the next request. The record is not read,
// which is why SetPreview may pass nullptr.
bool SceneCMainGame::ClosePhoto(const CmdU2MEmpty*) {
    setActive(Sticker_png, false);
    setActive(Sticker_gif, false);
    return true;
}


void SceneCMainGame::showPngSticker(const std::string& id) {
    // A sticker needs a head to follow, so nothing happens while the current role is absent, and a
    // sticker already shown stays.
    if (id.empty() || !currentRole()->present()) return;
    setActive(Sticker_gif, false);
    // Made once and reused afterwards, together with its player.
    if (!Sticker_png) {
        Sticker_png = makeSticker("Prefab/UI/Sticker2", "Sticker_Png");
        m_pngPlayer = Sticker_png->GetComponent<PhotoSticker2>();
        if (!m_pngPlayer) m_pngPlayer = Sticker_png->AddComponent<PhotoSticker2>();
    }
    Sticker_png->SetActive(true);
    // Repeated for each request, because the current role or the camera may have changed since the
    // last one.
    m_pngPlayer->Init(headOf(*currentRole()), mainCameraObject ? mainCameraObject->GetComponent<engine::Camera>()
                                                               : engine::Ref<engine::Camera>{});
    pngShown_ = id;
    if (auto it = m_sprites.find(id); it != m_sprites.end()) return m_pngPlayer->setSp(it->second);
    // Read before the mark is set on the next line; read afterwards, it would always say that a
    // load is running and none would start.
    const bool loading = m_pngQue.count(id) != 0;
    m_pngQue[id] = true;
    if (loading) return;
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    engine::Ref<SceneCMainGame> self(*this);
    pool->LoadTex(id, [self, id](const std::string&, engine::Ref<engine::Texture2D> texture) {
        if (!self) return;
        self->m_pngQue.erase(id);  // a failure clears the key: a later request loads again
        if (!texture) return;
        // The sprite covers the whole texture: one of 256 x 128 gives the rectangle 0, 0, 256,
        // 128.
        const engine::SpriteRect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        auto sprite = self->gameObject().engine().assets().add(std::make_unique<engine::Sprite>(id, texture, whole));
        // Kept even when another sticker has been asked for meanwhile, so that coming back to this
        // one needs no load.
        self->m_sprites[id] = sprite;
        // Only the latest sticker asked for is shown.
        if (self->pngShown_ == id && self->m_pngPlayer) self->m_pngPlayer->setSp(sprite);
    });
}

void SceneCMainGame::showGifSticker(const std::string& id) {
    if (id.empty() || !currentRole()->present()) return;
    setActive(Sticker_png, false);
    if (!Sticker_gif) Sticker_gif = makeSticker("Prefab/UI/Sticker_gif2", "Sticker_gif");
    Sticker_gif->SetActive(true);
    // The id "7" becomes "7.gif", the key under which loadGif caches and loads it. The GIF
    // background uses the same form, so both can share the frames.
    gifStickerKey_ = id + ".gif";
    auto player = gifPlayerOn(Sticker_gif);
    player->Clear();
    player->init(headOf(*currentRole()), mainCameraObject ? mainCameraObject->GetComponent<engine::Camera>()
                                                          : engine::Ref<engine::Camera>{});
    engine::Ref<SceneCMainGame> self(*this);
    loadGif(gifStickerKey_, [self, key = gifStickerKey_](const engine::GifTextureList& frames) {
        // A newer sticker has changed the member, so frames for an older request are not played.
        if (!self || self->gifStickerKey_ != key) return;
        if (auto p = gifPlayerOn(self->Sticker_gif)) {
            p->Clear();
            p->Play(frames);
        }
    });
}

void SceneCMainGame::loadGif(const std::string& key, std::function<void(const engine::GifTextureList&)> done) {
    // Cached frames are delivered immediately, before loadGif returns, so callers must have their
    // state ready beforehand.
    if (auto it = m_gifs.find(key); it != m_gifs.end()) return done(it->second);
    // Must be read before the next line, which creates the entry. Three requests for "7.gif"
    // during one load cause a single LoadGif and three callbacks.
    const bool loading = gifWaiting_.count(key) != 0;
    gifWaiting_[key].push_back(std::move(done));
    if (loading) return;
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    engine::Ref<SceneCMainGame> self(*this);
    pool->LoadGif(key, [self, key](const std::string&, engine::Ref<engine::TextAsset> asset) {
        if (!self) return;
        // The list is taken out and its entry erased before any callback runs, so a callback that
        // calls loadGif again cannot alter the list being walked.
        auto waiting = std::move(self->gifWaiting_[key]);
        self->gifWaiting_.erase(key);
        engine::GifTextureList frames;
        if (asset) {
            const auto& bytes = asset->bytes();
            // The asset's bytes are only viewed, not copied, in the unsigned form the decoder
            // expects.
            auto gif = engine::decodeGif(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp);
            frames = engine::keepGifFrames(std::move(gif), self->gameObject().engine().assets());
        }
        // A failure clears the key, so that a later request loads it again.
        if (frames.empty()) {
            engine::Log::warning("CreateGif ==>  GetTextureList failed");
            // The waiting callbacks are dropped without being called, so a failed load leaves a
            // cleared player empty.
            return;
        }
        // Stored before the callbacks run, so a request made from within one of them is served
        // from the cache.
        self->m_gifs[key] = frames;
        for (auto& w : waiting) w(frames);
    });
}

// ---------------------------------------------------------------------------------------------------------
// Effects

void SceneCMainGame::loadWeather(const std::string& id) {
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    engine::Ref<SceneCMainGame> self(*this);
    // The id "3" asks for the effect "WeatherEffect_3".
    pool->LoadEffect("WeatherEffect_" + id, id,
                     [self](const std::string&, engine::Ref<engine::ObjectTemplate> effect) {
                         if (!self || !effect) return;
                         // The old effect goes only once the new one is available, so it remains
                         // visible during the load and after a failed one.
                         if (self->weatherEffect) engine::Destroy(self->weatherEffect);
                         self->weatherEffect = engine::Instantiate(effect->root());
                         self->weatherEffect->SetActive(true);
                     });
}

bool SceneCMainGame::SetWeatherEffect(const CmdU2MSetWeatherEffect* record) {
    const auto& cmd = requireRecord(record);
    // An empty id is refused with false, whereas SetPreview just skips an empty weather id.
    if (cmd.weatherEffectId.empty()) return false;
    if (cmd.weatherEffectId == "0") setActive(weatherEffect, false);
    else loadWeather(cmd.weatherEffectId);
    return true;
}

bool SceneCMainGame::SceneCPlayLoveEffect(const CmdU2MEmpty*) {
    // An earlier effect is removed first, so there is at most one set of hearts and a repeated
    // command starts it afresh.
    if (loveEffect) engine::Destroy(loveEffect);
    // Cleared at once, so that no reference to the destroyed object remains if the template below
    // is missing.
    loveEffect.reset();
    auto effect = engine::Resources::Load<engine::ObjectTemplate>("effect/Love_Hearts/LoveB");
    if (!effect) {
        engine::Log::warning("effect/Love_Hearts/LoveB is missing");
        return true;
    }
    loveEffect = engine::Instantiate(effect->root());
    if (main.model) {
        auto animator = main.model->GetComponent<engine::Animator>();
        auto head = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : engine::Ref<engine::Transform>{};
        // The fixed bone path is the second choice, for a model without an animator or whose
        // animator knows no head bone.
        if (!head) head = headOf(main);
        // As a child of the head bone the hearts follow its movement. Without a head they stay
        // where they were created.
        if (head) loveEffect->transform().SetParent(head.tryGet(), false);
    }
    return true;
}

bool SceneCMainGame::SceneCCloseLoveEffect(const CmdU2MEmpty*) {
    if (loveEffect) engine::Destroy(loveEffect);
    loveEffect.reset();
    return true;
}

}  // namespace avm
