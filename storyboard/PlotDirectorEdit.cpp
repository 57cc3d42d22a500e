// Edit commands of the host and the storyboard editor: each changes the current storyboard or shot and asks the
// scene assembly for what the change needs. Commands that need a storyboard or a shot refuse without one.
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/text/FloatText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/CameraController.h"
#include "storyboard/GifPlayer.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/Role.h"

namespace avm {

// Replaces the whole storyboard, then adds one shot so there is something to select.
// setCurrentFrame has to follow, because the current-shot pointer still refers to the storyboard
// just replaced.
bool PlotDirector::CreatePlot(const CmdU2MCreatePlot*) {
    m_curPlot = Plot{};
    m_curPlot->AddPlotFrame();
    setCurrentFrame(0);
    readyScene();
    return true;
}

// The data is parsed into a local first, so input that cannot be read leaves the current
// storyboard and scene as they were.
bool PlotDirector::CreatePlotJson(const CmdU2MCreatePlotJson* cmd) {
    auto plot = readPlot(requireRecord(cmd).data);
    if (!plot) return false;
    m_curPlot = std::move(*plot);
    setCurrentFrame(0);
    readyScene();
    return true;
}

// The running scene is stopped before the list changes. With three shots the new one makes four,
// and index 3 becomes current.
bool PlotDirector::AddPlotFrame(const CmdU2MAddPlotFrame*) {
    if (!m_curPlot) return false;
    StopScene();
    m_curPlot->AddPlotFrame();
    // The new last shot is current, and the index names it.
    setCurrentFrame(m_curPlot->getFrameSize() - 1);
    readyScene();
    return true;
}

// Keeps m_frame on the right shot while the list shrinks. With shot 2 current out of four,
// deleting 2 selects 1 and rebuilds the scene; deleting 0 leaves the same shot current, now as
// index 1; deleting 3 keeps index 2. An id outside the list is refused before anything changes.
bool PlotDirector::DeletePlotFrame(const CmdU2MDeletePlotFrame* cmd) {
    const int id = requireRecord(cmd).frameId;
    if (!m_curPlot || id < 0 || id >= m_curPlot->getFrameSize()) return false;
    m_curPlot->RemovePlotFrame(id);
    if (id == m_frame) {
        if (m_curPlot->getFrameSize() == 0) {
            setCurrentFrame(0);
            // No shot is left to build from, so the scene is emptied rather than prepared.
            ClearScene();
        } else {
            // The shot before the deleted one (the first shot when shot 0 went).
            setCurrentFrame(std::max(0, m_frame - 1));
            readyScene();
        }
    } else if (id < m_frame) {
        // The same shot stays on screen under an index one lower, so the scene need not be
        // rebuilt.
        setCurrentFrame(m_frame - 1);
    } else {
        setCurrentFrame(m_frame);  // the list moved: refresh the pointer
    }
    return false;
}

// Both ids must name existing shots before the list is touched. Whatever shot was current before,
// nowId is current afterwards.
bool PlotDirector::SetPlotFramePosition(const CmdU2MSetPlotFramePosition* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curPlot || !m_curPlot->getFrame(c.preId) || !m_curPlot->getFrame(c.nowId)) return false;
    m_curPlot->SetPlotFramePosition(c.preId, c.nowId);
    setCurrentFrame(c.nowId);
    readyScene();
    return true;
}

bool PlotDirector::SetCurFrameModel(const CmdU2MSetCurFrameModel* cmd) {
    // Taken as a copy, because the defaults below are written into it.
    auto c = requireRecord(cmd);
    if (!m_curFrame) return false;
    // An empty or "0" lineNo becomes "1". An empty birthPoint becomes "2", while a birthPoint of
    // "0" is kept as sent.
    if (c.lineNo.empty() || c.lineNo == "0") c.lineNo = "1";
    if (c.birthPoint.empty()) c.birthPoint = "2";
    // A name is added to the shot once. For a name already there the stored entry is left alone,
    // yet CreateActor below still runs with the values of this command.
    if (!m_curFrame->HasRoleName(c.name))
        m_curFrame->AddActor(c.name, c.model, c.birthPoint, c.lineNo, c.physicalVersion, c.scale);
    if (m_curPlot) m_curPlot->m_actors.emplace(c.name, c.model);
    if (actionInfo)
        actionInfo->setText(actionInfo->text() + "\n" + "资源名称:" + c.model + "\n缩放:" + c.scale + "\n名称:" + c.name +
                            "\n小出生点:" + c.birthPoint + "\n大出生点:" + c.lineNo + "\n");
    CreateActor(c.name, c.model, c.scale, c.physicalVersion, true);
    return true;
}

// Changes only the stored shot and looks the name up there; setCurFrameActorSubtitles instead goes
// by the roles in m_roles and rebuilds the scene.
bool PlotDirector::SetCurFrameModelSubtitles(const CmdU2MSetActorSubtitles* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    if (!m_curFrame->HasRoleName(c.name)) return false;
    m_curFrame->SetActorSubtitles(c.name, c.subtitles);
    return true;
}

