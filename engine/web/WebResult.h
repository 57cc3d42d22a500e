#pragma once
// The outcome of a web request.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "engine/web/HttpTypes.h"

namespace engine {

enum class WebOutcome {
    InProgress,
    Success,
    HttpError,     // the server answered with a status of 400 or more; the body is still readable
    NetworkError,  // no complete response (refused, dropped, timed out, local file missing)
    DataError,     // the body arrived but could not be turned into the target (an undecodable picture or sound)
};

enum class AudioType { Unknown, Wav, Mp3 };
// By the address's extension (".wav"/".WAV", ".mp3"/".MP3"), ignoring a query; else Unknown.
AudioType audioTypeOf(std::string_view url);

struct WebResult {
    bool done = false;
    long responseCode = 0;
    WebOutcome outcome = WebOutcome::InProgress;
    std::string error;  // never empty after a failure; empty on success
    HttpHeaders headers;
    std::vector<std::uint8_t> body;  // empty when the body went to a file
    std::uint64_t received = 0;
    std::int64_t total = -1;  // announced length, -1 when unknown
    Ref<Texture2D> texture;  // texture target, on success; owned by the engine's asset store
    Ref<Asset> audio;        // audio target, on success: the clip the registered audio decoder made
    AudioType audioType = AudioType::Unknown;  // audio target: the type the body was read as

    bool succeeded() const { return outcome == WebOutcome::Success; }
    bool isHttpError() const { return outcome == WebOutcome::HttpError; }
    bool isNetworkError() const { return outcome == WebOutcome::NetworkError; }
    std::string text() const { return {body.begin(), body.end()}; }
};

}  // namespace engine
