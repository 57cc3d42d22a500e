#include "ravik/runtime/StringBuilderContext.h"

#include "ravik/runtime/StringBuilderCache.h"

namespace ravik {

void StringBuilderContext::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    StringBuilderCache::DisposeStringBuilder(std::move(builder_));
}

}  // namespace ravik
