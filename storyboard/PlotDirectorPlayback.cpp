// Playback from the late step: wait for the assets, start each shot, advance its clock until the shot counts as
// finished, then the next shot; the storyboard ends back on shot 0.
#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "foundation/common/JsonTool.h"
#include "foundation/messages/MessageRecords.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "storyboard/CameraController.h"
#include "storyboard/Effect.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm {

// m_frame and m_curFrame change together here, so the index never names one shot while the pointer
// holds another. Without a plot the pointer is null, which StartFrame and RunFrame test before
// they use it.
void PlotDirector::setCurrentFrame(int index) {
    m_frame = index;
    m_curFrame = m_curPlot ? m_curPlot->getFrame(index) : nullptr;
}

bool PlotDirector::PlayCurPlot(const CmdU2MSetPlayCurPlot* cmd) { return PlayCurPlot(requireRecord(cmd).frame); }

// All the refusals come before InitScene, so a rejected call changes nothing. With three shots,
// frames 0 to 2 are accepted and -1 or 3 are not, and a running playback has to end before another
// can start. The shot is only selected here; LateUpdate starts it once loading is over and
// m_playReadying is seen.
bool PlotDirector::PlayCurPlot(int frame) {
    if (frame < 0 || m_playing || !m_curPlot || frame >= m_curPlot->getFrameSize()) return false;
    InitScene();
    m_playing = true;
    m_playReadying = true;
    setCurrentFrame(frame);
    return true;
}

// The running check comes first because the plot is replaced below, and playback reads its shots
// through m_curFrame. Text that gives no plot leaves the current one in place.
void PlotDirector::PlayPlotJson(const std::string& plotjson) {
    if (m_playing) return;
    auto plot = readPlot(plotjson);
    if (!plot) return;
    m_curPlot = std::move(*plot);
    m_frame = 0;
    PlayCurPlot(0);
}

// An export cannot be stopped this way: while m_cameraInputing is set the call does nothing, and
// the recording runs on to the last shot.
void PlotDirector::stopPlayAction() {
    if (m_playing && !m_cameraInputing) {
        m_playing = false;
        StopScene();
    }
}

// Runs when the walk tween of startWalk completes. Switching the animator off keeps the actor from
// walking on the spot after it has arrived.
void PlotDirector::DoneAction(Role& p) {
    if (p.m_animator) p.m_animator->setEnabled(false);
    if (actionInfo) actionInfo->setText("动作回调完成\n");
}

// Each call takes one stage: wait for loading, start the first shot, or advance the running shot.
// The returns between the stages keep the shot clock from advancing in the same call that loads or
// starts a shot.
void PlotDirector::LateUpdate() {
    if (!m_playing) return;
    if (m_loading) {
        // The storyboard's music starts once, in the call where waitLoading reports the end,
        // because its clip can only be looked up in m_audios after loading. It plays across the
        // shots, apart from the sound each shot has of its own.
        if (waitLoading() && m_curPlot && !m_curPlot->m_music.empty() && m_plotTranck) {
            if (auto it = m_audios.find(m_curPlot->m_music); it != m_audios.end() && it->second.audio) {
                m_plotTranck->setClip(it->second.audio);
                m_plotTranck->loop = m_curPlot->m_musicLoop;
                m_plotTranck->Play();
            }
        }
        return;
    }
    if (m_playReadying) {
        engine::Log::info("进入PlayReadying");
        // The export is started ahead of StartFrame so that the beginning of the first shot falls
        // inside it.
        if (m_cameraInputing) StartExportVideo();
        StartFrame();
        m_playReadying = false;
        return;
    }
    if (!RunFrame(engine::Time::deltaTime())) return;
    setCurrentFrame(m_frame + 1);
    // Stepping past the last shot leaves m_curFrame null, and that is what ends the storyboard
    // below.
    if (m_curFrame) {
        StartFrame();
        // m_frame counts from 0 and the tip from 1, so index 1 of three shots is shown as 2 of 3.
        if (m_cameraInputing)
            setExportTips("正在生成第 " + std::to_string(m_frame + 1) + " 段动画(共" +
                          std::to_string(m_curPlot->getFrameSize()) + "段)\n请勿离开");
        return;
    }
    engine::Log::info("播放完成");
    if (preview) {
        PreviewChild();
        return;
    }
    if (m_cameraInputing) StartCoroutine(StopExportVideo(), "StopExportVideo");
    if (m_plotTranck) m_plotTranck->Stop();
    m_playing = false;
    setCurrentFrame(0);
}

