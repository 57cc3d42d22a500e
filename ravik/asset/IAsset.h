#pragma once
// The handle type of the resource system: each request gets its own handle on a shared loaded asset, and the
// holder releases it with Dispose. A handle destroyed without Dispose releases its reference itself.
#include <memory>
#include <type_traits>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace ravik {

class IAsset {
public:
    virtual ~IAsset() = default;
    // The loaded engine object as T, or none (not loaded, released, or another kind).
    template <class T>
    engine::Ref<T> GetAsset() {
        // A clip goes out with the wrap mode it had when first handed out, whatever a holder set since.
        if constexpr (std::is_same_v<T, engine::AnimationClip>) RestoreClipWrapMode();
        return GetAssetObject().template as<T>();
    }
    virtual engine::Ref<engine::Asset> GetAssetObject() = 0;
    virtual void RestoreClipWrapMode() {}
    // Whether the load succeeded and the object is still there.
    virtual bool HasAsset() = 0;
    // Releases this handle's reference once; later calls do nothing. A forced release unloads the asset for
    // every holder.
    virtual void Dispose(bool force) = 0;
};

}  // namespace ravik
