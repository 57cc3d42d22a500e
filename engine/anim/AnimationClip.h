#pragma once
// An animation clip: a name, a length in seconds, whether it loops or holds its last pose, and the bone curves
// it plays: per bone (by name), keys of a local rotation in Euler degrees, eased linearly (by slerp) from one
// key to the next and held before the first and after the last. Clips are shared by every animator that plays
// them; a handle to one is a stable key in clip maps.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/resources/Asset.h"

namespace engine {

// How a clip behaves past its end, as stored with the clip.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationClip : public Asset {
public:
    static constexpr AssetKind kind{"AnimationClip", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    struct Key {
        float time;
        Vector3 euler;
    };
    struct BoneCurve {
        std::string bone;
        std::vector<Key> keys;  // by time
        Quaternion sample(float seconds) const;
    };

    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool looping = false)
        : Asset(std::move(name)), length_(length), looping_(looping) {}

    // The node-tree form: {"name", "length", "loop", "wrapMode", "curves": {bone: [[seconds, x, y, z], ...]}}.
    static std::unique_ptr<AnimationClip> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    float length() const { return length_; }
    void setLength(float seconds) { length_ = seconds; }
    bool isLooping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
    const std::vector<BoneCurve>& curves() const { return curves_; }
    void setCurves(std::vector<BoneCurve> curves) { curves_ = std::move(curves); }

private:
    float length_;
    bool looping_;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<BoneCurve> curves_;
};

}  // namespace engine
