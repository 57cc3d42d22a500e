#pragma once
// An animation clip: a name, a length in seconds and whether it loops or holds its last pose. Clips are
// shared by every animator that plays them; a handle to one is a stable key in clip maps.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Asset.h"

namespace engine {

// How a clip behaves past its end, as stored with the clip.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationClip : public Asset {
public:
    static constexpr AssetKind kind{"AnimationClip", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool looping = false)
        : Asset(std::move(name)), length_(length), looping_(looping) {}

    // The node-tree form: {"name", "length", "loop", "wrapMode"}.
    static std::unique_ptr<AnimationClip> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    float length() const { return length_; }
    void setLength(float seconds) { length_ = seconds; }
    bool isLooping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

private:
    float length_;
    bool looping_;
    WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace engine
