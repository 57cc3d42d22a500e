#pragma once
// Lends text builders (std::string) so that paths and keys are built without fresh allocations. A lent builder
// keeps its text: callers clear it themselves. The cache holds no engine state, so it is made on first use from
// any thread (no wait for the main thread).
#include <string>

#include "ravik/runtime/SecurityQueue.h"
#include "ravik/runtime/StringBuilderContext.h"

namespace ravik {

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
