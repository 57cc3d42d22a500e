/*
 * Turns web calls into routines. The text methods build an address or a body, textRequest adds the
 * headers, and sendText sends, waits and chooses between callback and failure log. Those methods
 * are plain functions that return sendText's routine, so address, token and failure line are
 * settled when the method is called. Pictures and videos have coroutines of their own because
 * their results are not text. The texture map is shared by the whole process, and of the loaders
 * here only LoadLocalImage fills it.
 */
#include "foundation/web/CallServer.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "engine/text/UrlEncode.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebRequest.h"
#include "foundation/safeFileComponent.h"
#include "foundation/web/UserToken.h"

namespace avm {

namespace {

using engine::Log;
using FailureLine = std::function<std::string(const std::string& responseText)>;

constexpr const char* kJsonType = "application/json;charset=utf-8";

engine::WebRequest textRequest(engine::WebRequest request, bool withToken, const char* contentType = kJsonType) {
    request.header("Content-Type", contentType);
    if (withToken) request.header("kp-token", CurrentUserToken());
    return request;
}

void logFailureKind(const engine::WebResult& result) {
    if (result.isHttpError()) Log::info("isHttpError：" + result.text());
    if (result.isNetworkError()) Log::info("isNetworkError：" + result.text());
}

// Parameters are taken by value because the coroutine outlives the call that made it; a reference
// could dangle after the co_await.
engine::Routine sendText(engine::WebRequest request, CallServer::CallBack callBack,
                         CallServer::ErrorCallBack errorCallBack, FailureLine failureLine,
                         std::string successLogPrefix = {}) {
    auto op = request.send();
    co_await op;
    if (op->result().succeeded()) {
        // The text is copied out first, since the reset gives up the operation that holds the
        // result. The callback then runs without this routine keeping the finished request.
        const std::string text = op->result().text();
        op.reset();
        if (callBack) callBack(text);
        if (!successLogPrefix.empty()) Log::info(successLogPrefix + text);
        co_return;
    }
    // Unlike the success path, the operation is kept here, because both log lines below still read
    // its result.
    if (errorCallBack) errorCallBack();
    logFailureKind(op->result());
    Log::info(failureLine(op->result().text()));
}

// Wraps a line that is complete before sending, so the reply text passed in is ignored.
FailureLine fixedLine(std::string line) {
    return [line = std::move(line)](const std::string&) { return line; };
}

}  // namespace

engine::Routine CallServer::TokenGetWebRequest(std::string url, std::string requestStr, CallBack callBack,
                                               ErrorCallBack errorCallBack) {
    const std::string address = url + "?" + requestStr;
    return sendText(textRequest(engine::WebRequest::get(address), true), std::move(callBack),
                    std::move(errorCallBack), fixedLine("网络请求异常：TokenGetWebRequest,Get参数:" + address));
}

engine::Routine CallServer::NotTokenWebRequest(std::string url, std::int64_t id, CallBack CallBack) {
    // The number is appended with no separator, so url must end where the id belongs:
    // "detail?theatreId=" with 42 gives "detail?theatreId=42".
    const std::string address = url + std::to_string(id);
    return sendText(textRequest(engine::WebRequest::get(address), false), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：NotTokenWebRequest,Get参数:" + address));
}

engine::Routine CallServer::NotTokenWebRequestInt(std::string url, std::int64_t id, CallBack CallBack) {
    const std::string address = url + std::to_string(id);
    return sendText(textRequest(engine::WebRequest::get(address), false), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：NotTokenWebRequestInt(long id),Get参数:" + address));
}

// The string overload also serves addresses that take no id: an empty one leaves url unchanged, as
// fetchOssConfig uses it.
engine::Routine CallServer::NotTokenWebRequestInt(std::string url, std::string id, CallBack CallBack) {
    const std::string address = url + id;
    return sendText(textRequest(engine::WebRequest::get(address), false), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：NotTokenWebRequestInt(string id),Get参数:" + address));
}

engine::Routine CallServer::TokenPostWebRequestFun(std::string jsonText, std::string url, CallBack CallBack) {
    auto request = textRequest(engine::WebRequest::post(url).body(jsonText), true);
    return sendText(std::move(request), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：TokenPostWebRequestFun(带验证的POST方法，传参数需要传入Json类型的字符串而不是表单)"
                              ",GetBytes参数:" +
                              jsonText + ",url:" + url));
}

namespace {

// Builds the line only on failure, because it quotes the reply. Both strings are captured by copy,
// as the caller's parameters are gone by then.
FailureLine dataRequestLine(const std::string& jsonText, const std::string& url) {
    return [jsonText, url](const std::string& responseText) {
        return "网络请求异常：TokenPostWebDataRequest,GetBytes参数:" + jsonText + "\r GetBytes参数:" + responseText +
               "\r url：" + url;
    };
}

}  // namespace

engine::Routine CallServer::TokenPostWebDataRequest(std::string jsonText, std::string url, CallBack CallBack) {
    auto request = textRequest(engine::WebRequest::post(url).body(jsonText), true);
    return sendText(std::move(request), std::move(CallBack), nullptr, dataRequestLine(jsonText, url));
}

// Here url comes before jsonText, the reverse of the other POST methods; both are strings, so
// swapped arguments still compile.
engine::Routine CallServer::TokenPostWebDataRequestSupportFailure(std::string url, std::string jsonText,
                                                                  CallBack callBack, ErrorCallBack errorCallBack) {
    auto request = engine::WebRequest::post(url);
    // Without text the body is never set, but the content type and token headers are still added
    // below.
    if (!jsonText.empty()) request.body(jsonText);
    return sendText(textRequest(std::move(request), true), std::move(callBack), std::move(errorCallBack),
                    dataRequestLine(jsonText, url));
}

engine::Routine CallServer::TokenPostWebOpenDataRequest(std::string jsonText, std::string url, CallBack CallBack) {
    auto request = textRequest(engine::WebRequest::post(url).body(jsonText), false);
    return sendText(std::move(request), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：TokenPostWebOpenDataRequest,GetBytes参数:" + jsonText));
}

engine::Routine CallServer::emojiPostFun(std::string jsonTextEntry, std::string url, CallBack CallBack) {
    auto request = textRequest(engine::WebRequest::post(url).body(jsonTextEntry), true, "application/json");
    return sendText(std::move(request), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：emojiPostFun(针对表情标签Post请求方法),GetBytes参数:" + jsonTextEntry));
}

engine::Routine CallServer::dubGetFun(std::string url, std::string voiceMes, std::string voiceType, CallBack CallBack) {
    // "content=" follows url directly, so url must already end in "?" or "&". Escaping keeps an
    // "&" inside the spoken text from starting another parameter.
    const std::string address = url + "content=" + engine::text::escapeQueryValue(voiceMes) +
                                "&voice=" + engine::text::escapeQueryValue(voiceType);
    return sendText(textRequest(engine::WebRequest::get(address), false), std::move(CallBack), nullptr,
                    fixedLine("网络请求异常：dubGerFun(获取智能语音),GetBytes参数:" + address), "得到语音Json：");
}

engine::Routine CallServer::LoadImageFromUrl(std::string TextureUrl, TextureCallBack CallBack) {
    auto op = engine::WebRequest::get(TextureUrl).toTexture().send();
    co_await op;
    // An HTTP success is not enough: a reply that yielded no texture takes the failure path too,
    // and the callback is not called.
    if (op->result().succeeded() && op->result().texture) {
        auto texture = op->result().texture;
        op.reset();
        if (CallBack) CallBack(std::move(texture));
        co_return;
    }
    logFailureKind(op->result());
    Log::info("网络请求异常：LoadImageFromUrl(通过网络链接获取图片，并将图片赋值给RawImage),GetTexture参数:" + TextureUrl);
}

engine::Routine CallServer::LoadLocalImage(std::string TextureUrl, TextureCallBack CallBack) {
    const std::string address = "file://" + TextureUrl;
    auto op = engine::WebRequest::get(address).toTexture().send();
    co_await op;
    if (!op->result().succeeded() || !op->result().texture) {
        Log::error(address + op->result().error);
        co_return;
    }
    auto texture = op->result().texture;
    op.reset();
    // Stored before the callback, so the callback can already find the picture by address. If a
    // live texture holds the key, it stays there and the callback still receives the newly loaded
    // one.
    storeTexture(address, texture);
    if (CallBack) CallBack(std::move(texture));
}

engine::Routine CallServer::LoadVideoClipFromUrl(std::string downloadVideoName, std::string videoURL) {
    const std::string persistent = engine::Engine::current().paths().persistentDataPath();
    // Keeps what precedes "Android": "/s/Android/data/files" gives "/s/" and so "/s//Video".
    // Without that word find returns npos, substr keeps the whole path, and the folder lies inside
    // the persistent one.
    const std::string folder = persistent.substr(0, persistent.find("Android")) + "/Video";
    engine::File::createDirectory(folder);
    Log::info("下载" + folder);
    // The name comes from outside: it must stay one file in that folder.
    if (!safeFileComponent(downloadVideoName + ".mp4")) {
        Log::error("LoadVideoClipFromUrl refuses the name " + downloadVideoName);
        co_return;
    }
    const std::string file = folder + "/" + downloadVideoName + ".mp4";
    // The file name alone decides, so a known name with a different videoURL sends no request and
    // keeps the first video.
    if (engine::File::exists(file)) co_return;
    auto op = engine::WebRequest::get(videoURL).send();
    co_await op;
    const auto& result = op->result();
    // The write is attempted only after a successful download; a failure of either ends in the
    // same log line.
    if (result.succeeded() &&
        engine::File::writeAllBytes(file, {reinterpret_cast<const char*>(result.body.data()), result.body.size()})) {
        Log::info("视频下载成功");
    } else {
        Log::info("请求失败");
    }
}

// A function-local static is built on first use, so the map is ready even for a caller that runs
// during static initialisation.
std::unordered_map<std::string, engine::Ref<engine::Texture2D>>& CallServer::m_TempTexture2D() {
    static std::unordered_map<std::string, engine::Ref<engine::Texture2D>> map;
    return map;
}

engine::Ref<engine::Texture2D> CallServer::findTexture(const std::string& url) {
    auto& map = m_TempTexture2D();
    auto it = map.find(url);
    // An entry whose texture was destroyed stays in the map but is reported as absent.
    if (it == map.end() || !it->second) return {};
    return it->second;
}

bool CallServer::storeTexture(const std::string& url, engine::Ref<engine::Texture2D> texture) {
    if (!texture || findTexture(url)) return false;
    // Assignment through operator[] also replaces a dead entry, which emplace would leave in
    // place.
    m_TempTexture2D()[url] = std::move(texture);
    return true;
}

}  // namespace avm
