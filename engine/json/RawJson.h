#pragma once
// A field that keeps any JSON value as its text: read as the value's compact text, written back verbatim.
// An empty text stands for null.
#include <string>

namespace engine::json {

struct RawJson {
    std::string text;
    bool operator==(const RawJson&) const = default;
};

}  // namespace engine::json
