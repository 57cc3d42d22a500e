/*
 * Checks avm::safeFileComponent against a table of names, each with the verdict it must get.
 */
#include <gtest/gtest.h>

#include "foundation/safeFileComponent.h"

TEST(SafeFileComponent, AcceptsOnlyOneHarmlessComponent) {
    struct Case { std::string text; bool ok; };
    // The explicit length 3 keeps the zero byte inside the string; 255 bytes pass and 256 do not.
    const Case cases[] = {
        {"ok", true},          {"a.png", true},       {"shop_12.png", true},   {"模型.png", true},
        {"../x", false},       {"a/b", false},        {"a\\b", false},         {"..", false},
        {".", false},          {"", false},           {std::string("a\0b", 3), false},
        {"a\nb", false},       {"a\x7f", false},      {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(avm::safeFileComponent(c.text), c.ok) << c.text;
}
