#pragma once
// A slider: a float value kept inside [minValue, maxValue]. Setting the value, or moving a bound so that the
// stored value is clamped, runs onValueChanged at once, and only when the stored value changes. No
// whole-number snapping.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventList.h"

namespace engine {

class Slider : public Behaviour {
public:
    EventList<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void SetValueWithoutNotify(float value) { set(value, false); }
    float minValue() const { return minValue_; }
    void setMinValue(float min);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float max);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    float clamp(float v) const;
    void set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool interactable_ = true;
};

}  // namespace engine
