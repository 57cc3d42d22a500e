/*
 * Checks the digest and Base64 helpers against published test values, and the decoder against
 * malformed text.
 */
#include <gtest/gtest.h>

#include "engine/base/Crypto.h"

using namespace engine;

TEST(CoreCrypto, DigestsAndBase64MatchKnownValues) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Raw("abc").size(), 16u);
    EXPECT_EQ(toHex(hmacSha1("key", "The quick brown fox jumps over the lazy dog")),
              "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    // The same 20-byte digest as above: six full groups of three bytes and one of two, hence 28
    // characters with a single "=".
    EXPECT_EQ(base64Encode(hmacSha1("key", "The quick brown fox jumps over the lazy dog")),
              "3nybhbi3iqa8ino29wqQcBydtNk=");
    struct Row {
        const char* plain;
        const char* encoded;
    };
    // The rows cover zero, one and two padding characters.
    for (Row r : {Row{"", ""}, Row{"f", "Zg=="}, Row{"fo", "Zm8="}, Row{"foo", "Zm9v"}, Row{"hello", "aGVsbG8="}}) {
        EXPECT_EQ(base64Encode(std::string_view(r.plain)), r.encoded);
        auto back = base64Decode(r.encoded);
        ASSERT_TRUE(back) << r.encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), r.plain);
    }
    // Three characters don't make a full group of four.
    EXPECT_FALSE(base64Decode("abc"));
    // The length is right, but "*" isn't in the alphabet.
    EXPECT_FALSE(base64Decode("a*=="));
}