// Stores the action in the shot, then shows it by one of two routes. An action with props whose
// clip is not yet in m_propanims waits for the pool and starts animation and sound from the
// callback; everything else starts both before returning.
bool PlotDirector::SetCurFrameModelAction(const CmdU2MSetCurFrameModelAction* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame || !m_curFrame->HasRoleName(c.name)) return false;
    if (actionInfo)
        actionInfo->setText("动作:" + c.action + "\n时长:" + c.moveTime + "\n循环:" + c.isLoop + "\n位移:" + c.isMove +
                            "\n角色名称:" + c.name + "\n小出生点:" + c.birthPoint + "\n大出生点:" + c.lineNo + "\n");
    m_curFrame->SetAction(c.name, c.action, c.moveTime, c.isLoop, c.isMove, c.lineNo, c.birthPoint, c.cameraPos,
                          c.cameraRot, c.fancyCamera, c.isSupportProps, c.actionIsDelay);
    // A copy, since the load may finish after the shot or its actors have changed and a pointer
    // into the shot could be stale. The check above guarantees that the actor exists here.
    const RoleInfo entry = *m_curFrame->actor(c.name);
    const std::string name = c.name;
    engine::Ref<PlotDirector> self(*this);
    // Name and action are captured by value, because the command may be gone when the sound
    // arrives. The director is tested again at each stage, and a sound that failed to load is not
    // played.
    auto loadSound = [self, name, action = c.action] {
        if (self)
            self->CreateAudio(actionSound(action), false, [self, name](const AudioInfo& info) {
                if (self && info.audio) self->playRoleAudio(name, info);
            });
    };
    if (c.isSupportProps == 2) {
        auto stored = m_propanims.find(c.action);
        auto pool = Singleton<PoolManger>::Instance();
        // An entry with a null clip counts as absent, so a load that brought nothing is tried
        // again by the next command.
        if ((stored == m_propanims.end() || !stored->second.clip) && pool) {
            // The action is shown once its prop clip is here.
            pool->LoadPropAnim(c.action, [self, entry, loadSound](const std::string& bd, engine::Ref<engine::AnimationClip> clip) {
                if (!self) return;
                // The result is kept under the action name, so a later command with this action
                // finds the clip and skips the pool.
                self->m_propanims[entry.action()] = {bd, clip};
                self->CreateAnim(entry, true);
                loadSound();
            });
            // This route returns early because its callback already runs loadSound; falling
            // through would request the sound a second time.
            lastparamaction = c.action;
            return true;
        }
        // The flag is true only when the previous action command named the same action. That is
        // why lastparamaction is updated after this comparison and not before it.
        CreateAnim(entry, lastparamaction == c.action);
    } else {
        CreateAnim(entry, true);
    }
    loadSound();
    lastparamaction = c.action;
    return true;
}

bool PlotDirector::SetCurFrameLimitTime(const CmdU2MSetCurFrameLimitTime* cmd) {
    if (!m_curFrame) return false;
    m_curFrame->m_frameTime = requireRecord(cmd).limittime;
    return true;
}

bool PlotDirector::DeleteCurFrameModel(const CmdU2MDeleteCurFrameModel* cmd) {
    if (!m_curFrame) return false;
    m_curFrame->RemoveActor(requireRecord(cmd).name);
    readyScene();
    return true;
}

bool PlotDirector::SetSpeakAsideMode(const CmdU2MSetSpeakAsideMode* cmd) {
    if (!m_curFrame) return false;
    m_curFrame->SetSpeakAsideMode(requireRecord(cmd).b);
    readyScene();
    return true;
}

// The label text is written after readyScene, to whichever label m_curSpeakAside refers to once
// the scene has been prepared.
bool PlotDirector::SetSpeakAside(const CmdU2MSetSpeakAside* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    m_curFrame->SetSpeakAside(c.speakAside, c.badCount);
    readyScene();
    if (m_curSpeakAside) m_curSpeakAside->setText(c.speakAside);
    return true;
}

bool PlotDirector::SetPlotMusic(const CmdU2MSetPlotMusic* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curPlot) return false;
    m_curPlot->m_music = c.music;
    m_curPlot->m_musicLoop = c.loop;
    CreateAudio(c.music, false);
    return true;
}

bool PlotDirector::SetPlotFrameMusic(const CmdU2MSetPlotFrameMusic* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    m_curFrame->SetAudio(c.music, c.loop);
    CreateAudio(c.music, false);
    return true;
}

// Stores the music without requesting the audio, unlike SetPlotFrameMusic, which does both.
bool PlotDirector::SetPlotFrameMusicCur(const CmdU2MSetPlotFrameCurMusic* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    m_curFrame->SetAudio(c.music, c.loop);
    return true;
}

bool PlotDirector::SetPlotFrameBackground(const CmdU2MSetPlotFrameBackground* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    m_curFrame->SetBackground(c.background);
    CreateSprite(c.background, true);
    return true;
}

// A plain colour has no picture to request, so the scene is rebuilt directly instead of going
// through CreateSprite.
bool PlotDirector::SetPlotFrameBackgroundWithPure(const CmdU2MSetPlotFrameBackgroundWithPure* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    m_curFrame->SetBackgroundPure(c.r, c.g, c.b);
    readyScene();
    return true;
}

