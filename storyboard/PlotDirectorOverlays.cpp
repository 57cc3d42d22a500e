// Sounds by address, props, stickers and GIF overlays of the shot layout, the shader choice, prop cycling, the
// actor-sound wait and the preview-all run.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebRequest.h"
#include "foundation/common/ConfigMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/CameraController.h"
#include "storyboard/GifPlayer.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/PlotData.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm {

namespace {

// Empty if there is no rig. Code that needs the camera's position has to test the result.
engine::Ref<engine::Camera> rigCamera() {
    auto camera = PlotDirector::rig();
    return camera ? camera->m_Camera : engine::Ref<engine::Camera>{};
}

// A new material of the overlay shader, drawn after the scene's transparent objects.
void giveOverlayMaterial(engine::GameObject& go) {
    auto renderer = go.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Each call makes its own material, so the render queue set here does not affect other objects
    // that share the template's material. An object without a MeshRenderer is left unchanged.
    auto material = go.engine().assets().add(std::make_unique<engine::Material>(engine::Shader::Find("UI/Default")));
    material->setRenderQueue(kOverlayRenderQueue);
    renderer->setSharedMaterial(material);
}

engine::Ref<GifPlayer> gifPlayerOn(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<GifPlayer>() : engine::Ref<GifPlayer>{};
}

engine::Ref<engine::Image> imageOn(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Image>() : engine::Ref<engine::Image>{};
}

// Looks once a frame for the actor, for at most 10 seconds of engine time, then plays the sound if
// the actor is there. If not, it ends without a message. The director is held by a reference that
// is tested again after each frame, since it may be destroyed during the wait.
engine::Routine waitForActor(engine::Ref<PlotDirector> self, std::string role, PlotDirector::AudioInfo ai) {
    const float start = engine::Time::time();
    while (self && !self->m_roles.count(role) && engine::Time::time() - start < 10.0f) co_await engine::NextFrame{};
    if (!self) co_return;
    if (auto it = self->m_roles.find(role); it != self->m_roles.end() && it->second) it->second->PlayAudio(ai.audio);
}

// Fetches one WAV sound and files it under its path. The callback runs only on success, after the
// entry is in m_audios.
engine::Routine downloadSound(engine::Ref<PlotDirector> self, std::string path,
                              std::function<void(const PlotDirector::AudioInfo&)> callback) {
    auto op = co_await engine::WebRequest::get(path).send();
    if (!self) co_return;
    // Taken out of the queue before the result is examined. If it stayed there after a failure,
    // CreateAudioByWWW would take the sound as still on its way and never request it again.
    self->m_audiosQue.erase(path);
    const auto& result = op->result();
    // The clip is named after the last part of the path: voices/a1.wav gives a1.wav. Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    auto read = result.succeeded() ? engine::readWav(result.body, path.substr(path.find_last_of('/') + 1))
                                   : std::unique_ptr<engine::AudioClip>{};
    engine::Ref<engine::AudioClip> clip = read ? self->gameObject().engine().assets().add(std::move(read))
                                               : engine::Ref<engine::AudioClip>{};
    if (!clip) {
        // A voice that cannot be fetched counts as arrived and absent, so playback does not wait for it.
        engine::Log::error(result.error.empty() ? "CreateAudioByWWW: not a WAV sound: " + path : result.error);
        self->m_failed.insert("audio:" + path);
        co_return;
    }
    clip->setIs3D(true);
    auto& info = self->m_audios[path] = {"", clip, true};
    if (callback) callback(info);
}

}  // namespace

// Prefers the animator's head bone and falls back to the model's own transform, so a sticker has
// an anchor even on a model without that bone. The result is empty only if there is no model.
engine::Ref<engine::Transform> PlotDirector::headOf(Role& role) {
    if (!role.m_model) return {};
    if (role.m_animator)
        if (auto head = role.m_animator->GetBoneTransform(engine::HumanBodyBones::Head)) return head;
    return engine::Ref<engine::Transform>(&role.m_model->transform());
}

// ---- sounds ----

bool PlotDirector::CreateAudioByWWW(const std::string& path, bool, std::function<void(const AudioInfo&)> callback) {
    if (m_playing || path.empty()) return false;
    if (m_audios.count(path) || m_audiosQue.count(path)) return true;
    m_audiosQue.insert(path);
    StartCoroutine(downloadSound(engine::Ref<PlotDirector>(*this), path, std::move(callback)));
    return true;
}

