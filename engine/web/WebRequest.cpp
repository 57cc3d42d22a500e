/*
 * Collects a TransferRequest through chained setters that return the same object, and holds the
 * registered audio decoder. Nothing is exchanged until send() or perform() is called. The blocking
 * helpers at the end are short chains over perform().
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <mutex>

#include "engine/text/UrlEncode.h"
#include "engine/web/WebAudioDecoder.h"
#include "engine/web/WebOperation.h"

namespace engine {

namespace {

// The mutex and the slot are function-local statics, made on first use, so a decoder can be
// registered even during static initialisation.
std::mutex& decoderMutex() {
    static std::mutex m;
    return m;
}

WebAudioDecoder& decoderSlot() {
    static WebAudioDecoder decoder;
    return decoder;
}

}  // namespace

WebAudioDecoder setWebAudioDecoder(WebAudioDecoder decoder) {
    std::lock_guard lock(decoderMutex());
    return std::exchange(decoderSlot(), std::move(decoder));
}

WebAudioDecoder webAudioDecoder() {
    std::lock_guard lock(decoderMutex());
    // The copy is made under the lock and then run without it, so replacing the decoder does not
    // disturb a decode in progress.
    return decoderSlot();
}

AudioType audioTypeOf(std::string_view url) {
    // Without a '?', find gives npos and min turns it into the full length. "a.mp3?v=2" is cut to
    // "a.mp3".
    url = url.substr(0, std::min(url.find('?'), url.size()));
    if (url.ends_with(".wav") || url.ends_with(".WAV")) return AudioType::Wav;
    if (url.ends_with(".mp3") || url.ends_with(".MP3")) return AudioType::Mp3;
    return AudioType::Unknown;
}

WebRequest::WebRequest(HttpMethod method, std::string_view url) {
    transfer_.method = method;
    transfer_.url = text::escapeAddress(url);
}

WebRequest& WebRequest::header(std::string name, std::string value) {
    // Appends, so a name given twice is kept as two entries.
    transfer_.headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::body(std::vector<std::uint8_t> bytes) {
    transfer_.body = std::move(bytes);
    return *this;
}

WebRequest& WebRequest::body(std::string_view text) { return body(std::vector<std::uint8_t>(text.begin(), text.end())); }

WebRequest& WebRequest::range(std::int64_t first, std::int64_t last) {
    transfer_.range = ByteRange{first, last};
    return *this;
}

WebRequest& WebRequest::timeouts(WebTimeouts limits) {
    transfer_.timeouts = limits;
    // Tells perform() not to put kBlockingTimeouts in place of these limits.
    timeoutsSet_ = true;
    return *this;
}

WebRequest& WebRequest::toFile(std::string path) {
    target_ = DownloadTarget::File;
    transfer_.downloadFile = std::move(path);
    return *this;
}

WebRequest& WebRequest::toTexture(bool readable) {
    target_ = DownloadTarget::Texture;
    readableTexture_ = readable;
    // Undoes an earlier toFile(); otherwise the body would go to the file and leave nothing to
    // decode.
    transfer_.downloadFile.clear();
    return *this;
}

WebRequest& WebRequest::toAudio(AudioType type) {
    target_ = DownloadTarget::Audio;
    audioType_ = type;
    transfer_.downloadFile.clear();
    return *this;
}

std::shared_ptr<WebOperation> WebRequest::send() const {
    // The operation gets its own copy, so this request can be changed or sent again.
    auto op = std::make_shared<WebOperation>(*this);
    op->start();
    return op;
}

std::int64_t webContentLength(std::string_view url, const WebTimeouts& limits) {
    WebResult result = WebRequest::head(url).timeouts(limits).perform();
    if (!result.succeeded()) return -1;
    auto length = findHeader(result.headers, "Content-Length");
    if (!length) return -1;
    try {
        // Text that is no number makes stoll throw, which ends as -1.
        return std::stoll(*length);
    } catch (...) {
        return -1;
    }
}

WebResult webDownloadToFile(std::string_view url, const std::string& path, const WebTimeouts& limits) {
    return WebRequest::get(url).timeouts(limits).toFile(path).perform();
}

}  // namespace engine
