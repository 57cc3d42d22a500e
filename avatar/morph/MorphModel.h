#pragma once
// What the expression players need of an MMD-format model: an initialisation call and its morphs by name,
// each with a morph weight and a secondary weight (0 to 1).
#include <memory>
#include <string>

namespace avm {

class MorphHandle {
public:
    virtual ~MorphHandle() = default;
    virtual float weight() const = 0;
    virtual void setWeight(float weight) = 0;
    virtual float weight2() const = 0;
    virtual void setWeight2(float weight) = 0;
};

class MorphModel {
public:
    virtual ~MorphModel() = default;
    virtual void Initialize() = 0;
    // None when the model has no morph of that name.
    virtual std::shared_ptr<MorphHandle> GetMorph(const std::string& name) = 0;
};

}  // namespace avm