void PlotDirector::playRoleAudio(const std::string& role, AudioInfo ai) {
    StartCoroutine(waitForActor(engine::Ref<PlotDirector>(*this), role, std::move(ai)));
}

// ---- props ----

void PlotDirector::CreatProp(const std::string& actor, const RoleInfo& entry) {
    const std::string& propId = RoleInfo::text(entry.m_propID);
    auto pool = Singleton<PoolManger>::Instance();
    if (propId.empty() || !pool) return;
    engine::Ref<PlotDirector> self(*this);
    // The actor name and the entry are captured as copies, because the pool may answer after the
    // caller's references are gone. The director is tested again for the same reason.
    pool->LoadProp(propId, [self, actor, entry](const std::string&, engine::Ref<engine::GameObject> prop) {
        if (!self || !prop) return;
        // The prop goes to the actor of the entry (not whichever actor was found first).
        if (auto role = self->roleOf(actor))
            role->AddProp(prop, entry.m_propMount, entry.m_propPos, entry.m_propRot, entry.m_propScale,
                          entry.m_isSupportProps);
    });
}

void PlotDirector::SetMagicaProp() {
    // Steps to the next prop id and stops at 604: 603 becomes 604, and 604 stays. The prop goes to
    // the right hand of Role::Instance, not to a named actor.
    i = std::min(i + 1, 604);
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    pool->LoadProp(std::to_string(i), [](const std::string&, engine::Ref<engine::GameObject> prop) {
        if (auto role = Role::Instance(); role && prop)
            role->AddProp(prop, static_cast<int>(engine::HumanBodyBones::RightHand), {}, {}, 1, 1);
    });
}

void PlotDirector::SelectCartoonShader(const std::string&, engine::GameObject& object) {
    std::string shaderName = "Toon/ShadowTexture/MultiSteps";
    if (!isCartoon) {
        std::string name = object.name();
        // Instantiated objects carry this 7-character mark, while the configuration is looked up
        // by the plain name: Hero(Clone) is looked up as Hero.
        if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
        auto config = Singleton<ConfigMgr>::Instance();
        shaderName = config ? config->getData("ModelRendering", name, "renderType").toString() : std::string();
        // Also covers a missing ConfigMgr and a model without a renderType entry.
        if (shaderName.empty()) shaderName = "Unlit/Texture";
    }
    auto shader = engine::Shader::Find(shaderName);
    // An unknown shader changes nothing, so the model keeps the shaders it has.
    if (!shader) {
        engine::Log::warning("SelectCartoonShader: no shader \"" + shaderName + "\"");
        return;
    }
    // Only skinned renderers on direct children are reached. Renderers on the object itself or
    // deeper down keep their shader.
    for (int k = 0; k < object.transform().childCount(); ++k) {
        auto& child = object.transform().GetChild(k).gameObject();
        for (auto& renderer : child.GetComponents<engine::SkinnedMeshRenderer>())
            for (auto& material : renderer->materials())
                if (material) material->setShader(shader);
    }
}

// ---- stickers and GIF overlays ----

engine::Ref<engine::GameObject> PlotDirector::makeSticker(const std::string& templatePath, const std::string& name,
                                                           Role& role) {
    auto tpl = engine::Resources::Load<engine::ObjectTemplate>(templatePath);
    if (!tpl) {
        engine::Log::error("no sticker template " + templatePath);
        return {};
    }
    // The sticker is placed under the object tagged MainScene if there is one, otherwise it has no
    // parent. PhotoSticker is initialised only if the template already carries it.
    auto mainScene = engine::GameObject::FindWithTag("MainScene");
    auto sticker = engine::Instantiate(tpl->root(), mainScene ? &mainScene->transform() : nullptr);
    sticker->setName(name);
    giveOverlayMaterial(*sticker);
    if (auto photo = sticker->GetComponent<PhotoSticker>()) photo->Init(headOf(role), rigCamera());
    return sticker;
}

// Makes at most one picture sticker per actor and returns the kept one on later calls. If the
// template is missing, nothing is stored, so the next call tries again.
engine::Ref<PhotoSticker> PlotDirector::photoStickerFor(const std::string& actor, Role& role) {
    if (auto found = m_photos.find(actor); found != m_photos.end()) return found->second;
    auto sticker = makeSticker("Prefab/UI/Sticker", "Sticker_" + actor, role);
    if (!sticker) return {};
    auto photo = sticker->GetComponent<PhotoSticker>();
    return m_photos[actor] = photo ? photo : sticker->AddComponent<PhotoSticker>();
}

