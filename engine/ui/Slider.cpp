/*
 * Keeps a number within two bounds and reports changes to listeners. The setters for the value,
 * the fraction and the bounds all end in set(), which clamps, compares, stores and then notifies;
 * loading and cloning write the members directly and so notify nobody.
 */
#include "engine/ui/Slider.h"
#include "engine/render/FieldJson.h"

namespace engine {

float Slider::clamp(float v) const {
    // Below the minimum wins over above the maximum when the bounds are crossed.
    if (v < minValue_) return minValue_;
    // With crossed bounds, minimum 5 and maximum 2, a value of 3 becomes 5 and a value of 6
    // becomes 2.
    if (v > maxValue_) return maxValue_;
    return v;
}

void Slider::set(float value, bool notify) {
    float clamped = clamp(value);
    // The clamped value is compared, so asking for 2 while already at a maximum of 1 raises no
    // event.
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setMinValue(float min) {
    if (min == minValue_) return;
    // The bound must be stored before set() clamps against it. Raising the minimum from 0 to 0.5
    // with the value at 0.2 moves the value to 0.5 and notifies.
    minValue_ = min;
    set(value_, true);
}

void Slider::setMaxValue(float max) {
    if (max == maxValue_) return;
    maxValue_ = max;
    set(value_, true);
}

float Slider::normalizedValue() const {
    float range = maxValue_ - minValue_;
    // The check avoids dividing by zero when both bounds are equal.
    return range == 0.0f ? 0.0f : (value_ - minValue_) / range;
}

void Slider::setNormalizedValue(float fraction) {
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    // A fraction of 0.25 between 10 and 50 gives 20.
    setValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

void Slider::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<Slider&>(target);
    copy.minValue_ = minValue_;
    copy.maxValue_ = maxValue_;
    copy.value_ = value_;
    copy.interactable_ = interactable_;
}

void Slider::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    minValue_ = fields.value("minValue", minValue_);
    maxValue_ = fields.value("maxValue", maxValue_);
    // Read after both bounds, since clamping uses them; otherwise a stored 5 with a maximum of 10
    // would be cut to the default maximum of 1.
    value_ = clamp(fields.value("value", value_));
    interactable_ = fields.value("interactable", interactable_);
}

void Slider::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    fields["minValue"] = fields::number(minValue_);
    fields["maxValue"] = fields::number(maxValue_);
    fields["value"] = fields::number(value_);
    fields["interactable"] = interactable_;
}

}  // namespace engine
