#pragma once
// The object store's settings. The access key id and secret start as settings ("oss.accessKeyId",
// "oss.accessKeySecret"; empty unless configured) and are replaced by temporary credentials before every
// client is made; bucket, endpoint and public address come from the object-store configuration reply.
// The secret and the security token are never logged.
#include <string>

namespace avm {

struct Config {
    static inline std::string AccessKeyId;
    static inline std::string AccessKeySecret;
    static inline std::string Endpoint = "http://localhost:8750";
    static inline std::string BucketName;
    static inline std::string SecurityToken;
    // The public address prefix of uploaded objects.
    static inline std::string PutUrl = "https://sample-bucket.localhost:8750";
};

}  // namespace avm
