#pragma once
// Small helpers the resource pool's files share.
#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/fs/Paths.h"

namespace avm::pool_detail {

inline void removeFirst(std::vector<std::string>& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) list.erase(it);
}

// The key of a built-in resource in mode Internal: its path without "res/config/".
inline std::string localKey(std::string path) {
    for (auto at = path.find("res/config/"); at != std::string::npos; at = path.find("res/config/"))
        path.erase(at, std::string_view("res/config/").size());
    return path;
}

// A caller's callback that throws is logged; the pool's own book-keeping around it goes on, so every
// other waiter still gets its answer.
template <class F, class... A>
inline void callGuarded(const std::string& name, const F& fn, A&&... args) {
    if (!fn) return;
    try {
        fn(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        engine::Log::error("_loadRes出现异常：" + name + " " + e.what());
    } catch (...) {
        engine::Log::error("_loadRes出现异常：" + name);
    }
}

template <class... A>
std::function<void(A...)> guarded(const std::string& name, std::function<void(A...)> fn) {
    if (!fn) return fn;
    return [name, fn = std::move(fn)](A... args) { callGuarded(name, fn, std::forward<A>(args)...); };
}

inline bool isBundleFile(const std::string& path) {
    auto file = engine::BundleFile::open(path);
    std::string error;
    return file && engine::readBundleIndex(*file, 0, 0, error).has_value();
}

inline bool isIos() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

}  // namespace avm::pool_detail
