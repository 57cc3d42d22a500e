#pragma once
// Message boxes and dialogs shown by the host application. Show... registers a one-shot callback under the message
// id and asks the host to show the box; the host answers with the text "sid^re^fid" sent to the object "MessageBox"
// (OnMessageCallBack or OnDialogCallBack), which calls the callback registered under sid with (fid, re) and
// removes it. While an id waits for its answer, a second Show... with a callback for it is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ravik {

class MessageBox {
public:
    using OnMessageBox = std::function<void(int32_t fid, int32_t re)>;

    // The first call makes the receiver of the host's answers; later calls do nothing.
    static void Init();
    static bool Initialised();
    static void ShowMessage(const std::string& text1, const std::string& text2, const std::string& text3,
                            int32_t messageId, int32_t number, OnMessageBox callback);
    static void ShowDialog(const std::string& text1, const std::string& text2, const std::string& text3,
                           const std::string& text4, int32_t messageId, int32_t number, OnMessageBox callback);
    // Handling of the host's answer; nothing before Init.
    static void MessageCallBack(const std::optional<std::string>& text);
    static void DialogCallBack(const std::optional<std::string>& text) { MessageCallBack(text); }

    // Receivers of the host's answer (the named methods of the object "MessageBox").
    void OnMessageCallBack(const std::optional<std::string>& text) { Handle(text); }
    void OnDialogCallBack(const std::optional<std::string>& text) { Handle(text); }

    // Ends the receiver and forgets waiting callbacks (the library's shutdown).
    static void Reset();

private:
    static void Handle(const std::optional<std::string>& text);
    static bool Register(int32_t messageId, OnMessageBox callback, const char* duplicateLine);
};

}  // namespace ravik
