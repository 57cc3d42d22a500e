#pragma once
// The upload wrapper: the object-store client made from Config's endpoint and credentials, and the blocking
// put of a local file into Config's bucket.
//
//   PutObjectSample::InitOss(reply.data.bucketName, reply.data.endpoint);   // every scene's set-up
//   Config::AccessKeyId = ...; Config::AccessKeySecret = ...; Config::SecurityToken = ...;
//   PutObjectSample::CreateOssClient();
//   std::string id = PutObjectSample::PutObject("videos/20240129/7_1706500000.mp4", path);
//   if (id.starts_with("上传失败")) showReupload();
#include <memory>
#include <string>

#include "engine/objstore/ObjectStoreClient.h"

namespace avm {

class PutObjectSample {
public:
    static constexpr const char* kFailure = "上传失败";

    // Copies taken when the client was made.
    static inline std::string accessKeyId;
    static inline std::string accessKeySecret;
    static inline std::string endpoint;
    static inline std::string securityToken;
    static inline std::unique_ptr<engine::ObjectStoreClient> client;

    // Stores bucket and endpoint; the public address is the endpoint with every "http://" replaced by
    // "https://" + bucket + "." (an endpoint without "http://" is taken as it is).
    static void InitOss(const std::string& ossBucketName, const std::string& ossEndpoint);
    // A new client from Config's endpoint and credentials, replacing the previous one.
    static void CreateOssClient();
    // Puts the file under the key, blocking; the request id, or "上传失败\n" + the error's message.
    static std::string PutObject(const std::string& upOssPath, const std::string& fileToUpload);
};

}  // namespace avm
