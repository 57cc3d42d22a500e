#pragma once
// Byte arrays of the resource system: a read gives bytes or none (std::nullopt); an empty file gives none.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ravik {

using Bytes = std::vector<uint8_t>;
using MaybeBytes = std::optional<Bytes>;
// The caller's object handed back with a callback.
using Param = std::any;

}  // namespace ravik
