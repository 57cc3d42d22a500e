#pragma once
// Replies of the web API endpoints that the foundation itself reads. Every reply is the envelope
// {code, message, data}; "200" in code is success.
#include <string>

#include "engine/json/Record.h"

namespace avm {

// The resource environment: data is the environment path below the resource server base.
struct FindUnityEnv {
    std::string code;
    std::string message;
    std::string data;
};
AVM_RECORD(FindUnityEnv, code, message, data)

// The object-store configuration that every scene's set-up fetches.
struct GetOssConfigData {
    std::string bucketName;
    std::string endpoint;
    std::string siteName;  // the second resource site
};
AVM_RECORD(GetOssConfigData, bucketName, endpoint, siteName)

struct GetOssConfigMsg {
    std::string code;
    std::string message;
    GetOssConfigData data;
};
AVM_RECORD(GetOssConfigMsg, code, message, data)

}  // namespace avm
