#include <gtest/gtest.h>

#include "foundation/bridge/SecretMask.h"

using avm::maskCommandText;

TEST(SecretMaskTest, TokensNeverReachTheText) {
    struct Case { const char* text; const char* masked; };
    const Case cases[] = {
        {R"(SetBusinessSceneB:{"userToken":"s3cr3t","businessType":"10"})",
         R"(SetBusinessSceneB:{"userToken":"***","businessType":"10"})"},
        {R"(SetBusinessSceneC:{ "UserTOKEN" : "s3cr3t" , "n":[1,{"kp-token":{"a":"s3cr3t"}}]})",
         R"(SetBusinessSceneC:{ "UserTOKEN" : "***" , "n":[1,{"kp-token":"***"}]})"},
        // The storyboard's carried data is JSON inside a string.
        {R"(SetBusinessScene:{"carryData":"{\"token\":\"s3cr3t\",\"plotId\":\"7\"}","baseUrl":"http://h"})",
         R"(SetBusinessScene:{"carryData":"{\"token\":\"***\",\"plotId\":\"7\"}","baseUrl":"http://h"})"},
        {R"(SetBusinessScene:{"carryData":"not json s3cr3t"})", R"(SetBusinessScene:{"carryData":"***"})"},
        {R"(SetBusinessScene:{"note":"{\"a\":{\"token\":\"s3cr3t\"}}"})",
         R"(SetBusinessScene:{"note":"{\"a\":{\"token\":\"***\"}}"})"},
        // Not JSON but naming a token: the whole body goes.
        {R"(SetBusinessSceneD:{"userToken":"s3cr3t")", "SetBusinessSceneD:***"},
        {"tokens s3cr3t", "***"},
        // Nothing to hide: unchanged, also when not JSON.
        {R"(SwitchSceneB:{"a":"b:c"})", R"(SwitchSceneB:{"a":"b:c"})"},
        {"X:{bad", "X:{bad"},
        {"", ""},
        {R"(A:{"tokenCount":5,"s":"中文 \u4e2d"})", R"(A:{"tokenCount":"***","s":"中文 \u4e2d"})"},
        // A key is judged by what it decodes to, not by its raw letters.
        {R"(SetBusinessSceneB:{"user\u0054oken":"s3cr3t"})", R"(SetBusinessSceneB:{"user\u0054oken":"***"})"},
        {R"(SetBusinessScene:{"note":"{\"\\u0074oken\":\"s3cr3t\"}"})",
         R"(SetBusinessScene:{"note":"{\"\\u0074oken\":\"***\"}"})"},
    };
    for (const auto& c : cases) {
        std::string masked = maskCommandText(c.text);
        EXPECT_EQ(masked, c.masked) << c.text;
        EXPECT_EQ(masked.find("s3cr3t"), std::string::npos) << c.text;
    }
}

TEST(SecretMaskTest, DeepNestingIsRefusedNotOverflowed) {
    std::string deep = "X:" + std::string(100000, '[') + "\"token\"" + std::string(100000, ']');
    EXPECT_EQ(maskCommandText(deep), "X:***");
}
