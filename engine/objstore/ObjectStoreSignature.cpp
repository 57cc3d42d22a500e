#include "engine/objstore/ObjectStoreSignature.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/base/Crypto.h"

namespace engine {
namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct MdContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace

std::string objectStoreStringToSign(std::string_view verb, std::string_view md5, std::string_view contentType,
                                    std::string_view date, const HttpHeaders& headers, std::string_view resource) {
    std::vector<std::pair<std::string, std::string>> oss;
    for (const auto& [name, value] : headers) {
        std::string key = lower(name);
        if (key.starts_with("x-oss-")) oss.emplace_back(std::move(key), value);
    }
    std::sort(oss.begin(), oss.end());
    std::string out;
    out.append(verb).append("\n").append(md5).append("\n").append(contentType).append("\n").append(date).append("\n");
    for (const auto& [name, value] : oss) out.append(name).append(":").append(value).append("\n");
    out.append(resource);
    return out;
}

std::string objectStoreSignature(std::string_view secret, std::string_view stringToSign) {
    return base64Encode(hmacSha1(secret, stringToSign));
}

std::string httpDate(std::time_t utcSeconds) {
    std::tm tm{};
    gmtime_r(&utcSeconds, &tm);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::optional<std::time_t> parseHttpDate(std::string_view text) {
    char day[4] = {}, month[4] = {}, zone[4] = {};
    int mday = 0, year = 0, hour = 0, minute = 0, second = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%3s, %d %3s %d %d:%d:%d %3s", day, &mday, month, &year, &hour, &minute, &second,
                    zone) != 8 ||
        std::string_view(zone) != "GMT")
        return std::nullopt;
    auto m = std::find_if(std::begin(kMonths), std::end(kMonths), [&](const char* name) { return month == std::string_view(name); });
    if (m == std::end(kMonths) || mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = static_cast<int>(m - std::begin(kMonths));
    tm.tm_mday = mday;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

std::string contentMd5(std::string_view bytes) { return base64Encode(md5Raw(bytes)); }

std::optional<std::string> contentMd5OfFile(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    // Read in pieces: uploads can be large videos.
    std::unique_ptr<EVP_MD_CTX, MdContextDeleter> ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr);
    std::array<char, 64 * 1024> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), n);
    if (std::ferror(file.get())) return std::nullopt;
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx.get(), digest.data(), &size);
    digest.resize(size);
    return base64Encode(digest);
}

}  // namespace engine
