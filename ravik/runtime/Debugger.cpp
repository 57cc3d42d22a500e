/*
 * Turns a composite format and its converted arguments into one line and hands it to the engine
 * log. Write asks levelOn first, so a level that is off costs no formatting, although the logging
 * templates have converted the arguments by then. Format scans the text once from left to right,
 * and Write catches its FormatError, so a malformed log call still produces a line. FloatText
 * supplies the text of floating-point arguments.
 */
#include "ravik/runtime/Debugger.h"

#include <cstdio>
#include <cstdlib>

#include "ravik/runtime/Config.h"

namespace ravik {

namespace {
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// Levels other than Info and Warning follow the error switch.
bool levelOn(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return Config::CanDebug();
        case engine::LogLevel::Warning: return Config::CanDebugWarning();
        default: return Config::CanDebugError();
    }
}
}  // namespace

std::string Debugger::Format(std::string_view f, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '}') {
            // Outside a placeholder a closing brace must be doubled: "a}}b" gives "a}b", while a
            // single one throws.
            if (i + 1 < f.size() && f[i + 1] == '}') { out += '}'; ++i; continue; }
            throw FormatError(kBadFormat);
        }
        if (c != '{') { out += c; continue; }
        if (i + 1 < f.size() && f[i + 1] == '{') { out += '{'; ++i; continue; }
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        while (j < f.size() && f[j] >= '0' && f[j] <= '9') { index = index * 10 + size_t(f[j] - '0'); ++j; digits = true; }
        if (!digits) throw FormatError(kBadFormat);
        long align = 0;
        if (j < f.size() && f[j] == ',') {
            ++j;
            bool neg = j < f.size() && f[j] == '-';
            if (neg) ++j;
            bool alignDigits = false;
            while (j < f.size() && f[j] >= '0' && f[j] <= '9') { align = align * 10 + (f[j] - '0'); ++j; alignDigits = true; }
            if (!alignDigits) throw FormatError(kBadFormat);
            if (neg) align = -align;
        }
        if (j < f.size() && f[j] == ':') {
            while (j < f.size() && f[j] != '}') ++j;  // format specifiers are not interpreted
        }
        // This check comes before the index check, so "{7" reports a bad format even if argument 7
        // is missing too.
        if (j >= f.size() || f[j] != '}') throw FormatError(kBadFormat);
        if (index >= args.size()) throw FormatError(kBadIndex);
        const std::string& value = args[index];
        // The width is a minimum and never cuts a value. With "ab", "{0,5}" puts three spaces
        // before it and "{0,-5}" three after it.
        size_t width = static_cast<size_t>(align < 0 ? -align : align);
        if (align > 0 && value.size() < width) out.append(width - value.size(), ' ');
        out += value;
        if (align < 0 && value.size() < width) out.append(width - value.size(), ' ');
        // j stands on the closing brace, and the loop's own increment then steps past it.
        i = j;
    }
    return out;
}

void Debugger::Write(engine::LogLevel level, std::string_view format, const std::vector<std::string>& args) {
    if (!levelOn(level)) return;
    std::string line;
    try {
        line = Format(format, args);
    } catch (const FormatError& e) {
        line = std::string(format) + "------>error:" + e.what();
    }
    engine::Log::write(level, line);
}

std::string Debugger::FloatText(double v) {
    char buf[64];
    // Looks for the fewest significant digits that read back as the same double: 0.5 stops at
    // precision 1, 0.25 at 2. Seventeen digits are enough for every finite double. NaN equals
    // nothing, so it runs through all the rounds and keeps the last text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

}  // namespace ravik
