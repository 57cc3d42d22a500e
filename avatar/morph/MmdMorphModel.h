#pragma once
// The MMD-format model runtime's component seen as the players' MorphModel.
#include <memory>
#include <string>

#include "avatar/morph/MorphModel.h"
#include "engine/core/Ref.h"
#include "engine/mmd/MmdModel.h"

namespace avm {

class MmdMorphModel : public MorphModel {
public:
    explicit MmdMorphModel(engine::Ref<engine::MmdModel> model) : model_(std::move(model)) {}
    void Initialize() override;
    std::shared_ptr<MorphHandle> GetMorph(const std::string& name) override;

private:
    engine::Ref<engine::MmdModel> model_;
};

}  // namespace avm