// All actors share the one Sticker_gif object. Its name comes from the first call that creates it,
// while each call clears the player and ties it to the head of the given role.
engine::Ref<GifPlayer> PlotDirector::gifStickerFor(const std::string& objectName, Role& role) {
    if (!Sticker_gif) Sticker_gif = makeSticker("Prefab/UI/Sticker_gif", objectName, role);
    if (!Sticker_gif) return {};
    auto player = Sticker_gif->GetComponent<GifPlayer>();
    if (!player) player = Sticker_gif->AddComponent<GifPlayer>();
    player->targetTextrue(Sticker_gif->GetComponent<engine::Image>());
    player->Clear();
    player->businessType = m_businessType;
    player->init(headOf(role), rigCamera());
    return player;
}

// Brings one actor's picture sticker, GIF sticker and prop in line with the current shot. It makes
// no stickers itself: an actor without one in m_photos or m_gifPlayers is passed over. An actor
// without an entry in the shot is left as is.
void PlotDirector::layOutStickers(const std::string& name, Role& role) {
    const RoleInfo* entry = m_curFrame ? m_curFrame->actor(name) : nullptr;
    if (!entry) return;
    // Picture sticker.
    const std::string& photo = RoleInfo::text(entry->m_photo);
    if (auto sticker = m_photos.find(name); sticker != m_photos.end() && sticker->second) {
        auto& s = *sticker->second;
        auto sprite = m_sprites.find(photo);
        if (photo.empty()) {
            s.gameObject().SetActive(false);
        } else if (sprite != m_sprites.end()) {
            s.setSp(sprite->second.sprite);
            s.gameObject().SetActive(true);
            if (auto head = headOf(role)) {
                if (auto camera = rigCamera()) {
                    const engine::Vector3 h = head->position();
                    // Moves the sticker a fifth of the way from the head towards the camera, so
                    // that it stands in front of the face. With the head at z 10 and the camera at
                    // z 0 it ends up at z 8. LookAt has to follow, since the direction depends on
                    // the new position.
                    s.transform().setPosition(h + (h - camera->transform().position()) * -0.2f);
                    s.transform().LookAt(camera->transform());
                }
                s.Init(head, rigCamera());
            }
        }
    }
    // GIF sticker.
    const std::string& gif = RoleInfo::text(entry->m_gifPhoto);
    if (gif.empty()) {
        // The object is shared, so an actor without a GIF hides it for the others too; the actor
        // laid out last decides.
        if (Sticker_gif) Sticker_gif->SetActive(false);
    } else if (auto player = m_gifPlayers.find(name); player != m_gifPlayers.end() && player->second && Sticker_gif) {
        if (auto frames = m_gifs.find(gif); frames != m_gifs.end()) {
            auto& p = *player->second;
            Sticker_gif->SetActive(true);
            p.targetTextrue(imageOn(Sticker_gif));
            p.Clear();
            giveOverlayMaterial(*Sticker_gif);
            p.businessType = m_businessType;
            p.init(headOf(role), rigCamera());
            // A laid-out scene never asks for assets that ready it again: an empty list just shows nothing.
            if (!frames->second.empty()) p.Play(frames->second);
        }
    }
    // Prop.
    if (const RoleInfo* prop = m_curFrame->getProp(name))
        CreatProp(name, *prop);
    else
        role.RemoveProp();
}

// Sets the GIFs in front of and behind the scene. m_curFrame must be set, as it is read without a
// test.
void PlotDirector::layOutGifOverlays() {
    auto play = [&](const engine::Ref<engine::GameObject>& holder, const std::string& gif) {
        // An empty name is treated like a GIF that is not loaded: the holder is hidden and the
        // result is false.
        auto frames = gif.empty() ? m_gifs.end() : m_gifs.find(gif);
        if (frames == m_gifs.end()) {
            if (holder) holder->SetActive(false);
            return false;
        }
        if (holder) holder->SetActive(true);
        if (auto player = gifPlayerOn(holder)) {
            player->Clear();
            player->targetTextrue(imageOn(holder));
            player->Play(frames->second);
        }
        return true;
    };
    play(m_gifForeGroud, m_curFrame->m_forgif);
    const bool backdrop = play(m_gifbackGroud, m_curFrame->m_backgif);
    // A backdrop GIF takes the place of the scene object and switches post-processing off. Without
    // one both come back, except that for model type 2 post-processing is not switched on.
    if (m_curSceneObj) m_curSceneObj->SetActive(!backdrop);
    if (auto camera = rig()) {
        if (backdrop)
            camera->ClosePostpro();
        else if (m_modelType != "2")
            camera->OpenPostpro();
    }
}

