/*
 * Checks how loosely incoming JSON is read into records and how exactly outgoing records are
 * written.
 */
#include <gtest/gtest.h>

#include "foundation/common/JsonTool.h"
#include "foundation/messages/MessageRecords.h"

using namespace avm;

namespace {
struct Reply {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<std::string> data;
};
AVM_RECORD(Reply, code, message, data)
}  // namespace

// Keys match whatever their case, the number 200 becomes the text "200" and unknown keys are
// skipped. "null" and empty text give no record, while text that is not JSON, or a string where a
// list belongs, throws.
TEST(JsonToolTest, DeserializeCoercesAndMatchesLoosely) {
    auto r = JsonTool::Deserialize<Reply>(R"({"Code":200,"MESSAGE":"成功","data":["a"],"extra":{}})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, "200");
    EXPECT_EQ(r->message, "成功");
    EXPECT_EQ(r->data, std::vector<std::string>{"a"});
    EXPECT_FALSE(JsonTool::Deserialize<Reply>("null"));
    EXPECT_FALSE(JsonTool::Deserialize<Reply>(""));
    EXPECT_THROW(JsonTool::Deserialize<Reply>("<html>"), engine::json::JsonError);
    EXPECT_THROW(JsonTool::Deserialize<Reply>(R"({"data":"a"})"), engine::json::JsonError);
}

// An unset optional is written as null and not left out, and fields keep the order shown. Quotes
// and line breaks inside values are escaped.
TEST(JsonToolTest, EnvelopesAreWrittenAsTheHostReadsThem) {
    EXPECT_EQ(JsonTool::Serialize(ToAppData{1002, {}}), R"({"id":1002,"data":null})");
    EXPECT_EQ(JsonTool::Serialize(SendMsgData{"0000", std::nullopt, "可以切换场景"}),
              R"({"id":"0000","code":null,"data":"可以切换场景"})");
    EXPECT_EQ(JsonTool::Serialize(UnityErrorData{"8888", UnityErrorData_data{"c\"x", "at A\nat B"}}),
              R"({"id":"8888","data":{"condition":"c\"x","stackTrace":"at A\nat B"}})");
    EXPECT_EQ(JsonTool::Serialize(BusinessData{"1203", BusinessData_data{"保存设定", "1"}}),
              R"({"id":"1203","data":{"content":"保存设定","enable":"1"}})");
    EXPECT_EQ(JsonTool::Serialize(BusinessData{"3000", std::nullopt}), R"({"id":"3000","data":null})");
}
