/*
 * Passes boxes to the host and routes its text answers back to the waiting callbacks. Register
 * files a callback under its message id before the host is asked, and Handle takes it out when an
 * answer names that id. Messages and dialogs share one map, guarded by a mutex. The initialised
 * flag follows the receiver object: Awake sets it, OnDestroy and Reset clear it.
 */
#include "ravik/runtime/MessageBox.h"

#include <atomic>
#include <charconv>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ravik/runtime/AndroidPlatform.h"
#include "ravik/runtime/Config.h"

namespace ravik {

namespace {
std::atomic<bool> initialised{false};
engine::Ref<engine::GameObject> instanceObject;  // main thread only
// Callbacks waiting for their answer, by message id (shared by every thread that shows a box).
std::mutex callbacksMutex;
std::map<int32_t, MessageBox::OnMessageBox> callbacks;


// Reads a whole decimal int32 with blanks around it allowed: " +12\r\n" gives 12.
std::optional<int32_t> parseInt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is removed by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the entire text: "12a" stops at the letter, and 3000000000 does not
    // fit in 32 bits, so both give nullopt.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Empty parts are kept: "5^^1" gives "5", "" and "1", and an empty text gives one empty part. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}
}  // namespace

void MessageBox::Init() {
    // The flag is set by Awake once the component is on the object, not by this function.
    if (initialised.load()) return;
    auto object = engine::GameObject::Create("MessageBox");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<MessageBox>();
    instanceObject = object;
}

bool MessageBox::Initialised() { return initialised.load(); }

void MessageBox::Awake() {
    initialised.store(true);
    // These are the names under which the host's answers reach the object. Texts arriving this way
    // are wrapped in an optional that always has a value, so the null case in Handle concerns
    // direct callers.
    expose("OnMessageCallBack", [this](std::string text) { OnMessageCallBack(text); });
    expose("OnDialogCallBack", [this](std::string text) { OnDialogCallBack(text); });
}

void MessageBox::OnDestroy() { initialised.store(false); }

void MessageBox::Reset() {
    if (instanceObject && engine::Engine::hasCurrent()) engine::DestroyImmediate(instanceObject);
    instanceObject.reset();
    // Needed besides OnDestroy, because without a running engine the object is not destroyed
    // above.
    initialised.store(false);
    std::lock_guard lock(callbacksMutex);
    callbacks.clear();
}

bool MessageBox::Register(int32_t messageId, OnMessageBox callback, const char* duplicateLine) {
    // With no callback nothing waits for an answer, so the box is shown even if its id is already
    // taken.
    if (!callback) return true;
    std::lock_guard lock(callbacksMutex);
    // The callback registered first keeps its place, and false makes the caller return without
    // asking the host.
    if (callbacks.count(messageId)) {
        engine::Log::error(duplicateLine + std::to_string(messageId));
        return false;
    }
    callbacks.emplace(messageId, std::move(callback));
    return true;
}

void MessageBox::ShowMessage(const std::string& text1, const std::string& text2, const std::string& text3,
                             int32_t messageId, int32_t number, OnMessageBox callback) {
    // Registering comes first so that an answer arriving at once already finds its callback.
    if (!Register(messageId, std::move(callback), "show message call back contains->")) return;
    AndroidPlatform::ShowMessage(text1, text2, text3, messageId, number);
}

void MessageBox::ShowDialog(const std::string& text1, const std::string& text2, const std::string& text3,
                            const std::string& text4, int32_t messageId, int32_t number, OnMessageBox callback) {
    if (!Register(messageId, std::move(callback), "show dialog call back contains->")) return;
    AndroidPlatform::ShowDialog(text1, text2, text3, text4, messageId, number);
}

void MessageBox::MessageCallBack(const std::optional<std::string>& text) {
    if (initialised.load()) Handle(text);
}

// An answer that is null, does not have three parts or holds a bad number is logged and dropped,
// and any waiting callback stays registered. The argument order differs from the text: "7^1^3"
// calls the callback of id 7 with fid 3 and re 1.
void MessageBox::Handle(const std::optional<std::string>& text) {
    if (Config::Debug_Log()) engine::Log::warning("process message call----->" + text.value_or(""));
    if (!text) {
        engine::Log::error("message box call result is null");
        return;
    }
    auto parts = split(*text, '^');
    if (parts.size() != 3) {
        engine::Log::error("message box call result is invalid->" + *text);
        return;
    }
    auto sid = parseInt(parts[0]);
    if (!sid) {
        engine::Log::error("message box call result sid is invalid->" + *text);
        return;
    }
    auto re = parseInt(parts[1]);
    if (!re) {
        engine::Log::error("message box call result re is invalid->" + *text);
        return;
    }
    auto fid = parseInt(parts[2]);
    if (!fid) {
        engine::Log::error("message box call result fid is invalid->" + *text);
        return;
    }
    OnMessageBox callback;
    {
        std::lock_guard lock(callbacksMutex);
        auto it = callbacks.find(*sid);
        if (it != callbacks.end()) {
            // Taken out under the lock but called after its release, so the callback may show
            // another box, even under the same id, without deadlock. A repeated answer for this id
            // then finds nothing.
            callback = std::move(it->second);
            callbacks.erase(it);
        }
    }
    if (callback) {
        callback(*fid, *re);
    } else if (Config::Debug_Log()) {
        engine::Log::warning("process message call get call nul->" + std::to_string(*sid));
    }
}

}  // namespace ravik
