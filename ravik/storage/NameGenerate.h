#pragma once
// Source of two-character directory names over '0'-'9', 'A'-'Z': 01, 02, ..., 0Z, 10, ..., ZZ (1295 names).
#include <cstdint>
#include <optional>
#include <string>

#include "ravik/runtime/ByteBuffer.h"

namespace ravik {

class NameGenerate {
public:
    std::optional<std::string> GenerateToString();
    // Advances, then appends the name; false (and a log line) once every name has been given.
    bool GenerateToStringBuilder(std::string& builder);
    bool IsFull() const;
    void Serialize(ByteBuffer& buffer) const;
    void Restore(uint8_t first, uint8_t second) { first_ = first; second_ = second; }
    uint8_t First() const { return first_; }
    uint8_t Second() const { return second_; }

private:
    uint8_t first_ = '0';
    uint8_t second_ = '0';
    std::string builder_;
};

}  // namespace ravik
