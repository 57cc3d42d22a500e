// The record readers and the writer over any text: no crash, and what reads back writes back the same.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "foundation/bridge/SecretMask.h"

namespace {

// No enumerator has the value 0, so input holding 0 or 3 gives the reader a number without a name
// here.
enum class Kind { A = 1, B = 2 };

struct Inner {
    std::optional<std::string> name;
    std::vector<float> values;
};
AVM_RECORD(Inner, name, values)

struct Outer {
    std::string text;
    std::optional<std::string> maybe;
    int i = 0;
    int64_t big = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    Kind kind = Kind::A;
    Inner inner;
    std::optional<Inner> optInner;
    std::vector<Inner> list;
    std::map<std::string, int> byName;
    std::map<int, std::string> byId;
    engine::json::RawJson raw;
};
AVM_RECORD(Outer, text, maybe, i, big, f, d, b, kind, inner, optInner, list, byName, byId, raw)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto mode : {engine::json::ReadMode::Exact, engine::json::ReadMode::Loose}) {
        // The try also covers the write and the second read, so a JsonError from any of them ends
        // this mode only and the loop goes on.
        try {
            std::optional<Outer> rec = mode == engine::json::ReadMode::Exact ? engine::json::readExact<Outer>(text)
                                                                            : engine::json::readLoose<Outer>(text);
            if (!rec) continue;
            std::string written = engine::json::write(*rec);
            // Read back with readExact in both modes: even a record accepted loosely must be
            // written in the exact form.
            auto again = engine::json::readExact<Outer>(written);
            // Compares the two written texts, not the input, so the input may be laid out
            // differently without a trap, and Outer needs no equality operator.
            if (!again || engine::json::write(*again) != written) __builtin_trap();
        } catch (const engine::json::JsonError&) {
        }
    }
    (void)avm::maskJsonSecrets(text);
    return 0;
}
