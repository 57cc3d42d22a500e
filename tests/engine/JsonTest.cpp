/*
 * Pins down how records are turned into JSON text and back. The structs in jt name their fields
 * through the AVM_RECORD macros, and write, readExact and readLoose work from those lists. Writing
 * is compact and keeps the listed order. Exact reading matches key case and value kinds, while
 * loose reading falls back to other key case and converts some kinds. An empty or null text gives
 * no record, whereas malformed text or an unsuitable value throws JsonError.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace jt {

enum class Slot { None = 0, Hair = 5, Glove = 24 };

struct Colour {
    int r = 0, g = 0, b = 0, a = 0;
};
AVM_RECORD(Colour, r, g, b, a)

struct Base {
    std::optional<std::string> code;
    std::string message;
};
AVM_RECORD(Base, code, message)

struct Sample : Base {
    std::string name = "initial";
    std::optional<std::string> note;
    int count = 7;
    int64_t big = 0;
    float scale = 1.0f;
    double weight = 0.0;
    bool on = false;
    Slot slot = Slot::None;
    Colour colour;
    std::optional<Colour> tint;
    std::vector<int> ids;
    std::vector<Colour> colours;
    std::map<std::string, float> named;
    std::map<int, std::string> byId;
    engine::json::RawJson raw;
};
// Keys of Base are written ahead of the ones listed here, and the order of this list is the order
// in the text. Reordering it changes the output that the writer test compares.
AVM_RECORD_DERIVED(Sample, Base, name, note, count, big, scale, weight, on, slot, colour, tint, ids, colours, named,
                   byId, raw)

struct Nested {
    struct Inner {
        std::string v;
        AVM_RECORD_MEMBERS(Inner, v)
    };
    std::vector<Inner> items;
    std::unique_ptr<Inner> maybe;
};
AVM_RECORD(Nested, items, maybe)

struct Empty {};
AVM_RECORD(Empty)

struct Role {
    std::optional<std::string> m_name;
    std::optional<std::string> m_action;
    float m_morphspeed = 0;
};
// Each pair gives a second key for a field already in the first list: Action stands for m_action
// and Name for m_name.
AVM_RECORD_ALIASES(Role, (m_name, m_action, m_morphspeed), (Action, m_action), (Name, m_name))

struct Stamped {
    engine::DateTime time;
    std::vector<bool> flags;
};
AVM_RECORD(Stamped, time, flags)

}  // namespace jt

using namespace engine::json;
using jt::Sample;

TEST(JsonTest, WriterIsCompactOrderedAndExact) {
    Sample s;
    // Empty optionals and an empty raw value become null, while empty containers keep their
    // brackets. A whole float still shows its fraction, 1.0, and an enum is written as its number.
    EXPECT_EQ(write(s),
              R"({"code":null,"message":"","name":"initial","note":null,"count":7,"big":0,"scale":1.0,"weight":0.0,)"
              R"("on":false,"slot":0,"colour":{"r":0,"g":0,"b":0,"a":0},"tint":null,"ids":[],"colours":[],)"
              R"("named":{},"byId":{},"raw":null})");

    s.code = "200";
    s.message = "引擎初始化完成(MsgMgr)\n\"q\"\\\x01";
    // As a double, 0.93f is not exactly 0.93; the writer must choose the short text that still
    // reads back to the same float.
    s.scale = 0.93f;
    s.weight = 0.1;
    s.slot = jt::Slot::Glove;
    s.tint = jt::Colour{1, 2, 3, 255};
    s.ids = {1, -2};
    s.named = {{"b", 2.5f}, {"a", 1.0f}};
    // Integer keys become quoted names but keep numeric order, so 2 precedes 10; sorted as text,
    // "10" would come first.
    s.byId = {{10, "x"}, {2, "y"}};
    s.raw.text = R"({"k":[1,2]})";
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change the last digit.
    s.big = 9007199254740993LL;
    std::string text = write(s);
    EXPECT_NE(text.find(R"("code":"200","message":"引擎初始化完成(MsgMgr)\n\"q\"\\\u0001")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("scale":0.93,"weight":0.1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("slot":24)"), std::string::npos);
    EXPECT_NE(text.find(R"("tint":{"r":1,"g":2,"b":3,"a":255})"), std::string::npos);
    EXPECT_NE(text.find(R"("ids":[1,-2])"), std::string::npos);
    EXPECT_NE(text.find(R"("named":{"a":1.0,"b":2.5})"), std::string::npos);
    EXPECT_NE(text.find(R"("byId":{"2":"y","10":"x"})"), std::string::npos);
    EXPECT_NE(text.find(R"("raw":{"k":[1,2]})"), std::string::npos);
    EXPECT_NE(text.find(R"("big":9007199254740993)"), std::string::npos);
    EXPECT_EQ(write(jt::Empty{}), "{}");

    // Written text reads back to the same values.
    auto back = readExact<Sample>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message, s.message);
    EXPECT_EQ(back->scale, 0.93f);
    EXPECT_EQ(back->big, s.big);
    EXPECT_EQ(back->byId, s.byId);
    EXPECT_EQ(back->raw, s.raw);
    // Writing the value that was read must reproduce the text exactly, which also covers the
    // fields not compared one by one.
    EXPECT_EQ(write(*back), text);
}

TEST(JsonTest, ReadersMapKeysByTheirRules) {
    struct Case {
        const char* text;
        ReadMode mode;
        std::string name;             // expected `name`
        std::optional<std::string> code;
        int count;
    };
    // Beyond the notes on the rows: an exact key wins even when the differently cased one comes
    // first, null leaves a plain field at its default, and 4.0 is accepted as the integer 4
    // because it has no fraction.
    const Case cases[] = {
        {R"({})", ReadMode::Exact, "initial", std::nullopt, 7},                          // missing keys keep defaults
        {R"({"name":"n","unknown":[1],"count":3})", ReadMode::Exact, "n", std::nullopt, 3},  // unknown ignored
        {R"({"NAME":"n","Count":3})", ReadMode::Exact, "initial", std::nullopt, 7},       // exact: case matters
        {R"({"NAME":"n","Count":3})", ReadMode::Loose, "n", std::nullopt, 3},             // loose: case fallback
        {R"({"Name":"wrong","name":"right"})", ReadMode::Loose, "right", std::nullopt, 7},  // exact key first
        {R"({"code":200})", ReadMode::Loose, "initial", "200", 7},                        // number into text
        {R"({"code":true})", ReadMode::Loose, "initial", "true", 7},
        {R"({"code":2.5})", ReadMode::Loose, "initial", "2.5", 7},
        {R"({"code":null,"name":null,"count":null})", ReadMode::Loose, "initial", std::nullopt, 7},
        {R"({"count":4.0})", ReadMode::Exact, "initial", std::nullopt, 4},
    };
    for (const auto& c : cases) {
        auto rec = c.mode == ReadMode::Exact ? readExact<Sample>(c.text) : readLoose<Sample>(c.text);
        ASSERT_TRUE(rec) << c.text;
        EXPECT_EQ(rec->name, c.name) << c.text;
        EXPECT_EQ(rec->code, c.code) << c.text;
        EXPECT_EQ(rec->count, c.count) << c.text;
    }
}

TEST(JsonTest, ReadersRejectWrongKindsAndBadText) {
    // The last row uses a key that Sample does not have. Unknown keys are otherwise ignored, so
    // this shows that an unrepresentable number fails the whole text wherever it stands.
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
    const char* bad[] = {
        R"({"code":200})",         // exact: a number is not a text
        R"({"count":"3"})",        // a text is not an integer
        R"({"count":1.5})",        // nor is a fraction
        R"({"count":4294967296})",  // out of range
        R"({"colour":[1]})",       // an array is not a record
        R"({"ids":{"a":1}})",
        R"({"byId":{"x":"y"}})",   // member name is not an integer
        R"({"on":1})",
        R"([1,2])",
        R"({"name":"secret-token")",  // not JSON
        R"({"d":1e999999})",            // a number beyond a double
    };
    for (const char* text : bad) {
        EXPECT_THROW(readExact<Sample>(text), JsonError) << text;
    }
    try {
        readLoose<Sample>(R"({"colours":[{"r":1},{"r":"x"}]})");
        FAIL();
    } catch (const JsonError& e) {
        // The message carries the path to the bad value: field, zero-based index, inner field.
        // Here the first colour is fine and the second, [1], has text in r.
        EXPECT_STREQ(e.what(), "'colours' [1] 'r': expected an integer, found string");
    }
    try {
        readExact<Sample>(R"({"name":"secret-token")");
        FAIL();
    } catch (const JsonError& e) {
        // A parse error must not quote the input, because the text may hold values that should not
        // end up in a message.
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

TEST(JsonTest, EmptyAndNullTextsGiveNoRecord) {
    EXPECT_FALSE(readExact<Sample>(""));
    EXPECT_FALSE(readLoose<Sample>(""));
    EXPECT_FALSE(readLoose<Sample>("null"));
    // Only a text of length zero counts as absent; a single space is handed to the parser and
    // fails as invalid JSON.
    EXPECT_THROW(readLoose<Sample>(" "), JsonError);
}

TEST(JsonTest, EnumsNestedAndPointerFields) {
    // Loose reading takes an enum from a number inside text, so "5" becomes Hair. The partial tint
    // creates a Colour in which g, b and a keep their 0.
    auto s = readLoose<Sample>(R"({"slot":"5","tint":{"r":9},"named":{"x":1}})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->slot, jt::Slot::Hair);
    ASSERT_TRUE(s->tint);
    EXPECT_EQ(s->tint->r, 9);
    EXPECT_EQ(s->named.at("x"), 1.0f);
    EXPECT_EQ(readLoose<Sample>(R"({"slot":24})")->slot, jt::Slot::Glove);

    auto n = readExact<jt::Nested>(R"({"items":[{"v":"a"},{"v":"b"}],"maybe":{"v":"m"}})");
    ASSERT_TRUE(n);
    ASSERT_EQ(n->items.size(), 2u);
    EXPECT_EQ(n->items[1].v, "b");
    ASSERT_TRUE(n->maybe);
    EXPECT_EQ(n->maybe->v, "m");
    EXPECT_EQ(write(*n), R"({"items":[{"v":"a"},{"v":"b"}],"maybe":{"v":"m"}})");
    // A null unique_ptr is written as null, like an empty optional.
    EXPECT_EQ(write(jt::Nested{}), R"({"items":[],"maybe":null})");
}

TEST(JsonTest, DateTimesTravelAsIsoText) {
    // The last two numbers are the fraction in units of 100 ns and the offset in minutes: 1234567
    // becomes .1234567 and 480 becomes +08:00. All seven digits must survive, as the ticks are
    // compared after reading.
    jt::Stamped s{engine::DateTime::fromLocal(2024, 1, 29, 12, 34, 56, 1234567, 480), {true, false}};
    EXPECT_EQ(write(s), R"({"time":"2024-01-29T12:34:56.1234567+08:00","flags":[true,false]})");
    auto back = readExact<jt::Stamped>(write(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->time.unixTicks, s.time.unixTicks);
    EXPECT_EQ(back->flags, s.flags);
    EXPECT_THROW(readExact<jt::Stamped>(R"({"time":"noon"})"), JsonError);
}

TEST(JsonTest, AliasKeysFollowTheFieldsAndGiveWayToThem) {
    jt::Role r{"a1", "wave", 0.5f};
    // Aliases follow all regular fields, in the order of their declaration, and repeat the value
    // of the field they stand for.
    EXPECT_EQ(write(r), R"({"m_name":"a1","m_action":"wave","m_morphspeed":0.5,"Action":"wave","Name":"a1"})");
    struct Case { const char* text; std::optional<std::string> action; };
    // An alias fills its field only if the field's own key is absent, whichever comes first in the
    // text. A key that is present with null still counts, so the alias "x" is not used.
    for (auto c : {Case{R"({"Action":"jump"})", "jump"}, Case{R"({"Action":"jump","m_action":"sit"})", "sit"},
                   Case{R"({"m_action":"sit","Action":"jump"})", "sit"}, Case{R"({"m_action":null,"Action":"x"})", std::nullopt},
                   Case{R"({})", std::nullopt}}) {
        auto back = readExact<jt::Role>(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_action, c.action) << c.text;
    }
}
