#include "engine/text/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine::text {
namespace {

// Digits and decimal exponent of a number already rounded by to_chars: "d.ddd" * 10^exp.
struct Decimal {
    bool negative = false;
    char digits[40] = {};
    int count = 0;
    int exponent = 0;  // of the first digit
};

Decimal decompose(const char* sci, size_t len) {
    Decimal d;
    size_t i = 0;
    if (sci[i] == '-') { d.negative = true; ++i; }
    for (; i < len && sci[i] != 'e'; ++i) {
        if (sci[i] != '.') d.digits[d.count++] = sci[i];
    }
    if (i < len) std::from_chars(sci + i + (sci[i + 1] == '+' ? 2 : 1), sci + len, d.exponent);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Writes the digits either in fixed form or as "d.dddE+xx", the exponent at least two digits.
void appendDecimal(std::string& out, const Decimal& d, bool scientific) {
    if (d.negative) out += '-';
    if (scientific) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, d.count - 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        out += exp;
        return;
    }
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out.append(d.digits, d.count);
        return;
    }
    int intDigits = d.exponent + 1;
    for (int i = 0; i < intDigits; ++i) out += i < d.count ? d.digits[i] : '0';
    if (d.count > intDigits) {
        out += '.';
        out.append(d.digits + intDigits, d.count - intDigits);
    }
}

bool appendSpecial(std::string& out, double value) {
    if (std::isnan(value)) { out += "NaN"; return true; }
    if (std::isinf(value)) { out += value < 0 ? "-Infinity" : "Infinity"; return true; }
    return false;
}

template <class T>
std::string formatGeneral(T value, int precision) {
    std::string out;
    if (appendSpecial(out, static_cast<double>(value))) return out;
    if (value == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    Decimal d = decompose(buf, static_cast<size_t>(r.ptr - buf));
    appendDecimal(out, d, d.exponent < -4 || d.exponent >= precision);
    return out;
}

template <class T>
void appendShortest(std::string& out, T value) {
    // JSON has no literal for these: they travel as strings, as the host's readers expect.
    if (std::isnan(value) || std::isinf(value)) {
        out += '"';
        appendSpecial(out, static_cast<double>(value));
        out += '"';
        return;
    }
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Decimal d = decompose(buf, static_cast<size_t>(r.ptr - buf));
    bool scientific = d.exponent < -4 || d.exponent >= 15;
    size_t start = out.size();
    appendDecimal(out, d, scientific);
    if (!scientific && out.find('.', start) == std::string::npos) out += ".0";
}

}  // namespace

std::string formatFloat(float value) { return formatGeneral(value, 7); }
std::string formatDouble(double value) { return formatGeneral(value, 15); }
void appendJsonFloat(std::string& out, float value) { appendShortest(out, value); }
void appendJsonDouble(std::string& out, double value) { appendShortest(out, value); }

}  // namespace engine::text
