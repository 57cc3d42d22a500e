// Catalogue items from web replies, and the shop's request bodies built from them.
#include <gtest/gtest.h>

#include "avatar_editor/CatalogueRecords.h"
#include "foundation/common/JsonTool.h"

namespace avm {
namespace {

// The three products go from complete to bare: all parts present, one optional part missing, and
// nothing but a null. Unknown keys such as "extra" must not make the page fail.
TEST(CatalogueRecordsTest, AWardrobePageReadsItemsWithAndWithoutTheirOptionalParts) {
    const auto page = JsonTool::Deserialize<selectModuleProductNewListData>(R"({
      "code": "200", "message": "ok", "extra": 1,
      "data": [{"clothingTypeName": "上衣", "products": [
        {"isSetting": 1,
         "taProduct": {"flag": 4, "productResponse": {"productId": 9007199254740993, "coinSalePrice": 30},
                       "propResponse": {"source": "活动"}},
         "avatarModule": {"moduleType": "13", "partName": "jacket1", "loadType": "2"}},
        {"taProduct": {"flag": 2, "productResponse": {"productId": 7}}, "avatarModule": {"moduleType": "14"}},
        {"avatarModule": null}
      ]}]})");
    // An unreadable reply gives an empty result, so this has to hold before the page is
    // dereferenced.
    ASSERT_TRUE(page);
    ASSERT_EQ(page->data.size(), 1u);
    const auto& products = page->data[0].products;
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(page->data[0].clothingTypeName, "上衣");

    EXPECT_EQ(flagOf(*products[0]), productflag::Limited);
    // The id is 2 to the power of 53 plus 1. Read by way of a double it would come out as
    // 9007199254740992.
    EXPECT_EQ(productIdOf(*products[0]), 9007199254740993LL);
    EXPECT_EQ(products[0]->taProduct->propResponse->source, "活动");
    EXPECT_EQ(moduleTypeOf(*products[0]), "13");
    EXPECT_EQ(products[0]->isSetting, 1);

    EXPECT_FALSE(products[1]->taProduct->propResponse);  // valid without it
    EXPECT_EQ(productIdOf(*products[1]), 7);

    // Nothing but nulls: flag 0 counts as owned, no id, no module type.
    EXPECT_EQ(flagOf(*products[2]), 0);
    EXPECT_TRUE(isOwnedFlag(flagOf(*products[2])));
    EXPECT_EQ(productIdOf(*products[2]), 0);
    EXPECT_EQ(moduleTypeOf(*products[2]), "");
}

// The bodies are compared as whole text, which also pins the key names, their order and that ids
// are written as numbers without quotes.
TEST(CatalogueRecordsTest, IdsBeyondThirtyTwoBitsTravelUnchangedInThePurchaseAndWishListBodies) {
    const std::int64_t big = 9007199254740993LL;  // not exactly representable as a double either
    BuyTaCart cart{20, {big, 5}};
    EXPECT_EQ(JsonTool::Serialize(cart), R"({"buyType":20,"productIdList":[9007199254740993,5]})");
    // The two ids differ by one, so swapped fields would show in the text.
    ProductWishAddRequest wish{big + 1, big};
    EXPECT_EQ(JsonTool::Serialize(wish), R"({"avatarRoleId":9007199254740994,"productId":9007199254740993})");
    const auto back = JsonTool::Deserialize<ProductWishAddRequest>(JsonTool::Serialize(wish));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->productId, big);
}

// The counts sit one level down in a part that may be absent, so both levels are checked before
// they are read.
TEST(CatalogueRecordsTest, TheBalanceReplyReadsItsNestedCounts) {
    const auto reply =
        JsonTool::Deserialize<SelectCapitalByUserIdData>(R"({"code":"200","data":{"coinNum":12,"diamondNum":3}})");
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(reply->data->coinNum, 12);
    EXPECT_EQ(reply->data->diamondNum, 3);
}

}  // namespace
}  // namespace avm
