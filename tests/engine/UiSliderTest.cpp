/*
 * Runs short scripts of setter calls on a fresh slider and compares both the final value and the
 * exact list of change events. A listener is attached before the script starts, so a change caused
 * by moving a bound is recorded like one from setting the value. The rows rely on a slider
 * starting at value 0 in the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace {

struct Op {
    enum Kind { Value, Min, Max, Silent } kind;
    float v;
};

struct Row {
    const char* name;
    std::vector<Op> ops;
    float value;
    // Values passed to the listener, in order; empty means that the script stayed silent.
    std::vector<float> events;
};

}  // namespace

TEST(UiSlider, ClampsAndNotifiesExactlyWhenTheStoredValueChanges) {
    // In the crossed row, min 2 lifts 0 to 2 and fires once; max 1 then loses to min, and 1.5
    // resolves to 2 again, so nothing more fires.
    const Row rows[] = {
        {"plain set", {{Op::Value, 0.4f}}, 0.4f, {0.4f}},
        {"same value twice", {{Op::Value, 0.4f}, {Op::Value, 0.4f}}, 0.4f, {0.4f}},
        {"above max clamps", {{Op::Value, 3}}, 1, {1}},
        {"clamped to the stored value: silent", {{Op::Value, 1}, {Op::Value, 5}}, 1, {1}},
        {"below min clamps, no change from 0", {{Op::Value, -2}}, 0, {}},
        {"no whole-number snapping", {{Op::Max, 100}, {Op::Value, 42.5f}}, 42.5f, {42.5f}},
        {"raising min re-clamps", {{Op::Value, 0.2f}, {Op::Min, 0.5f}}, 0.5f, {0.2f, 0.5f}},
        {"lowering max re-clamps", {{Op::Value, 0.8f}, {Op::Max, 0.6f}}, 0.6f, {0.8f, 0.6f}},
        {"moving a bound away: silent", {{Op::Value, 0.5f}, {Op::Max, 10}}, 0.5f, {0.5f}},
        {"without notify", {{Op::Silent, 0.7f}}, 0.7f, {}},
        {"crossed bounds: min wins", {{Op::Min, 2}, {Op::Max, 1}, {Op::Value, 1.5f}}, 2, {2}},
    };
    engine::Engine engine;
    for (const auto& row : rows) {
        auto go = engine::GameObject::Create(row.name);
        auto slider = go->AddComponent<engine::Slider>();
        std::vector<float> events;
        slider->onValueChanged.AddListener([&](float v) { events.push_back(v); });
        for (const auto& op : row.ops) {
            switch (op.kind) {
                case Op::Value: slider->setValue(op.v); break;
                case Op::Min: slider->setMinValue(op.v); break;
                case Op::Max: slider->setMaxValue(op.v); break;
                case Op::Silent: slider->SetValueWithoutNotify(op.v); break;
            }
        }
        EXPECT_EQ(slider->value(), row.value) << row.name;
        EXPECT_EQ(events, row.events) << row.name;
    }
}
