#include "engine/text/DateFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/text/Parse.h"

namespace engine::text {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTimeParts fromUnixTicks(int64_t unixTicks, int utcOffsetMinutes) {
    int64_t local = unixTicks + int64_t{utcOffsetMinutes} * 60 * kTicksPerSecond;
    int64_t seconds = floorDiv(local, kTicksPerSecond);
    DateTimeParts t;
    t.ticks = static_cast<int>(local - seconds * kTicksPerSecond);
    int64_t days = floorDiv(seconds, kSecondsPerDay);
    int64_t inDay = seconds - days * kSecondsPerDay;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    t.utcOffsetMinutes = utcOffsetMinutes;
    return t;
}

int64_t toUnixTicks(const DateTimeParts& t) {
    int64_t seconds = daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 +
                      t.second - int64_t{t.utcOffsetMinutes} * 60;
    return seconds * kTicksPerSecond + t.ticks;
}

std::string formatTrace(const DateTimeParts& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d.%04d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.ticks / 1000);
    return buf;
}

std::string formatDate8(const DateTimeParts& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
    return buf;
}

std::string formatCompactMillis(const DateTimeParts& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.ticks / 10000);
    return buf;
}

std::string formatIso(const DateTimeParts& t) {
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
    std::string out(buf, static_cast<size_t>(n));
    if (t.ticks != 0) {
        std::snprintf(buf, sizeof buf, ".%07d", t.ticks);
        std::string frac(buf);
        while (frac.back() == '0') frac.pop_back();
        out += frac;
    }
    int off = std::abs(t.utcOffsetMinutes);
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", t.utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return out + buf;
}

std::optional<DateTimeParts> parseIso(std::string_view s) {
    auto num = [&](size_t pos, size_t len) -> std::optional<int> {
        if (pos + len > s.size()) return std::nullopt;
        for (size_t i = pos; i < pos + len; ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
        }
        return tryParseInt32(s.substr(pos, len));
    };
    auto at = [&](size_t pos, char c) { return pos < s.size() && s[pos] == c; };
    DateTimeParts t;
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
        t.ticks = ticks;
    }
    if (pos == s.size()) return t;
    if (at(pos, 'Z') && pos + 1 == s.size()) return t;
    if ((at(pos, '+') || at(pos, '-')) && pos + 6 == s.size() && at(pos + 3, ':')) {
        auto oh = num(pos + 1, 2), om = num(pos + 4, 2);
        if (!oh || !om) return std::nullopt;
        t.utcOffsetMinutes = (*oh * 60 + *om) * (s[pos] == '-' ? -1 : 1);
        return t;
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
