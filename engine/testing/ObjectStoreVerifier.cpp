/*
 * Plays the storage service for signed uploads: a PUT is checked step by step, and its body is
 * kept in memory only when every check passes. handle() does the work under the mutex and returns
 * at the first failure with an XML error built by fail(). The private helpers rely on that lock
 * being held already and must not take it again. Tests read the result through object() and
 * objectCount().
 */
#include "engine/testing/ObjectStoreVerifier.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>

namespace engine::testing {

// Copies everything, so the result does not depend on the lifetime of the HTTP request. A repeated
// header stays as separate entries.
ObjectStoreVerifier::Request ObjectStoreVerifier::Request::from(const httplib::Request& http) {
    Request request;
    request.method = http.method;
    request.host = http.get_header_value("Host");
    request.path = http.path;
    for (const auto& [name, value] : http.headers) request.headers.emplace_back(name, value);
    request.body = http.body;
    return request;
}

ObjectStoreVerifier::ObjectStoreVerifier(ObjectStoreCredentials credentials) : credentials_(std::move(credentials)) {}

// The clock is called with the mutex held, so it must not call back into this object. An empty
// function restores the system time.
void ObjectStoreVerifier::setClock(std::function<std::time_t()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

std::string ObjectStoreVerifier::nextRequestId() {
    char id[32];
    // Eight fixed characters and sixteen hex digits make 24, which fits the buffer; the first id
    // ends in 0000000000000001.
    std::snprintf(id, sizeof id, "5C0FFEE0%016X", ++counter_);
    return id;
}

// Code and message go into the XML unescaped, so callers must pass text without markup characters.
ObjectStoreVerifier::Verdict ObjectStoreVerifier::fail(int status, const std::string& code, const std::string& message) {
    Verdict v;
    v.status = status;
    v.code = code;
    const std::string id = nextRequestId();
    v.headers = {{std::string(kRequestIdHeader), id}};
    v.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>" + code + "</Code>\n  <Message>" + message +
             "</Message>\n  <RequestId>" + id + "</RequestId>\n</Error>\n";
    return v;
}

ObjectStoreVerifier::Verdict ObjectStoreVerifier::handle(const Request& r) {
    std::lock_guard lock(mutex_);
    if (r.method != "PUT") return fail(405, "MethodNotAllowed", "only PUT is served");
    // The bucket is the host up to the first dot: "photos.store.test" gives "photos". A host
    // without a dot, or starting with one, names no bucket.
    const auto dot = r.host.find('.');
    if (dot == std::string::npos || dot == 0) return fail(400, "InvalidBucketName", "the host names no bucket");
    const std::string bucket = r.host.substr(0, dot);
    // Drops the leading slash, so "/a/b.png" is stored under the key "a/b.png".
    const std::string key = r.path.size() > 1 ? r.path.substr(1) : std::string();
    if (key.empty()) return fail(400, "InvalidObjectName", "the object key is empty");

    const std::string authorization = findHeader(r.headers, "Authorization").value_or("");
    const std::string prefix = "OSS " + credentials_.accessKeyId + ":";
    if (!authorization.starts_with(prefix))
        return fail(403, "InvalidAccessKeyId", "The OSS Access Key Id you provided does not exist in our records.");
    // The token is required only when the credentials carry one.
    if (!credentials_.securityToken.empty() &&
        findHeader(r.headers, kSecurityTokenHeader).value_or("") != credentials_.securityToken)
        return fail(403, "InvalidSecurityToken", "The security token you provided is invalid.");

    const std::string date = findHeader(r.headers, "Date").value_or("");
    auto sent = parseHttpDate(date);
    const std::time_t now = clock_ ? clock_() : std::time(nullptr);
    // A missing or unreadable date fails like a wrong one. The window applies in both directions
    // and includes its edge: 900 seconds off passes, 901 does not.
    if (!sent || std::llabs(static_cast<long long>(now - *sent)) > std::chrono::seconds(kDateWindow).count())
        return fail(403, "RequestTimeTooSkewed", "The difference between the request time and the current time is too large.");

    const std::string md5 = findHeader(r.headers, "Content-MD5").value_or("");
    if (!md5.empty() && md5 != contentMd5(r.body))
        return fail(400, "InvalidDigest", "The Content-MD5 you specified was invalid.");

    // Built from the headers as received, with the date text unparsed, because the signature
    // covers the exact characters the client sent.
    const std::string toSign = objectStoreStringToSign("PUT", md5, findHeader(r.headers, "Content-Type").value_or(""),
                                                       date, r.headers, "/" + bucket + "/" + key);
    if (authorization.substr(prefix.size()) != objectStoreSignature(credentials_.accessKeySecret, toSign))
        return fail(403, "SignatureDoesNotMatch", "The request signature we calculated does not match the signature you provided.");

    // Reached only after all checks, so a refused put leaves the stored object as it was; an
    // accepted one replaces it.
    objects_[bucket + "/" + key] = r.body;
    Verdict ok;
    ok.headers = {{std::string(kRequestIdHeader), nextRequestId()}, {"ETag", "\"" + md5 + "\""}};
    return ok;
}

std::optional<std::string> ObjectStoreVerifier::object(const std::string& bucket, const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(bucket + "/" + key);
    if (it == objects_.end()) return std::nullopt;
    return it->second;
}

size_t ObjectStoreVerifier::objectCount() const {
    std::lock_guard lock(mutex_);
    return objects_.size();
}

}  // namespace engine::testing
