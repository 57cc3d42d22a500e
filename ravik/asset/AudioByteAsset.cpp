/*
 * Picks the audio type from the last characters of a path or URL in TypeOf, and puts it on a GET
 * request for that URL in MakeRequest.
 */
#include "ravik/asset/AudioByteAsset.h"

#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"

namespace ravik {

namespace {
bool endsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    // The length test comes first, so the subtraction can't wrap when s is shorter than the tail.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

std::optional<engine::AudioType> AudioByteAsset::TypeOf(const std::string& path) {
    // Just these two spellings match: "a.Mp3" and "a.mp3?x=1" both give nullopt.
    if (endsWith(path, ".mp3") || endsWith(path, ".MP3")) return engine::AudioType::Mp3;
    if (endsWith(path, ".wav") || endsWith(path, ".WAV")) return engine::AudioType::Wav;
    return std::nullopt;
}

std::optional<engine::WebRequest> AudioByteAsset::MakeRequest(const std::string& url) {
    auto type = TypeOf(url);
    if (!type) {
        if (Config::Detail_Debug_Log()) Debugger::Log("audio byte asset load audio error: invalid file->{0}", url);
        return std::nullopt;
    }
    auto request = engine::WebRequest::get(url);
    request.toAudio(*type);
    return request;
}

}  // namespace ravik
