/*
 * Turns a clip's per-bone rotation keys into a pose at a given second, and carries clips to and
 * from JSON. Reading sorts each bone's keys by time, because sampling finds its place by binary
 * search. Curves handed over through setCurves are not sorted here, so their keys must already be
 * in time order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/render/FieldJson.h"

namespace engine {

Quaternion AnimationClip::BoneCurve::sample(float seconds) const {
    if (keys.empty()) return Quaternion::identity();
    // Finds the first key strictly later than the asked time, so a time equal to a key's starts
    // from that key. With keys at 0 and 2 s, 0.5 s gives the fraction 0.25 between them.
    auto next = std::upper_bound(keys.begin(), keys.end(), seconds, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) return Quaternion::Euler(next->euler);
    if (next == keys.end()) return Quaternion::Euler(keys.back().euler);
    const Key& a = *(next - 1);
    const float span = next->time - a.time;
    return Quaternion::Slerp(Quaternion::Euler(a.euler), Quaternion::Euler(next->euler),
                             span > 0 ? (seconds - a.time) / span : 1.0f);
}

std::unique_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::ordered_json& json) {
    auto clip = std::make_unique<AnimationClip>(json.value("name", std::string()), json.value("length", 1.0f),
                                                json.value("loop", false));
    clip->wrapMode_ = static_cast<WrapMode>(json.value("wrapMode", 0));
    if (auto it = json.find("curves"); it != json.end())
        for (auto& [bone, keys] : it->items()) {
            BoneCurve curve{bone, {}};
            for (const auto& k : keys) {
                if (!k.is_array() || k.size() != 4) throw NodeTreeError("a key of bone \"" + bone + "\" is not [seconds, x, y, z]");
                curve.keys.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
            }
            // Stable, so keys with the same time keep their listed order and the last of them
            // applies from that time on.
            std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
            clip->curves_.push_back(std::move(curve));
        }
    return clip;
}

nlohmann::ordered_json AnimationClip::toJson() const {
    nlohmann::ordered_json out = {{"name", name()}, {"length", length_}, {"loop", looping_}, {"wrapMode", static_cast<int>(wrapMode_)}};
    // A clip without curves leaves the field out, which fromJson accepts.
    if (curves_.empty()) return out;
    auto curves = nlohmann::ordered_json::object();
    for (const auto& c : curves_) {
        auto keys = nlohmann::ordered_json::array();
        for (const auto& k : c.keys)
            keys.push_back({fields::number(k.time), fields::number(k.euler.x), fields::number(k.euler.y), fields::number(k.euler.z)});
        curves[c.bone] = keys;
    }
    out["curves"] = curves;
    return out;
}

}  // namespace engine
