#include <gtest/gtest.h>

#include "engine/text/DateFormat.h"
#include "engine/text/FloatText.h"
#include "engine/text/Parse.h"
#include "engine/text/StringUtil.h"
#include "engine/text/UrlEncode.h"
#include "engine/text/Utf16.h"

using namespace engine::text;

TEST(TextTest, FloatDisplayFormUsesSevenSignificantDigits) {
    struct Case { float value; const char* text; };
    for (auto c : {Case{180.0f, "180"}, Case{27.5f, "27.5"}, Case{3.38f, "3.38"}, Case{83.41532f, "83.41532"},
                   Case{100.0f, "100"}, Case{0.1f, "0.1"}, Case{-2.5f, "-2.5"}, Case{1e-5f, "1E-05"},
                   Case{0.0001f, "0.0001"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
                   Case{0.0f, "0"}, Case{1.0f / 3.0f, "0.3333333"}}) {
        EXPECT_EQ(formatFloat(c.value), c.text) << c.text;
    }
    EXPECT_EQ(formatDouble(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatDouble(83.415321), "83.415321");
}

TEST(TextTest, JsonNumbersAreShortestAndKeepADecimalPoint) {
    struct Case { float value; const char* text; };
    for (auto c : {Case{0.93f, "0.93"}, Case{1.0f, "1.0"}, Case{-3.0f, "-3.0"}, Case{0.0f, "0.0"},
                   Case{1e20f, "1E+20"}, Case{1e-7f, "1E-07"}, Case{123456.79f, "123456.79"},
                   Case{16777216.0f, "16777216.0"}}) {
        EXPECT_EQ(jsonFloat(c.value), c.text) << c.text;
    }
    EXPECT_EQ(jsonDouble(0.93), "0.93");
    EXPECT_EQ(jsonDouble(static_cast<double>(0.93f)), "0.9300000071525574");
    EXPECT_EQ(jsonDouble(2.0), "2.0");
}

TEST(TextTest, ParsingIsInvariantAndStrict) {
    EXPECT_EQ(tryParseInt32(" 42 "), 42);
    EXPECT_EQ(tryParseInt32("+7"), 7);
    EXPECT_EQ(tryParseInt32("-7"), -7);
    EXPECT_FALSE(tryParseInt32("1.5"));
    EXPECT_FALSE(tryParseInt32("2147483648"));
    EXPECT_FALSE(tryParseInt32(""));
    EXPECT_FALSE(tryParseInt32("+-1"));
    EXPECT_FALSE(tryParseInt32("12abc"));
    EXPECT_EQ(tryParseInt64("2147483648"), 2147483648LL);
    EXPECT_EQ(tryParseFloat("3.38"), 3.38f);
    EXPECT_EQ(tryParseDouble(" -0.5"), -0.5);
    EXPECT_FALSE(tryParseDouble("1,5"));
    EXPECT_EQ(tryParseBool("TRUE"), true);
    EXPECT_EQ(tryParseBool("False"), false);
    EXPECT_FALSE(tryParseBool("1"));
    EXPECT_THROW(parseInt32("x"), ParseError);
}

TEST(TextTest, Utf16LengthsAndCuts) {
    const std::string mixed = "a中\xF0\x9F\x98\x80z";  // a, one CJK character, one emoji (two units), z
    EXPECT_EQ(utf16Length(mixed), 5u);
    EXPECT_EQ(utf16Prefix(mixed, 2), "a中");
    EXPECT_EQ(utf16Prefix(mixed, 3), "a中\xEF\xBF\xBD");  // the cut splits the pair
    EXPECT_EQ(utf16Prefix(mixed, 4), "a中\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16Substring(mixed, 1, 1), "中");
    EXPECT_EQ(utf16Substring(mixed, 4, 10), "z");
    EXPECT_EQ(utf16Length(""), 0u);
}

TEST(TextTest, DateTexts) {
    auto t = engine::DateTime::fromLocal(2024, 1, 29, 8, 5, 3, 1234999, 480);
    EXPECT_EQ(formatTrace(t), "2024/01/29 08:05:03.1234");  // cut, not rounded
    EXPECT_EQ(formatDate8(t), "20240129");
    EXPECT_EQ(formatCompactMillis(t), "20240129080503123");
    EXPECT_EQ(formatIso(t), "2024-01-29T08:05:03.1234999+08:00");
    EXPECT_EQ(formatIso(engine::DateTime::fromLocal(2024, 1, 29, 12, 34, 56, 1234000, -90)),
              "2024-01-29T12:34:56.1234-01:30");

    auto parsed = parseIso("2024-01-29T12:34:56.1234567+08:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(formatIso(*parsed), "2024-01-29T12:34:56.1234567+08:00");
    EXPECT_EQ(parsed->unixTicks, engine::DateTime::fromLocal(2024, 1, 29, 4, 34, 56, 1234567, 0).unixTicks);
    EXPECT_FALSE(parseIso("2024-13-01T00:00:00"));
    EXPECT_FALSE(parseIso("yesterday"));
    EXPECT_EQ(formatTrace(engine::DateTime::fromUnixTicks(-1, 0)), "1969/12/31 23:59:59.9999");
}

TEST(TextTest, NumberAndAddressTexts) {
    EXPECT_EQ(formatN0(1234567.5), "1,234,568");
    EXPECT_EQ(formatN0(99.4), "99");
    EXPECT_EQ(formatN0(-1000), "-1,000");
    EXPECT_EQ(formatN0(0.2), "0");
    EXPECT_EQ(escapeQueryValue("a&b#c+d%e 中"), "a%26b%23c%2Bd%25e%20%E4%B8%AD");
    EXPECT_EQ(escapeQueryValue("Az09-._~"), "Az09-._~");
    EXPECT_EQ(escapeAddress("http://h/p?a=1&b=x y#中"), "http://h/p?a=1&b=x%20y#%E4%B8%AD");
}

TEST(TextTest, StringHelpers) {
    EXPECT_EQ(trim(" \t\r\nab c\x01 "), "ab c");
    EXPECT_TRUE(iequals("userToken", "USERTOKEN"));
    EXPECT_TRUE(icontains("kp-Token", "token"));
    EXPECT_FALSE(icontains("tok", "token"));
    EXPECT_EQ(split("a\tb\t", '\t'), (std::vector<std::string_view>{"a", "b", ""}));
    EXPECT_EQ(replaceAll("res/config/res/config/x", "res/config/", ""), "x");
    EXPECT_EQ(stripBom("\xEF\xBB\xBFversion"), "version");
    EXPECT_EQ(stripBom("version"), "version");
    EXPECT_EQ(withBom("v"), "\xEF\xBB\xBFv");
}