// Moves the actor to centerPos or lets its clip move it. Only the m_isMove value 10 asks for a
// walk; other values, and text that is not a number, leave the movement to root motion.
void PlotDirector::startWalk(Role& role, const RoleInfo& entry) {
    if (!role.m_model) return;
    auto& t = role.m_model->transform();
    auto& tweens = gameObject().engine().service<engine::TweenManager>();
    // A walk left over from an earlier shot would otherwise go on pulling the same transform
    // towards its old target.
    tweens.KillTarget(&t);
    auto animator = role.m_animator;
    if (engine::text::tryParseInt32(RoleInfo::text(entry.m_isMove)).value_or(0) != 10) {
        if (animator) animator->setApplyRootMotion(true);
        return;
    }
    // Despite its name, m_moveTime is used as a speed: the tween lasts distance divided by this
    // value, so 6 units at 2 take 3 seconds. Zero has to be refused because of that division.
    auto speed = engine::text::tryParseFloat(RoleInfo::text(entry.m_moveTime));
    if (!speed || *speed <= 0) {
        // A walk needs a positive speed; without one the actor stays where it stands.
        engine::Log::warning("walk of \"" + role.m_name + "\": moveTime \"" + RoleInfo::text(entry.m_moveTime) +
                             "\" is not a positive number");
        if (animator) animator->setApplyRootMotion(true);
        return;
    }
    // With root motion on, the clip's own displacement would be added to that of the tween.
    if (animator) animator->setApplyRootMotion(false);
    oldPos = t.position();
    // The tween ends long after this call has returned, so the callback holds handles instead of
    // the reference parameter and tests both before using them.
    engine::Ref<PlotDirector> self(*this);
    engine::Ref<Role> walker(role);
    engine::Move(tweens, t, centerPos, engine::Vector3::Distance(t.position(), centerPos) / *speed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, walker] {
            if (self && walker) self->DoneAction(*walker);
        });
}

// Sets up what RunFrame then waits for: clips, sounds, effects and the clock, which restarts at
// zero because all of a shot's times are measured from its start.
void PlotDirector::StartFrame() {
    if (!m_curFrame) return;
    readyScene();
    m_runTime = 0;
    for (const auto& entry : m_curFrame->m_roles) {
        cameraFor(entry);
        auto role = roleOf(entry.name());
        auto anim = m_anims.find(entry.action());
        if (!entry.action().empty() && anim != m_anims.end() && anim->second.clip) {
            if (!role) continue;
            role->Play(anim->second.clip, RoleInfo::text(entry.m_isLoop));
            if (!RoleInfo::text(entry.m_morph).empty()) role->playMorph(*entry.m_morph, entry.m_morphspeed);
            // Read again for each actor before startWalk, which takes centerPos as the target of
            // the walk.
            if (center) centerPos = center->transform().position();
            startWalk(*role, entry);
            auto sound = m_audios.find(actionSound(entry.action()));
            if (sound != m_audios.end() && sound->second.audio) role->PlayAudio(sound->second.audio);
        } else if (role) {
            // An actor whose entry has no loaded clip stands in the Apose clip without its prop,
            // so nothing from the previous shot stays on it.
            role->Play(engine::Resources::Load<engine::AnimationClip>("anim/Apose"), "20");
            role->RemoveProp();
            if (auto camera = rig()) camera->InitCameraTra();
        }
    }
    for (const auto& entry : m_curFrame->m_effects) {
        auto it = m_effects.find(RoleInfo::text(entry.m_name));
        if (it == m_effects.end() || !it->second) continue;
        it->second->setDurtionLoop(entry.m_durtion, entry.m_loop);
        it->second->Play();
    }
    if (!m_frameTranck) return;
    auto audio = m_audios.find(m_curFrame->m_audio);
    if (!m_curFrame->m_audio.empty() && audio != m_audios.end() && audio->second.audio) {
        m_frameTranck->setClip(audio->second.audio);
        m_frameTranck->loop = m_curFrame->m_audioLoop;
        engine::Log::info("当前播放" + m_curFrame->m_audio + "\n当前名称:" + audio->second.audio->name());
        m_frameTranck->Play();
    } else {
        // RunFrame waits for the clip of this source, so a clip left from the previous shot would
        // hold up a shot that has no sound.
        m_frameTranck->setClip({});
        m_frameTranck->loop = false;
    }
}

// Types the line out, one unit per 0.15 s after a start of 0.1 s, and returns true while typing
// goes on. With 4 units, 0.6 s gives n = 3 and shows three of them; 0.9 s gives n = 5, so the full
// text is set and the result is false.
bool PlotDirector::setLinesData(const std::string& text, float runTime) {
    const int n = static_cast<int>((runTime - 0.1f) / 0.15f);
    if (n >= 1 && linesObj) linesObj->SetActive(true);
    if (textUnits(text) < n) {
        if (m_lines && m_lines->text() != text) m_lines->setText(text);
        return false;
    }
    if (m_lines) m_lines->setText(firstTextUnits(text, n));
    return true;
}

