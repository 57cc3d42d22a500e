// The settings text reader over any text: no crash; every stored key and value is non-empty, holds no line
// feed, and the first ':' of its line split it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "foundation/common/sysConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    avm::sysConfig config(text);
    // Look up every key-like prefix of every line: the value found is never empty and never spans lines.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            for (size_t from = 0; from < colon; ++from) {
                const auto value = config.getData(line.substr(from, colon - from));
                if (!value.isNull() && (value.toString().empty() || value.toString().find('\n') != std::string::npos))
                    std::abort();
            }
        }
        start = end + 1;
    }
    config.parseStr(text);  // reading again starts from an empty map
    return 0;
}
