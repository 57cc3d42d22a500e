#include "engine/text/DateFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/text/Parse.h"

namespace engine::text {
std::string formatTrace(const DateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d.%04d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, static_cast<int>(t.ticksOfSecond / 1000));
    return buf;
}

std::string formatDate8(const DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
    return buf;
}

std::string formatCompactMillis(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, static_cast<int>(t.ticksOfSecond / 10000));
    return buf;
}

std::string formatIso(const DateTime& t) {
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
    std::string out(buf, static_cast<size_t>(n));
    if (t.ticksOfSecond != 0) {
        std::snprintf(buf, sizeof buf, ".%07d", static_cast<int>(t.ticksOfSecond));
        std::string frac(buf);
        while (frac.back() == '0') frac.pop_back();
        out += frac;
    }
    int off = std::abs(t.utcOffsetMinutes);
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", t.utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return out + buf;
}

std::optional<DateTime> parseIso(std::string_view s) {
    auto num = [&](size_t pos, size_t len) -> std::optional<int> {
        if (pos + len > s.size()) return std::nullopt;
        for (size_t i = pos; i < pos + len; ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
        }
        return tryParseInt32(s.substr(pos, len));
    };
    auto at = [&](size_t pos, char c) { return pos < s.size() && s[pos] == c; };
    DateTime t;
    auto y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), se = num(17, 2);
    if (!y || !mo || !d || !h || !mi || !se || !at(4, '-') || !at(7, '-') || !at(10, 'T') || !at(13, ':') ||
        !at(16, ':'))
        return std::nullopt;
    t.year = *y; t.month = *mo; t.day = *d; t.hour = *h; t.minute = *mi; t.second = *se;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    size_t pos = 19;
    if (at(pos, '.')) {
        size_t start = ++pos;
        int ticks = 0, digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            if (digits < 7) { ticks = ticks * 10 + (s[pos] - '0'); ++digits; }
            ++pos;
        }
        if (pos == start) return std::nullopt;
        for (; digits < 7; ++digits) ticks *= 10;
        t.ticksOfSecond = ticks;
    }
    auto done = [&] {
        return DateTime::fromLocal(t.year, t.month, t.day, t.hour, t.minute, t.second, t.ticksOfSecond,
                                   t.utcOffsetMinutes);
    };
    if (pos == s.size()) return done();
    if (at(pos, 'Z') && pos + 1 == s.size()) return done();
    if ((at(pos, '+') || at(pos, '-')) && pos + 6 == s.size() && at(pos + 3, ':')) {
        auto oh = num(pos + 1, 2), om = num(pos + 4, 2);
        if (!oh || !om) return std::nullopt;
        t.utcOffsetMinutes = (*oh * 60 + *om) * (s[pos] == '-' ? -1 : 1);
        return done();
    }
    return std::nullopt;
}

std::string formatN0(double value) {
    double rounded = std::round(value);
    bool negative = rounded < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
    std::string digits(buf);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative && out != "0" ? "-" + out : out;
}

}  // namespace engine::text
