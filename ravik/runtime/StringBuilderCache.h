#pragma once
// Lends text builders (std::string) so that paths and keys are built without fresh allocations. A lent builder
// keeps its text: callers clear it themselves. The cache holds no engine state, so it is made on first use from
// any thread (no wait for the main thread).
#include <string>

#include "ravik/runtime/SecurityQueue.h"

namespace ravik {

class StringBuilderContext {
public:
    explicit StringBuilderContext(std::string builder) : builder_(std::move(builder)) {}
    StringBuilderContext(StringBuilderContext&& other) noexcept
        : builder_(std::move(other.builder_)), disposed_(other.disposed_) {
        other.disposed_ = true;
    }
    StringBuilderContext& operator=(StringBuilderContext&&) = delete;
    StringBuilderContext(const StringBuilderContext&) = delete;
    ~StringBuilderContext() { Dispose(); }  // a context dropped without Dispose returns its builder once

    std::string& GetStringBuilder() { return builder_; }
    void Clear() { builder_.clear(); }
    // The first call returns the builder to the cache; later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    std::string builder_;
    bool disposed_ = false;
};

class StringBuilderCache {
public:
    static constexpr size_t kMaxKeptCapacity = size_t(1) << 30;

    static StringBuilderContext GetContext();
    // Keeps the builder for reuse unless its capacity is above 2^30 characters.
    static void DisposeStringBuilder(std::string builder);
    static int FreeCount();

private:
    static SecurityQueue<std::string>& FreeBuilders();
};

}  // namespace ravik