// First collects the GIF names that the storyboard's shots still use, as role stickers, foreground
// or backdrop, then drops all others. Without a storyboard nothing is in use, so everything goes.
void PlotDirector::clearunuseGif() {
    if (!m_curPlot) {
        clearGif();
        return;
    }
    std::set<std::string> used;
    for (const auto& frame : m_curPlot->m_plotFrameList) {
        for (const auto& role : frame.m_roles)
            if (!RoleInfo::text(role.m_gifPhoto).empty()) used.insert(*role.m_gifPhoto);
        if (!frame.m_forgif.empty()) used.insert(frame.m_forgif);
        if (!frame.m_backgif.empty()) used.insert(frame.m_backgif);
    }
    for (auto it = m_gifs.begin(); it != m_gifs.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        // The frames only refer to their textures, so these are destroyed explicitly before the
        // entry is erased.
        for (auto& frame : it->second)
            if (frame.m_texture2d) engine::DestroyImmediate(*frame.m_texture2d);
        // Erasing invalidates the iterator, so the loop goes on from the one returned and advances
        // by hand only for kept entries.
        it = m_gifs.erase(it);
    }
}

void PlotDirector::clearGif() {
    for (auto& [name, frames] : m_gifs)
        for (auto& frame : frames)
            if (frame.m_texture2d) engine::DestroyImmediate(*frame.m_texture2d);
    m_gifs.clear();
}

// ---- preview all ----

namespace {
void playPreviewItem(StoryboardEditorHooks& editor, RoleAllData& all) {
    if (all.dataObj.empty()) return;
    auto item = all.dataObj.front();
    // The item leaves the list before it is played, so the list holds just what is still to come,
    // even if playback leads straight back to PreviewChild.
    all.dataObj.erase(all.dataObj.begin());
    if (item && item->name() == "RoundLayer")
        editor.playbackNarrator(item);
    else
        editor.playbackVideo(item);
    editor.showDontEdit(false);
}
}  // namespace

// Starts the preview of all shots: checks the current shot, switches the preview objects over,
// takes the editor's list of shots and plays the first. PreviewChild then plays the others one by
// one.
void PlotDirector::Preview() {
    auto* editor = StoryboardEditorPort::current().editor();
    if (!editor) return;
    if (auto item = editor->curShotItem()) {
        // Only a shot whose VideoButton is active is checked, and only its first role. If that
        // role has no action, the user is warned before anything is switched, so there is nothing
        // to undo.
        auto button = item->transform().Find("VideoButton");
        auto data = button && button->gameObject().activeSelf() ? button->gameObject().GetComponent<PlotData>()
                                                                : engine::Ref<PlotData>{};
        if (data && !data->m_data.m_roles.empty() && data->m_data.m_roles.front().action().empty()) {
            editor->display_Warning("请先添加一个动作");
            return;
        }
    }
    if (previewObj) previewObj->SetActive(true);
    if (previewObjStart) previewObjStart->SetActive(false);
    if (previewVideoBar) previewVideoBar->SetActive(false);
    preview = true;
    auto all = Singleton<RoleAllData>::Instance();
    if (!all) return;
    // The shots wait in RoleAllData, where PreviewChild and StopPreview find them again.
    all->dataObj = editor->getAllDataObj();
    playPreviewItem(*editor, *all);
}

// Moves the preview on by one shot. An empty list means that the last one has been played, so the
// preview ends here.
void PlotDirector::PreviewChild() {
    auto* editor = StoryboardEditorPort::current().editor();
    auto all = Singleton<RoleAllData>::Instance();
    if (!editor || !all || all->dataObj.empty()) {
        StopPreview();
        return;
    }
    playPreviewItem(*editor, *all);
}

void PlotDirector::StopPreview() {
    preview = false;
    // With the list emptied, a late PreviewChild finds nothing to play and merely stops again.
    if (auto all = Singleton<RoleAllData>::Instance()) all->dataObj.clear();
    if (previewObj) previewObj->SetActive(false);
    if (previewObjStart) previewObjStart->SetActive(true);
    if (previewVideoBar) previewVideoBar->SetActive(true);
    // playPreviewItem turned the editing block off for each item. If the current shot is a
    // narration, it is turned on again here.
    if (m_curFrame && m_curFrame->m_IsSpeakAside)
        if (auto* editor = StoryboardEditorPort::current().editor()) editor->showDontEdit(true);
}

}  // namespace avm