// Advances the shot clock and returns true once the shot is finished. The checks run in order, and
// the first one still waiting returns false, so later ones count only when lines and sounds are
// over.
bool PlotDirector::RunFrame(float dt) {
    m_runTime += dt;
    if (!m_curFrame) return true;
    const PlotFrame& frame = *m_curFrame;
    if (frame.m_IsSpeakAside) {
        const int n = static_cast<int>((m_runTime - 0.1f) / 0.1f);
        if (n < 1) return false;
        const int length = textUnits(frame.m_speakAside);
        if (n <= length) {
            if (m_curSpeakAside) m_curSpeakAside->setText(firstTextUnits(frame.m_speakAside, n));
            return false;
        }
        if (m_curSpeakAside) m_curSpeakAside->setText(frame.m_speakAside);
        // An aside stays 1.5 s beyond its typing time and at least 2.5 s in all: 20 units end at
        // 3.5 s, while 5 units would end at 2.0 s and are held until 2.5 s.
        return m_runTime - 0.1f * length >= 1.5f && m_runTime >= 2.5f;
    }
    // Lines make the actor who says them speak (not whichever actor was found first).
    for (const auto& entry : frame.m_roles) {
        if (linesObj) linesObj->SetActive(false);
        if (!entry.subtitles().empty() && setLinesData(entry.subtitles(), m_runTime)) {
            if (auto role = roleOf(entry.name())) role->StartSpeaking();
            m_speakingActor = entry.name();
            return false;
        }
    }
    auto speaker = [&]() {
        // The last actor who had a line is taken as the speaker; if there has been none, the first
        // role of the shot is.
        if (!m_speakingActor.empty()) return roleOf(m_speakingActor);
        return frame.m_roles.empty() ? engine::Ref<Role>{} : roleOf(frame.m_roles.front().name());
    };
    // The shot's sound, then the recorded voice: the actor speaks until 0.6 s before its end, and the shot
    // lasts until 1 s after it.
    auto* editor = StoryboardEditorPort::current().editor();
    auto voice = editor ? editor->recordedVoice() : engine::Ref<engine::AudioSource>{};
    for (const auto& source : {m_frameTranck, voice}) {
        auto clip = source ? source->clip() : engine::Ref<engine::AudioClip>{};
        if (!clip) continue;
        const float length = clip->length();
        if (m_runTime < length - 0.6f) {
            if (auto role = speaker()) role->StartSpeaking();
        }
        // For a clip of 4 s the actor speaks until 3.4 s and the shot is held until 5 s.
        if (m_runTime < length + 1.0f) return false;
    }
    if (auto role = speaker()) role->EndSpeaking();
    for (const auto& entry : frame.m_roles) {
        const int c = textUnits(entry.subtitles());
        // Leaves time to read the finished line: 10 units hold the shot until 2.5 s.
        if (c > 0 && m_runTime < 0.15f * c + 1.0f) return false;
    }
    for (const auto& entry : frame.m_effects) {
        auto it = m_effects.find(RoleInfo::text(entry.m_name));
        // A looping effect never ends by itself, so only effects that do not loop can hold the
        // shot.
        if (it != m_effects.end() && it->second && it->second->Playing() && !entry.m_loop)
            return false;
    }
    for (const auto& entry : frame.m_roles) {
        auto role = roleOf(entry.name());
        if (!role) continue;
        // Upper limit for an action, 5 s for a looping clip and 8 s for others. It ends the shot
        // at once, without asking the remaining roles.
        if (role->IsLoop() ? m_runTime > 5.0f : m_runTime > 8.0f) return true;
        // A positive m_frameTime cuts the wait for the clip short; zero or less lets the clip play
        // out, up to the limit above.
        if (role->Playing() && (frame.m_frameTime <= 0 || m_runTime < frame.m_frameTime)) return false;
        if (role->AudioPlaying() || role->PlayMorphing()) return false;
    }
    return m_runTime >= 2.5f;
}

// The plot is already JSON text, so it goes in as RawJson instead of being quoted as a string
// value. Without a plot the result is the plain word ERROR, which is not JSON.
std::string PlotDirector::GetPlayJson() const {
    if (!m_curPlot) return "ERROR";
    ToAppData data;
    data.id = 1002;
    data.data = engine::json::RawJson{m_curPlot->ToJosn()};
    return JsonTool::Serialize(data);
}

}  // namespace avm
