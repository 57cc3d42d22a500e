/*
 * Cycles through six image slots, showing the next one each time more than 0.1 seconds have
 * gathered.
 */
#include "foundation/behaviours/LoadingRotate.h"

#include <nlohmann/json.hpp>

#include "engine/resources/NodeTree.h"
#include "engine/time/Time.h"

namespace avm {

void LoadingRotate::Update() {
    time += engine::Time::deltaTime();
    if (time <= 0.1f) return;
    // Drops the excess: with frames of 0.04 seconds, every third frame makes a step.
    time = 0;
    auto setShown = [&](int index, bool shown) {
        // After slot 5 comes 6 % 6 = 0. A slot without an image shows nothing for its turn.
        const size_t slot = static_cast<size_t>(index % 6);
        if (slot < LoadingImages.size() && LoadingImages[slot]) LoadingImages[slot]->SetActive(shown);
    };
    setShown(i, false);
    ++i;
    setShown(i, true);
}

void LoadingRotate::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    if (!fields.contains("LoadingImages")) return;
    LoadingImages.clear();
    for (const auto& path : fields["LoadingImages"]) LoadingImages.push_back(context.resolve(path.get<std::string>()));
}

void LoadingRotate::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    // The cast is unchecked, so target must be a LoadingRotate.
    auto& t = static_cast<LoadingRotate&>(target);
    t.LoadingImages.clear();
    for (const auto& image : LoadingImages) t.LoadingImages.push_back(remap(image));
    // The clone carries on from the same step.
    t.i = i;
    t.time = time;
}

}  // namespace avm
