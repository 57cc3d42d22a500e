#pragma once
// Module -> host calls for dialogs: static calls "ShowMessageBox" and "ShowDialog" on the host's platform class,
// with the host activity first, then the texts and two integers. Fire-and-forget: the host answers later with a
// text sent to a named object. Tests install RecordingHostDialogs.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class HostDialogs {
public:
    virtual ~HostDialogs() = default;
    virtual void ShowMessageBox(const std::string& activity, const std::string& text1, const std::string& text2,
                                const std::string& text3, int32_t number1, int32_t number2) = 0;
    virtual void ShowDialog(const std::string& activity, const std::string& text1, const std::string& text2,
                            const std::string& text3, const std::string& text4, int32_t number1, int32_t number2) = 0;
};

// Sends the calls through the engine's host bridge as static calls on the named platform class, so they reach the
// host the way every module -> host call does. A call from another thread is made by the main thread's next
// frame (the bridge belongs to the running engine).
class BridgeHostDialogs : public HostDialogs {
public:
    explicit BridgeHostDialogs(std::string platformClass) : platformClass_(std::move(platformClass)) {}
    void ShowMessageBox(const std::string& activity, const std::string& text1, const std::string& text2,
                        const std::string& text3, int32_t number1, int32_t number2) override;
    void ShowDialog(const std::string& activity, const std::string& text1, const std::string& text2,
                    const std::string& text3, const std::string& text4, int32_t number1, int32_t number2) override;

private:
    std::string platformClass_;
};

// Keeps every call in order, for tests.
class RecordingHostDialogs : public HostDialogs {
public:
    struct Call {
        std::string method;
        std::string activity;
        std::vector<std::string> texts;
        std::vector<int32_t> numbers;
        bool operator==(const Call&) const = default;
    };
    void ShowMessageBox(const std::string& activity, const std::string& text1, const std::string& text2,
                        const std::string& text3, int32_t number1, int32_t number2) override;
    void ShowDialog(const std::string& activity, const std::string& text1, const std::string& text2,
                    const std::string& text3, const std::string& text4, int32_t number1, int32_t number2) override;
    std::vector<Call> calls() const;

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace engine
