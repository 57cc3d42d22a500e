/*
 * Plays a timed set of morph commands on the model of its own object. Setup finds that model, and
 * PlayMorph starts the clock. From then on step, run by Update, hands due commands to _helper
 * until the time is up.
 */
#include "avatar/morph/MorphEditor.h"

#include "avatar/morph/MmdMorphModel.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace avm {

void MorphEditor::Setup() {
    if (!_model) {
        if (auto model = gameObject().GetComponent<engine::MmdModel>()) _model = std::make_shared<MmdMorphModel>(model);
    }
    if (_model) _model->Initialize();
    _helper.Init();
}

void MorphEditor::Update() { step(engine::Time::deltaTime()); }

void MorphEditor::PlayMorph() {
    if (_playtime != 0) {
        engine::Log::info("同一时间只能播放一个表情!!!");
        return;
    }
    if (!_morphinfo) {
        clearPlay();
        return;
    }
    // A copy, because step erases commands as it hands them over and _morphinfo must stay whole
    // for another play.
    playmoprh.emplace(*_morphinfo);
    if (playmoprh->morphname.empty()) {
        engine::Log::info("没有名字!!!");
        return;
    }
    _curname = playmoprh->morphname;
    _playtime = playmoprh->time;
    _curtime = 0;
    engine::Log::info("开始播放!!!");
}

void MorphEditor::clearPlay() {
    playmoprh.reset();
    _curname.clear();
    _playtime = 0;
    _curtime = 0;
}

void MorphEditor::step(float deltaTime) {
    if (!_curname.empty() && playmoprh) {
        _curtime += deltaTime;
        auto& steps = playmoprh->cmds;
        // Runs backwards so that an erase does not shift the entries still to visit. With starts
        // 0.1 and 0.2 and a first step of 0.5, both go out in one frame, the last listed first.
        for (size_t j = steps.size(); j-- > 0;) {
            if (steps[j].startTime > _curtime) continue;
            _helper.addMorph(steps[j].morphName.value_or(""), std::make_shared<PlayMorphCmd>(steps[j], _model.get()));
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(j));
        }
        if (_curtime >= _playtime) {
            clearPlay();
            engine::Log::info("播放完毕");
        }
    }
    _helper._UpdateMorph(deltaTime);
}

}  // namespace avm
