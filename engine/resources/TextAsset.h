#pragma once
// TextAsset: the bytes of a text or binary resource ("config/netconfig_Release", GIF data, model files).
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    static constexpr AssetKind kind{"TextAsset", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    // The text without a leading UTF-8 byte-order mark.
    std::string_view text() const {
        std::string_view s = bytes_;
        if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
        return s;
    }

private:
    std::string bytes_;
};

}  // namespace engine
