#include "ravik/runtime/StringBuilderCache.h"

#include "engine/base/Log.h"

namespace ravik {

SecurityQueue<std::string>& StringBuilderCache::FreeBuilders() {
    static SecurityQueue<std::string> free;
    return free;
}

StringBuilderContext StringBuilderCache::GetContext() {
    auto& free = FreeBuilders();
    std::string builder;
    if (free.Count() > 0 && !free.Dequeue(builder)) engine::Log::error("string builder cache gen builder failed");
    return StringBuilderContext(std::move(builder));
}

void StringBuilderCache::DisposeStringBuilder(std::string builder) {
    if (builder.capacity() > kMaxKeptCapacity) return;
    FreeBuilders().Enqueue(std::move(builder));
}

int StringBuilderCache::FreeCount() { return FreeBuilders().Count(); }

}  // namespace ravik
