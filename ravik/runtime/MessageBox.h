#pragma once
// Message boxes and dialogs shown by the host application. Show... registers a one-shot callback under the message
// id and asks the host to show the box; the host answers with the text "sid^re^fid" sent to the scene object
// "MessageBox" (named methods OnMessageCallBack and OnDialogCallBack), which calls the callback registered under
// sid with (fid, re) and removes it. While an id waits for its answer, a second Show... with a callback for it is
// refused.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

namespace ravik {

class MessageBox : public engine::Behaviour {
public:
    using OnMessageBox = std::function<void(int32_t fid, int32_t re)>;

    // The first call makes the object "MessageBox", kept across scene loads, that receives the host's answers
    // (main thread). Later calls do nothing.
    static void Init();
    static bool Initialised();
    static void ShowMessage(const std::string& text1, const std::string& text2, const std::string& text3,
                            int32_t messageId, int32_t number, OnMessageBox callback);
    static void ShowDialog(const std::string& text1, const std::string& text2, const std::string& text3,
                           const std::string& text4, int32_t messageId, int32_t number, OnMessageBox callback);
    // Handling of the host's answer, callable directly; nothing while there is no receiver object.
    static void MessageCallBack(const std::optional<std::string>& text);
    static void DialogCallBack(const std::optional<std::string>& text) { MessageCallBack(text); }

    void OnMessageCallBack(const std::optional<std::string>& text) { Handle(text); }
    void OnDialogCallBack(const std::optional<std::string>& text) { Handle(text); }

    void Awake() override;
    void OnDestroy() override;

    // Destroys the receiver and forgets waiting callbacks (the library's shutdown).
    static void Reset();

private:
    static void Handle(const std::optional<std::string>& text);
    static bool Register(int32_t messageId, OnMessageBox callback, const char* duplicateLine);
};

}  // namespace ravik
