/*
 * Plays named expressions as copies of their definitions, advancing each clock and starting the
 * steps whose time has come. A started step becomes a command shared by the driver, which moves
 * the weights, and by playcmds, which keeps other steps off that morph. Finished commands move to
 * cachecmds under the expression's name, so that their weights can still be zeroed later. A frame
 * handles the expressions first and the commands after them, so a command that finishes is noticed
 * in the next frame.
 */
#include "avatar/morph/TavioMorphPlayer.h"

#include "avatar/morph/MmdMorphModel.h"
#include "avatar/morph/TavioMorphManager.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "foundation/common/Singleton.h"

namespace avm {

void TavioMorphPlayer::Setup() {
    if (!_model) {
        if (auto model = gameObject().GetComponent<engine::MmdModel>()) _model = std::make_shared<MmdMorphModel>(model);
    }
    if (_model) _model->Initialize();
    _helper.Init();
}

void TavioMorphPlayer::Update() { step(engine::Time::deltaTime()); }

void TavioMorphPlayer::PlayMorph(const std::string& name) {
    if (hasMorph(name)) {
        engine::Log::info("相同的表情不能同时播放:" + name);
        return;
    }
    auto manager = Singleton<TavioMorphManager>::Instance();
    const PlayMorphInfo* definition = manager ? manager->getMorph(name) : nullptr;
    if (!definition) return;
    // Held by pointer, so an address from getMorphByname survives growth of the list; it ends with
    // the expression's removal.
    _morphList.push_back(std::make_unique<PlayMorphInfo>(*definition));
}

PlayMorphInfo* TavioMorphPlayer::getMorphByname(const std::string& name) const {
    for (auto it = _morphList.rbegin(); it != _morphList.rend(); ++it) {
        if ((*it)->morphname == name) return it->get();
    }
    return nullptr;
}

void TavioMorphPlayer::step(float deltaTime) {
    // Backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t i = _morphList.size(); i-- > 0;) {
        PlayMorphInfo& info = *_morphList[i];
        info.curtime += deltaTime;
        // Steps start before the end check: an expression with time 0 is over in its first frame
        // of positive length, yet its due steps must still get going.
        startDueSteps(info);
        if (!morphIsAnimating(&info)) {
            clearPlay(info);
            _morphList.erase(_morphList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    _helper._UpdateMorph(deltaTime);
}

void TavioMorphPlayer::startDueSteps(PlayMorphInfo& info) {
    // Also backwards because of the erase; of two due steps on one morph, the later in the list
    // starts first.
    for (size_t j = info.cmds.size(); j-- > 0;) {
        const PlayMorphData& data = info.cmds[j];
        if (data.startTime > info.curtime) continue;
        const std::string morphName = data.morphName.value_or("");
        if (playcmds.contains(morphName)) {
            engine::Log::info("表情单元动作冲突  单元名字:" + morphName + "  所属表情:" + info.morphname);
            // The step stays in cmds and is tried again in the next frame.
            continue;
        }
        auto cmd = std::make_shared<PlayMorphCmd>(data, _model.get());
        // The movement begins at 0, whatever weights the morph had before.
        cmd->zeroWeights();
        _helper.addMorph(morphName, cmd);
        playcmds.emplace(morphName, std::move(cmd));
        morphcmds[info.morphname].push_back(morphName);
        // Erased last, because data refers to this very entry.
        info.cmds.erase(info.cmds.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

bool TavioMorphPlayer::morphIsAnimating(PlayMorphInfo* info) {
    if (!info) return false;
    auto started = morphcmds.find(info->morphname);
    if (started == morphcmds.end()) return false;
    bool running = false;
    for (const std::string& name : started->second) {
        auto it = playcmds.find(name);
        if (it == playcmds.end()) continue;
        if (it->second->_state == MPS_DONE) {
            cachecmds[info->morphname].push_back(it->second);
            playcmds.erase(it);
        } else {
            running = true;
        }
    }
    // With time 2 the expression lasts while its clock is at most 2, even if its commands finish
    // sooner; at 2.1 it is over.
    return info->curtime <= info->time && (running || info->time > 0);
}

void TavioMorphPlayer::clearPlay(PlayMorphInfo& info) {
    info.cmds.clear();
    // A timed expression takes its weights back to 0 at the end. One with time 0 leaves them in
    // place as a held pose and parks its commands in cachecmds, where clearMorph and resetAll find
    // them.
    const bool timed = info.time > 0;
    if (timed) {
        if (auto cached = cachecmds.find(info.morphname); cached != cachecmds.end()) {
            for (const Cmd& cmd : cached->second) cmd->zeroWeights();
            cachecmds.erase(cached);
        }
    }
    if (auto started = morphcmds.find(info.morphname); started != morphcmds.end()) {
        for (const std::string& name : started->second) {
            auto it = playcmds.find(name);
            if (it == playcmds.end()) continue;
            if (timed && it->second->_morph) {
                it->second->zeroWeights();
            } else {
                cachecmds[info.morphname].push_back(it->second);
            }
            playcmds.erase(it);
        }
        morphcmds.erase(started);
    }
}

void TavioMorphPlayer::resetAll() {
    // The driver is emptied too, otherwise a running command would move its weights again in the
    // next frame.
    _helper._clear();
    _morphList.clear();
    for (const auto& [name, cmd] : playcmds) cmd->zeroWeights();
    playcmds.clear();
    for (const auto& [name, cmds] : cachecmds) {
        for (const Cmd& cmd : cmds) cmd->zeroWeights();
    }
    cachecmds.clear();
    morphcmds.clear();
}

void TavioMorphPlayer::clearMorph(const std::string& name) {
    // Done before the search of the active list, since an expression with time 0 has left that
    // list but still has its commands here.
    if (auto cached = cachecmds.find(name); cached != cachecmds.end()) {
        for (auto it = cached->second.rbegin(); it != cached->second.rend(); ++it) (*it)->zeroWeights();
        cachecmds.erase(cached);
    }
    for (size_t i = _morphList.size(); i-- > 0;) {
        if (_morphList[i]->morphname != name) continue;
        if (auto started = morphcmds.find(name); started != morphcmds.end()) {
            for (const std::string& morph : started->second) {
                auto it = playcmds.find(morph);
                if (it == playcmds.end()) continue;
                it->second->zeroWeights();
                playcmds.erase(it);
            }
            morphcmds.erase(started);
        }
        _morphList.erase(_morphList.begin() + static_cast<std::ptrdiff_t>(i));
        // One match is enough: PlayMorph refuses a name that is already active.
        break;
    }
}

}  // namespace avm
