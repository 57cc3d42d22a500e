#pragma once
// The web API's endpoint table: one field per endpoint. A new table holds the bare paths; the scene's set-up
// command joins them to the host's access point with SetDynamicService. The table is a per-scene single
// instance (Singleton<GlobalIP>), so after a scene change it holds bare paths again until the next set-up.
#include <string>

#include "engine/core/Behaviour.h"

namespace avm {

// (field, path): /auth/ paths are sent with the user token, /open/ paths without; a path ending in "=" or "?"
// takes the id or query the caller appends.
#define AVM_GLOBALIP_ENDPOINTS(X) \
    X(actFindListByListId, "/auth/v1.7.4/action/findListByLabelId") \
    X(actionFindTagTreeUrlGet, "/auth/v1.1.0/actionTag/findTagTree") \
    X(emojiListUrl, "/auth/v1.1.0/emoji/list") \
    X(foreGroundListUrl, "/auth/v1.1.0/foreGround/list") \
    X(backGroundListUrl, "/auth/v1.1.0/backGround/list") \
    X(roleEmojiUrl, "/auth/V1.7.1/tts/addNew?") \
    X(commitRoleInfo, "/auth/v1.1.0/theatreScript/addScript") \
    X(threatreByTheatreId, "/open/v1.0.0/theatre/detail?theatreId=") \
    X(personDetail, "/open/v1.1.0/person/detail") \
    X(personSize, "/open/v1.3.3/env/detail") \
    X(sensitivewd, "/open/v4/sensitivewd/newFilter?wd=") \
    X(cameraActionModelId, "/open/v1.5.9/action/getCameraByActionModelId?actionModelId=") \
    X(actionpropList, "/open/V1.6.8/actionItemBase/findItemModelNew?actionId=") \
    X(purchasedBackpack, "/auth/V1.7.1/prop/selectPropBackpackUnity") \
    X(dubServiceList, "/open/V1.7.1/tts/selectVirtualDubServiceList") \
    X(selectActionListByIds, "/auth/v1.8.0/action/selectActionListByIds") \
    X(selectActionListByTagIds, "/auth/v1.8.0/action/selectActionListByTagIds") \
    X(selectRecentActionList, "/auth/v1.8.1/action/selectRecentActionList") \
    X(saveUserUnityRecord, "/auth/v1.8.1/action/saveUserUnityRecord") \
    X(selectHotActionList, "/auth/v1.8.2/action/selectHotActionGroupNewList") \
    X(selectLikeActionNameList, "/auth/v1.8.1/action/selectLikeActionNameList") \
    X(getOssConfig, "/open/v1.8.2/getOssConfig") \
    X(getUploadAccessKeyForMobile, "/auth/v1.0.0/getUploadAccessKeyForMobile") \
    X(findUnityProductByRelationId, "/auth/V1.8.2/mall/findUnityProductByRelationId") \
    X(buyProduct, "/auth/V1.7.4/mall/buyProduct") \
    X(selectAvatarPresetList, "/auth/V1.8.3/avatar/selectAvatarPresetProductList") \
    X(selectModuleList, "/auth/V1.8.3/avatar/selectModuleProductList") \
    X(selectModuleProductNewList, "/auth/V1.9.0/avatar/selectModuleGroupProductList") \
    X(selectModulePresetColorList, "/auth/V1.8.3/avatar/selectColorPresetList") \
    X(selectAvatarActionList, "/auth/V1.8.3/avatar/selectAvatarActionNewList") \
    X(selectCapitalByUserId, "/auth/V1.8.3/userCapital/selectCapitalByUserId") \
    X(buyTaCartProduct, "/auth/V1.8.3/avatar/buyTaCartProduct") \
    X(setFbx, "/auth/V1.8.3/avatar/setFbx") \
    X(testDebugUser, "/auth/V1.9.0/user/testDebugUser") \
    X(addRoleWish, "/auth/V1.9.1/avatar/addRoleWish") \
    X(selectPresetHairbaseList, "/auth/V1.9.2/avatar/selectPresetHairbaseList") \
    X(selectHairProductList, "/auth/V1.9.2/avatar/selectAvatarPresetHairProductList") \
    X(modifyRoleEmojis, "/auth/V1.8.3/avatar/modifyRoleEmojis")

class GlobalIP : public engine::Behaviour {
public:
    std::string NETWORK_IP;  // the access point
#define AVM_GLOBALIP_FIELD(name, path) std::string name = path;
    AVM_GLOBALIP_ENDPOINTS(AVM_GLOBALIP_FIELD)
#undef AVM_GLOBALIP_FIELD

    // Every endpoint becomes `_ip` + its built-in path (not its current value, so a second call with another
    // access point gives correct addresses).
    void SetDynamicService(const std::string& _ip);
    // Empties the access point and every endpoint.
    void resetIPData();
};

}  // namespace avm
