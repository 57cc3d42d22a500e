/*
 * Feeds settings text with awkward lines to the parser and checks what each key returns, then
 * checks how a stored text converts to numbers and booleans. Nothing here throws: unknown keys and
 * unreadable values come back as null, zero or false.
 */
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "foundation/common/ConfigValue.h"
#include "foundation/common/sysConfig.h"

using namespace avm;

TEST(SysConfigTest, SettingsLines) {
    engine::testing::LogCapture log;
    sysConfig cfg(
        "# a comment line\n"
        "resurl_Android:scheme:rest\r\n"
        "  padded:value  \n"
        "key:value # note\n"
        "empty:\n"
        "nocolon\n"
        ":novalue\n"
        "dup:first\n"
        "dup:second\n"
        "spaced : v\n"
        "\n");
    // The first colon splits a line, so "scheme:rest" stays whole. Outer spaces go, but those
    // beside the colon or before "#" stay, as in "value ".
    struct Case { const char* key; const char* value; bool null; };
    for (auto c : {Case{"resurl_Android", "scheme:rest", false}, Case{"padded", "value", false},
                   Case{"key", "value ", false}, Case{"empty", "", true}, Case{"nocolon", "", true},
                   Case{"", "", true}, Case{"dup", "first", false}, Case{"spaced ", " v", false},
                   Case{"unknown", "", true}}) {
        ConfigValue v = cfg.getData(c.key);
        EXPECT_EQ(v.toString(), c.value) << c.key;
        EXPECT_EQ(v.isNull(), c.null) << c.key;
    }
    // Counts resurl_Android, padded, key, dup and "spaced "; lines with an empty key or value are
    // not stored.
    EXPECT_EQ(cfg.size(), 5u);
    EXPECT_EQ(log.count("sysConfig parseStr waring key has the same key-->dup"), 1u);

    // A second parse replaces the earlier settings instead of adding to them.
    cfg.parseStr("other:1");
    EXPECT_TRUE(cfg.getData("key").isNull());
    EXPECT_EQ(cfg.getData("other").toInt(), 1);
}

TEST(SysConfigTest, ValueConversions) {
    struct Case { const char* text; int i; float f; double d; bool b; };
    // "2.5" gives the integer 0, not 2, and "12" is not true.
    for (auto c : {Case{"abc", 0, 0.0f, 0.0, false}, Case{"", 0, 0.0f, 0.0, false}, Case{"12", 12, 12.0f, 12.0, false},
                   Case{"2.5", 0, 2.5f, 2.5, false}, Case{"TRUE", 0, 0.0f, 0.0, true},
                   Case{"false", 0, 0.0f, 0.0, false}, Case{"-3", -3, -3.0f, -3.0, false}}) {
        ConfigValue v{std::string(c.text)};
        EXPECT_EQ(v.toInt(), c.i) << c.text;
        EXPECT_EQ(v.toFloat(), c.f) << c.text;
        EXPECT_EQ(v.toDouble(), c.d) << c.text;
        EXPECT_EQ(v.toBool(), c.b) << c.text;
    }
    EXPECT_TRUE(ConfigValue().isNull());
    EXPECT_TRUE(ConfigValue(std::string()).isNull());
    EXPECT_FALSE(ConfigValue(std::string("x")).isNull());
}
