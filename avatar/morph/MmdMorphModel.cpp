/*
 * Adapts an MMD model and its morphs to the MorphModel and MorphHandle interfaces, turning a model
 * that is gone or a morph that is not found into a null or a no-op.
 */
#include "avatar/morph/MmdMorphModel.h"

#include "engine/mmd/MmdMorph.h"

namespace avm {

namespace {

// Shares ownership of the morph and uses it unchecked, so it must be built with a non-null one;
// GetMorph sees to that.
class MmdMorphHandle : public MorphHandle {
public:
    explicit MmdMorphHandle(std::shared_ptr<engine::MmdMorph> morph) : morph_(std::move(morph)) {}
    float weight() const override { return morph_->weight(); }
    void setWeight(float weight) override { morph_->setWeight(weight); }
    float weight2() const override { return morph_->weight2(); }
    void setWeight2(float weight) override { morph_->setWeight2(weight); }

private:
    std::shared_ptr<engine::MmdMorph> morph_;
};

}  // namespace

void MmdMorphModel::Initialize() {
    if (auto* model = model_.tryGet()) model->Initialize();
}

std::shared_ptr<MorphHandle> MmdMorphModel::GetMorph(const std::string& name) {
    auto* model = model_.tryGet();
    if (!model) return nullptr;
    auto morph = model->GetMorph(name);
    return morph ? std::make_shared<MmdMorphHandle>(std::move(morph)) : nullptr;
}

}  // namespace avm
