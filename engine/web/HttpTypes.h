#pragma once
// Plain records shared by the web layer and its transports.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Head };
const char* toString(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
// Header names compare case-insensitively; the first match wins.
std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name);

// Both bounds inclusive, as in a "Range: bytes=first-last" header.
struct ByteRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// Zero means "no limit". A transfer slower than lowSpeedBytesPerSecond for lowSpeedTime is aborted.
struct WebTimeouts {
    std::chrono::milliseconds connect{0};
    long lowSpeedBytesPerSecond = 0;
    std::chrono::seconds lowSpeedTime{0};
};

// What the transport is asked to move. `url` is sent as it stands (already address-safe).
struct TransferRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::optional<std::vector<std::uint8_t>> body;  // none and empty differ on the wire
    std::string uploadFile;    // PUT: the body is streamed from this file instead
    std::optional<ByteRange> range;
    std::string downloadFile;  // a success body is written here as it arrives; otherwise it is kept in memory
    WebTimeouts timeouts;
};

struct TransferResult {
    long status = 0;     // response code; 0 when no response was read
    std::string error;   // transport error text; empty when the exchange completed
    HttpHeaders headers;
    std::vector<std::uint8_t> body;  // in memory unless it went to the download file
    std::uint64_t received = 0;      // body bytes received
};

struct TransferProgress {
    std::uint64_t received = 0;
    std::int64_t total = -1;  // -1 while the length is unknown
};

}  // namespace engine
