#pragma once
// The module's only road to the web API and to pictures: static request operations, each a routine that the
// caller starts on one of its own components, which then calls the caller's callback with the reply text.
//
//   StartCoroutine(CallServer::TokenGetWebRequest(GlobalIP.selectModuleList, "page=1",
//                                                 [this](const std::string& reply) { onList(reply); }));
//
// Success is an HTTP success; a failure calls no callback (only the error callback of the variants that take
// one, before anything is logged) and logs "isHttpError：" / "isNetworkError：" and the variant's line. A routine
// whose component is destroyed or deactivated first ends without calling anything, and its request is stopped.
// Addresses are joined as given; outside text placed in a query must go through
// engine::text::escapeQueryValue first (the layer only makes the address address-safe).
//
// The process-wide texture map: pictures by address, first writer wins (a destroyed texture counts as absent).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "engine/time/Routine.h"

namespace avm {

class CallServer {
public:
    using CallBack = std::function<void(const std::string&)>;
    using ErrorCallBack = std::function<void()>;
    using TextureCallBack = std::function<void(engine::Ref<engine::Texture2D>)>;

    // GET url + "?" + requestStr, with the token.
    static engine::Routine TokenGetWebRequest(std::string url, std::string requestStr, CallBack callBack,
                                              ErrorCallBack errorCallBack = nullptr);
    // GET url + id, without the token.
    static engine::Routine NotTokenWebRequest(std::string url, std::int64_t id, CallBack CallBack);
    static engine::Routine NotTokenWebRequestInt(std::string url, std::int64_t id, CallBack CallBack);
    static engine::Routine NotTokenWebRequestInt(std::string url, std::string id, CallBack CallBack);
    // POST of jsonText, with the token.
    static engine::Routine TokenPostWebRequestFun(std::string jsonText, std::string url, CallBack CallBack);
    static engine::Routine TokenPostWebDataRequest(std::string jsonText, std::string url, CallBack CallBack);
    // POST with the token; an empty jsonText sends no body at all.
    static engine::Routine TokenPostWebDataRequestSupportFailure(std::string url, std::string jsonText,
                                                                 CallBack callBack, ErrorCallBack errorCallBack);
    // POST of jsonText, without the token.
    static engine::Routine TokenPostWebOpenDataRequest(std::string jsonText, std::string url, CallBack CallBack);
    // POST with the token and the content type "application/json".
    static engine::Routine emojiPostFun(std::string jsonTextEntry, std::string url, CallBack CallBack);
    // GET url + "content=" + voiceMes + "&voice=" + voiceType, without the token; both values are escaped.
    static engine::Routine dubGetFun(std::string url, std::string voiceMes, std::string voiceType, CallBack CallBack);

    // A picture from the network, no headers. Does not touch the texture map (its callers do).
    static engine::Routine LoadImageFromUrl(std::string TextureUrl, TextureCallBack CallBack);
    // A picture from a local path, stored in the texture map under "file://" + the path.
    static engine::Routine LoadLocalImage(std::string TextureUrl, TextureCallBack CallBack);
    // Downloads a video once into the "Video" folder beside the persistent data folder; no callback.
    static engine::Routine LoadVideoClipFromUrl(std::string downloadVideoName, std::string videoURL);

    // The texture map (m_TempTexture2D).
    static std::unordered_map<std::string, engine::Ref<engine::Texture2D>>& m_TempTexture2D();
    // The live texture stored under the address, or none.
    static engine::Ref<engine::Texture2D> findTexture(const std::string& url);
    // Stores the texture unless a live one is stored under the address already; true when it stored.
    static bool storeTexture(const std::string& url, engine::Ref<engine::Texture2D> texture);
};

}  // namespace avm
