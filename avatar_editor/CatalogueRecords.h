#pragma once
// Catalogue items as the web API describes them (the worn module, its price, its ownership state), the wardrobe's
// page reply, and the shop's balance, purchase and wish-list bodies. Plain records; JSON keys are the field names.
//
// Nested records are shared pointers: an absent one is null (a catalogue item without propResponse is valid), and
// the try-on cart keeps the card's own Product. The helpers below read through missing parts.
//
//   auto page = JsonTool::Deserialize<selectModuleProductNewListData>(replyText);
//   for (const ProductPtr& p : page->data[0].products) if (!isOwnedFlag(flagOf(*p))) ...
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "engine/json/Record.h"

namespace avm {

struct ProductResponse {
    std::int64_t productId = 0;  // purchase, wish list, owned list, shop icon name
    std::string customProductName;
    std::string customProductUrl;
    int coinSalePrice = 0;  // 0: not sold for coins
    int diamondSalePrice = 0;
    int coinOriginalPrice = 0;  // struck through when above the sale price
    int diamondOriginalPrice = 0;
};
AVM_RECORD(ProductResponse, productId, customProductName, customProductUrl, coinSalePrice, diamondSalePrice,
           coinOriginalPrice, diamondOriginalPrice)

// How a limited item is obtained.
struct PropResponse {
    std::string source;
};
AVM_RECORD(PropResponse, source)

// Ownership flags of TaProduct.flag.
namespace productflag {
inline constexpr int Owned = 1;  // 0 counts as owned too
inline constexpr int Coins = 2;
inline constexpr int Diamonds = 3;
inline constexpr int Limited = 4;  // cannot be bought, only obtained elsewhere
}  // namespace productflag

struct TaProduct {
    int flag = 0;
    std::shared_ptr<ProductResponse> productResponse;
    std::shared_ptr<PropResponse> propResponse;  // read for limited items only
};
AVM_RECORD(TaProduct, flag, productResponse, propResponse)

struct Product {
    std::shared_ptr<TaProduct> taProduct;
    ModuleData avatarModule;  // its moduleType is the cart key
    int isSetting = 0;        // > 0: the item's colours can be set
};
AVM_RECORD(Product, taProduct, avatarModule, isSetting)

using ProductPtr = std::shared_ptr<Product>;

// One category row of a wardrobe page.
struct ClothingProduct {
    std::string clothingTypeName;
    std::vector<ProductPtr> products;
};
AVM_RECORD(ClothingProduct, clothingTypeName, products)

// Reply of the wardrobe's page request.
struct selectModuleProductNewListData {
    std::string code;
    std::string message;
    std::vector<ClothingProduct> data;
};
AVM_RECORD(selectModuleProductNewListData, code, message, data)

// Body of the purchase request.
struct BuyTaCart {
    int buyType = 0;  // 10 coins where an item has a coin price, 20 diamonds where it has a diamond price
    std::vector<std::int64_t> productIdList;
};
AVM_RECORD(BuyTaCart, buyType, productIdList)

struct SelectCapitalByUserId {
    int coinNum = 0;
    int diamondNum = 0;
};
AVM_RECORD(SelectCapitalByUserId, coinNum, diamondNum)

// Reply of the balance request.
struct SelectCapitalByUserIdData {
    std::string code;
    std::string message;
    std::shared_ptr<SelectCapitalByUserId> data;
};
AVM_RECORD(SelectCapitalByUserIdData, code, message, data)

// A balance inside other replies.
struct UserCapital {
    int coinNum = 0;
    int diamondNum = 0;
    int goldDiamondNum = 0;
};
AVM_RECORD(UserCapital, coinNum, diamondNum, goldDiamondNum)

// Body of the wish-list request.
struct ProductWishAddRequest {
    std::int64_t avatarRoleId = 0;
    std::int64_t productId = 0;
};
AVM_RECORD(ProductWishAddRequest, avatarRoleId, productId)

// Reading through missing parts: an item without taProduct has flag 0, without productResponse id 0.
inline int flagOf(const Product& p) { return p.taProduct ? p.taProduct->flag : 0; }
inline std::int64_t productIdOf(const Product& p) {
    return p.taProduct && p.taProduct->productResponse ? p.taProduct->productResponse->productId : 0;
}
inline std::string moduleTypeOf(const Product& p) { return p.avatarModule ? p.avatarModule->moduleType : ""; }
// Flags 0 and 1 are owned.
inline bool isOwnedFlag(int flag) { return flag < productflag::Coins; }

}  // namespace avm
