/*
 * Keeps a mutex-guarded table from asset kind names to the functions that build assets out of
 * bundle payloads. The constructor fills in the built-in kinds through add, the same path other
 * modules use, so a later add can replace a built-in one.
 */
#include "engine/bundle/BundleAssetFactories.h"

#include <algorithm>

#include "engine/image/ImageCodec.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"

namespace engine {

BundleAssetFactories& BundleAssetFactories::instance() {
    static BundleAssetFactories factories;
    return factories;
}

BundleAssetFactories::BundleAssetFactories() {
    add(ObjectTemplate::kind, [](std::span<const std::uint8_t> payload, const std::string& name) -> std::unique_ptr<Asset> {
        std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
        auto root = NodeTree::read(NodeTree::parse(text));  // NodeTreeError for a damaged tree
        // A null root gives a null asset, while a NodeTreeError is not caught here and reaches the
        // caller of the factory.
        if (!root) return nullptr;
        auto tpl = std::make_unique<ObjectTemplate>(std::move(root));
        tpl->setName(name);
        return tpl;
    });
    add(Texture2D::kind, [](std::span<const std::uint8_t> payload, const std::string& name) -> std::unique_ptr<Asset> {
        auto texture = decodeImage(payload);
        if (texture) texture->setName(name);
        return texture;
    });
    add(TextAsset::kind, [](std::span<const std::uint8_t> payload, const std::string& name) -> std::unique_ptr<Asset> {
        return std::make_unique<TextAsset>(name, std::string(payload.begin(), payload.end()));
    });
}

// The table stores the address of kind, not a copy, so the AssetKind must outlive its entry.
void BundleAssetFactories::add(const AssetKind& kind, Factory factory) {
    std::lock_guard lock(mutex_);
    // Kinds match by name text, not by address.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return std::string_view(e.kind->name) == kind.name; });
    if (it != entries_.end())
        *it = {&kind, std::move(factory)};
    else
        entries_.push_back({&kind, std::move(factory)});
}

// Returns a copy, so the caller runs the factory after the lock is released and a concurrent add
// cannot change it meanwhile.
std::optional<BundleAssetFactories::Entry> BundleAssetFactories::find(std::string_view kindName) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (kindName == e.kind->name) return e;
    return std::nullopt;
}

}  // namespace engine