// As with actors, an effect name already in the shot keeps its stored duration and loop setting,
// while CreateEffect is called in either case.
bool PlotDirector::SetCurFrameEffect(const CmdU2MSetCurFrameEffect* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return false;
    if (!m_curFrame->HasEffectName(c.name)) m_curFrame->AddEffect(c.name, c.effect, c.durtion, c.loop);
    CreateEffect(c.name, c.effect, true);
    return true;
}

bool PlotDirector::DeleteCurFrameEffect(const CmdU2MDeleteCurFrameEffect* cmd) {
    if (!m_curFrame) return false;
    m_curFrame->RemoveEffect(requireRecord(cmd).name);
    return true;
}

// Records the item in the shot first, then asks the pool for its model, so the entry is kept even
// when no pool is there. An actor without a live role is passed over, and the command still counts
// as handled.
bool PlotDirector::SetCurFrameActorItem(const CmdU2MModelNode* cmd) {
    // A copy, because the load callback uses the command's fields after this method has returned.
    const auto c = requireRecord(cmd);
    if (!m_curFrame || !m_roles.count(c.actor)) return true;
    m_curFrame->SetActorItem(c.actor, c.modelNode, c.itemName, c.itemNode);
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return true;
    engine::Ref<PlotDirector> self(*this);
    pool->LoadModel(c.itemName, [self, c](const std::string& bd, engine::Ref<engine::ObjectTemplate> tpl) {
        if (!self || !tpl) return;
        // The role is looked up again by name, since it may have been removed or replaced while
        // the model was loading.
        auto role = self->roleOf(c.actor);
        if (!role) return;
        auto instance = engine::Instantiate(tpl->root());
        role->addItem(c.itemName, bd, engine::Ref<engine::Transform>(&instance->transform()));
        self->readyScene();
    });
    return true;
}

bool PlotDirector::setCurFrameActorSubtitles(const CmdU2MSubtitles* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame || !m_roles.count(c.actor)) return true;
    m_curFrame->setSubtitles(c.actor, c.subtitles, c.badCount);
    readyScene();
    return true;
}

bool PlotDirector::setCurFrameActorMorph(const CmdU2MMorph* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame || !m_roles.count(c.actor)) return true;
    m_curFrame->setMorph(c.actor, c.morph, c.speed);
    return true;
}

// Refuses when nothing is playing, and also while m_cameraInputing is set, in which case playback
// goes on untouched.
bool PlotDirector::setStopPlay(const CmdU2MStopPlay*) {
    if (!m_playing || m_cameraInputing) return false;
    m_playing = false;
    StopScene();
    return true;
}

bool PlotDirector::SetClearScene(const CmdU2MClearScene*) {
    ClearScene();
    return true;
}

bool PlotDirector::SetPhotoSticker(const CmdU2MPhotoSticker* cmd) {
    const auto& c = requireRecord(cmd);
    auto role = roleOf(c.actor);
    if (!m_curFrame || !role) return false;
    m_curFrame->setActorPhoto(c.actor, c.sticker);
    // The sticker is made before the picture is asked for, so a picture already loaded shows at once.
    photoStickerFor(c.actor, *role);
    CreateSprite(c.sticker, true);
    return false;
}

// Refuses an empty sticker name, a check SetPhotoSticker does not make. The shot gets the new name
// before clearunuseGif runs, so the cleanup works on the updated shot.
bool PlotDirector::SetPhotoGifSticker(const CmdU2MPhotoGifSticker* cmd) {
    const auto& c = requireRecord(cmd);
    auto role = roleOf(c.actor);
    if (!m_curFrame || c.sticker.empty() || !role) return false;
    m_curFrame->setActorGifPhoto(c.actor, c.sticker);
    clearunuseGif();
    // The sticker object's name carries a prefix but the map key is the bare actor: for actor "a1"
    // the player is "Sticker_gif_a1", stored under "a1". It is registered before CreateGif, so it
    // is in place when the frames arrive.
    if (auto player = gifStickerFor("Sticker_gif_" + c.actor, *role)) m_gifPlayers[c.actor] = player;
    CreateGif(c.sticker, true);
    return false;
}

// The name is stored before loading and cleanup, so both run against the new foreground. Without a
// current shot the command is accepted and does nothing.
bool PlotDirector::setCurFrameGifForeground(const CmdU2MGifForeground* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return true;
    m_curFrame->m_forgif = c.gifname;
    CreateGif(c.gifname, c.play);
    clearunuseGif();
    return true;
}

// Same order as for the foreground, but the name goes to m_backgif, so one shot can hold both at
// once.
bool PlotDirector::setCurFrameGifBackground(const CmdU2MGifBackground* cmd) {
    const auto& c = requireRecord(cmd);
    if (!m_curFrame) return true;
    m_curFrame->m_backgif = c.gifname;
    CreateGif(c.gifname, c.play);
    clearunuseGif();
    return true;
}

}  // namespace avm
