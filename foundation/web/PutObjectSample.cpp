/*
 * Carries upload settings through steps that must run in order: InitOss fills Config, the caller
 * adds credentials, CreateOssClient builds the client and PutObject uploads with it.
 */
#include "foundation/web/PutObjectSample.h"

#include <exception>

#include "engine/base/Log.h"
#include "foundation/web/Config.h"

namespace avm {

void PutObjectSample::InitOss(const std::string& ossBucketName, const std::string& ossEndpoint) {
    Config::BucketName = ossBucketName;
    Config::Endpoint = ossEndpoint;
    std::string url = ossEndpoint;
    const std::string from = "http://";
    const std::string to = "https://" + ossBucketName + ".";
    for (size_t pos = url.find(from); pos != std::string::npos; pos = url.find(from, pos + to.size()))
        url.replace(pos, from.size(), to);
    Config::PutUrl = url;
}

void PutObjectSample::CreateOssClient() {
    accessKeyId = Config::AccessKeyId;
    accessKeySecret = Config::AccessKeySecret;
    endpoint = Config::Endpoint;
    securityToken = Config::SecurityToken;
    client = engine::ObjectStoreClient::create(endpoint, {accessKeyId, accessKeySecret, securityToken});
}

std::string PutObjectSample::PutObject(const std::string& upOssPath, const std::string& fileToUpload) {
    try {
        if (!client) throw engine::ObjectStoreError("the object-store client has not been made");
        // The bucket is read from Config at each upload, while endpoint and credentials stay those
        // the client was made with.
        return client->putObject(Config::BucketName, upOssPath, fileToUpload);
    } catch (const std::exception& e) {
        engine::Log::info(std::string("Failed with error info: ") + e.what());
        return std::string(kFailure) + "\n" + e.what();
    }
}

}  // namespace avm
