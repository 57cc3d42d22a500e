#pragma once
// Authoring component: tries one expression on a model. One at a time; it neither zeroes weights at a step's
// start nor reports conflicts.
#include <memory>
#include <optional>
#include <string>

#include "avatar/morph/MorphModel.h"
#include "avatar/morph/MorphRecords.h"
#include "avatar/morph/TavioMorphHelper.h"
#include "engine/core/Behaviour.h"

namespace avm {

class MorphEditor : public engine::Behaviour {
public:
    void Start() override { Setup(); }
    void Update() override;

    void Setup();
    // Otherwise Setup binds the MMD model on the same object.
    void setModel(std::shared_ptr<MorphModel> model) { _model = std::move(model); }

    void PlayMorph();
    void clearPlay();
    void step(float deltaTime);

    std::optional<PlayMorphInfo> _morphinfo;   // the expression to try
    const std::string& currentName() const { return _curname; }

private:
    std::optional<PlayMorphInfo> playmoprh;
    std::string _curname;
    float _playtime = 0;
    float _curtime = 0;
    std::shared_ptr<MorphModel> _model;
    TavioMorphHelper _helper;
};

}  // namespace avm
