/*
 * Plain value types for the shop's JSON replies, most of them nested as an envelope of code,
 * message and data. Each struct is followed by an AVM_RECORD line naming its fields, so a new
 * field has to be added in both places. Optional members tell an absent value from an empty one,
 * while the numbers fall back to 0.
 */
#pragma once
// Records of the in-editor purchase: the product behind a catalogue item, a pack's contents, the purchase reply,
// and the purchased backpack the director keeps.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

struct UserCapital {
    int coinNum = 0;
    int diamondNum = 0;
    int goldDiamondNum = 0;
};
AVM_RECORD(UserCapital, coinNum, diamondNum, goldDiamondNum)

struct FindUnityProductByRelationIdData {
    // Sent back in the order to say what is bought.
    int productId = 0;
    std::optional<std::string> customProductName;
    std::optional<std::string> customProductDetail;
    std::optional<std::string> customProductUrl;
    int coinOriginalPrice = 0;
    // The sale prices, not the original ones, decide which buy buttons appear; at 0 the currency
    // is not offered.
    int coinSalePrice = 0;
    int diamondOriginalPrice = 0;
    int diamondSalePrice = 0;
    int isPack = 0;  // 0 a single product
    // Without balances the purchase panel refuses to lay the product out.
    std::optional<UserCapital> userCapital;
};
AVM_RECORD(FindUnityProductByRelationIdData, productId, customProductName, customProductDetail, customProductUrl,
           coinOriginalPrice, coinSalePrice, diamondOriginalPrice, diamondSalePrice, isPack, userCapital)

struct FindUnityProductByRelationIdMsg {
    // Codes are text and are compared as such, for example with "200".
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<FindUnityProductByRelationIdData> data;
};
AVM_RECORD(FindUnityProductByRelationIdMsg, code, message, data)

struct FindUnityProductByRelationIdData2ProductPropList {
    std::optional<std::string> propName;
    std::optional<std::string> propType;  // "2" a prop, "3" an action
    std::optional<std::string> cover;
    std::optional<std::string> relationId;
};
AVM_RECORD(FindUnityProductByRelationIdData2ProductPropList, propName, propType, cover, relationId)

struct FindUnityProductByRelationIdData2 {
    // A second view of the product reply, read only for packs. Not optional, so no contents is
    // simply an empty list.
    std::vector<FindUnityProductByRelationIdData2ProductPropList> productPropList;
};
AVM_RECORD(FindUnityProductByRelationIdData2, productPropList)

struct FindUnityProductByRelationIdMsg2 {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<FindUnityProductByRelationIdData2> data;
};
AVM_RECORD(FindUnityProductByRelationIdMsg2, code, message, data)

struct FindUnityProductByRelationIdData3 {
    // A non-empty id is what the panel accepts as proof of a completed order.
    std::optional<std::string> productOrderId;
};
AVM_RECORD(FindUnityProductByRelationIdData3, productOrderId)

struct ServerMessage {
    // Besides "200", the panel knows "10009" for too few coins and "10008" for too few diamonds.
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<FindUnityProductByRelationIdData3> data;
};
AVM_RECORD(ServerMessage, code, message, data)

struct PurchasedBackpackCommodity {
    std::optional<std::string> relationId;
    std::optional<std::string> source;  // empty for goods bought in the editor
};
AVM_RECORD(PurchasedBackpackCommodity, relationId, source)

struct PurchasedBackpack {
    // Each list may be missing until a fetch or a first purchase supplies it. Purchases in the
    // panel fill the action and item lists only.
    std::optional<std::vector<PurchasedBackpackCommodity>> actionPropList;
    std::optional<std::vector<PurchasedBackpackCommodity>> itemPropList;
    std::optional<std::vector<PurchasedBackpackCommodity>> virtualDubPropList;
};
AVM_RECORD(PurchasedBackpack, actionPropList, itemPropList, virtualDubPropList)

struct PurchasedBackpackMsg {
    std::optional<std::string> code;
    std::optional<std::string> messmessage;
    // Replaces the panel's whole backpack, even when absent.
    std::optional<PurchasedBackpack> data;
};
AVM_RECORD(PurchasedBackpackMsg, code, messmessage, data)

}  // namespace avm
