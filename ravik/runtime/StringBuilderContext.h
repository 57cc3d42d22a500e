#pragma once
// A text builder lent by StringBuilderCache. Dispose (or dropping the context) returns the builder once.
#include <string>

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

}  // namespace ravik
