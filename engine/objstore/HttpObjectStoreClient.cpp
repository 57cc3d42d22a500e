#include "engine/objstore/HttpObjectStoreClient.h"

#include <regex>

#include "engine/web/WebTransport.h"

namespace engine {
namespace {

std::string hostOf(std::string endpoint) {
    for (std::string_view scheme : {"https://", "http://"})
        if (endpoint.starts_with(scheme)) endpoint.erase(0, scheme.size());
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint;
}

std::string contentTypeOf(const std::string& key) {
    if (key.ends_with(".mp4")) return "video/mp4";
    if (key.ends_with(".png")) return "image/png";
    if (key.ends_with(".jpg")) return "image/jpeg";
    return "application/octet-stream";
}

// The <Message> of the service's XML error, if there is one.
std::string xmlMessage(const std::string& body) {
    static const std::regex message("<Message>([^<]*)</Message>");
    std::smatch m;
    return std::regex_search(body, m, message) ? m[1].str() : std::string();
}

}  // namespace

HttpObjectStoreClient::HttpObjectStoreClient(const std::string& endpoint, ObjectStoreCredentials credentials)
    : HttpObjectStoreClient(endpoint, std::move(credentials), Settings{}) {}

HttpObjectStoreClient::HttpObjectStoreClient(const std::string& endpoint, ObjectStoreCredentials credentials,
                                             Settings settings)
    : host_(hostOf(endpoint)), credentials_(std::move(credentials)), settings_(std::move(settings)) {}

std::string HttpObjectStoreClient::objectUrl(const std::string& bucket, const std::string& key) const {
    return std::string(settings_.useTls ? "https://" : "http://") + bucket + "." + host_ + "/" + key;
}

std::string HttpObjectStoreClient::putObject(const std::string& bucket, const std::string& key,
                                             const std::string& localFile) {
    if (host_.empty()) throw ObjectStoreError("the object store has no endpoint");
    if (bucket.empty()) throw ObjectStoreError("no bucket to put the file into");
    auto md5 = contentMd5OfFile(localFile);
    if (!md5) throw ObjectStoreError("cannot read the file to upload: " + localFile);

    const std::time_t now = settings_.clock ? settings_.clock() : std::time(nullptr);
    TransferRequest put;
    put.method = HttpMethod::Put;
    put.url = objectUrl(bucket, key);
    put.uploadFile = localFile;
    put.timeouts = settings_.timeouts;
    put.headers = {{"Date", httpDate(now)}, {"Content-Type", contentTypeOf(key)}, {"Content-MD5", *md5}};
    if (!credentials_.securityToken.empty())
        put.headers.emplace_back(std::string(kSecurityTokenHeader), credentials_.securityToken);
    const std::string toSign = objectStoreStringToSign("PUT", *md5, contentTypeOf(key), put.headers[0].second,
                                                       put.headers, "/" + bucket + "/" + key);
    put.headers.emplace_back("Authorization", "OSS " + credentials_.accessKeyId + ":" +
                                                  objectStoreSignature(credentials_.accessKeySecret, toSign));

    TransferResult result = WebTransport::current()->perform(put);
    if (!result.error.empty()) throw ObjectStoreError(result.error);
    const std::string body(result.body.begin(), result.body.end());
    if (result.status < 200 || result.status >= 300) {
        std::string message = xmlMessage(body);
        throw ObjectStoreError(message.empty() ? "the object store answered " + std::to_string(result.status)
                                               : message);
    }
    auto requestId = findHeader(result.headers, kRequestIdHeader);
    if (!requestId) throw ObjectStoreError("the object store sent no request id");
    return *requestId;
}

}  // namespace engine
