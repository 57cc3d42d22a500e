#pragma once
// How a bundle entry of a kind becomes an asset. Built in: "GameObject" (node-tree JSON → ObjectTemplate),
// "Texture2D" (PNG), "TextAsset" (raw bytes). Other modules register their kinds once at start-up:
//
//   BundleAssetFactories::instance().add(AudioClip::kind,
//       [](std::span<const std::uint8_t> payload, const std::string& name) { return AudioClip::fromWav(payload, name); });
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class BundleAssetFactories {
public:
    // Makes the asset from the entry's payload; null when the payload is damaged.
    using Factory = std::function<std::unique_ptr<Asset>(std::span<const std::uint8_t> payload, const std::string& name)>;
    struct Entry {
        const AssetKind* kind;
        Factory make;
    };

    static BundleAssetFactories& instance();
    // The entry kind text is kind.name. A later registration of the same kind replaces the earlier one.
    void add(const AssetKind& kind, Factory factory);
    std::optional<Entry> find(std::string_view kindName) const;

private:
    BundleAssetFactories();
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine
