#pragma once
// Plays the configured expressions ("config/MorphJson") on an MMD-format model of physical version 1. Several
// expressions may be active at once; at most one running command per morph name: a step that would collide
// waits (logged every frame) until the earlier command has finished.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/morph/MorphModel.h"
#include "avatar/morph/PlayMorphCmd.h"
#include "avatar/morph/TavioMorphHelper.h"
#include "engine/core/Behaviour.h"

namespace avm {

class TavioMorphPlayer : public engine::Behaviour {
public:
    void Start() override { Setup(); }
    void Update() override;

    // Binds the model, initialises it when present, and initialises the driver. May run twice (the actor that
    // adds the component runs it at once).
    void Setup();
    // The model the player drives; set before Setup, otherwise Setup binds the MMD model on the same object.
    void setModel(std::shared_ptr<MorphModel> model) { _model = std::move(model); }

    void PlayMorph(const std::string& name);
    bool isAnimating() const { return !_morphList.empty(); }
    bool hasMorph(const std::string& name) const { return getMorphByname(name) != nullptr; }
    PlayMorphInfo* getMorphByname(const std::string& name) const;
    // The end rule; also moves finished commands of the expression aside.
    bool morphIsAnimating(PlayMorphInfo* info);
    bool morphIsAnimating(const std::string& morphName) { return morphIsAnimating(getMorphByname(morphName)); }
    void resetAll();
    void clearMorph(const std::string& name);

    // One frame step (Update runs it with the frame time).
    void step(float deltaTime);
    const TavioMorphHelper& helper() const { return _helper; }

private:
    using Cmd = std::shared_ptr<PlayMorphCmd>;
    void clearPlay(PlayMorphInfo& info);
    void startDueSteps(PlayMorphInfo& info);

    std::vector<std::unique_ptr<PlayMorphInfo>> _morphList;
    std::map<std::string, Cmd> playcmds;
    std::map<std::string, std::vector<std::string>> morphcmds;
    std::map<std::string, std::vector<Cmd>> cachecmds;
    std::shared_ptr<MorphModel> _model;
    TavioMorphHelper _helper;
};

}  // namespace avm
