#pragma once
// A host application for tests: installs itself as the running engine's host port while it lives, records
// every call the module makes in order (with the frame it came in), reads the messages as JSON, and sends
// command texts to "MsgMgr" the way the host does (queued, delivered when the next frame drains its queue).
//
//   engine::FakeHost host;
//   host.command("SwitchSceneB", "{}");
//   engine.runFrame(1.0 / 30);
//   EXPECT_EQ(host.messages().back(), R"({"id":1002,"data":null})");
//   host.onMessage("9010", [&](const nlohmann::json& m) { host.command("Confirm", "{}"); });  // play the host
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/HostPort.h"

namespace engine {

class FakeHost : public HostPort {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<HostArg> args;
        std::int64_t frame = 0;
    };

    FakeHost();
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    void callStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) override;

    // Sends "name:body" (or a whole text) to MsgMgr.OnReceivedMsg.
    void command(std::string_view name, std::string_view body);
    void send(std::string text);

    const std::vector<Call>& calls() const { return calls_; }
    // The texts of the module's OnReceivedMsg calls, in order.
    std::vector<std::string> messages() const;
    // The messages as JSON, and those with a given id (a text id, or the number 1002).
    std::vector<nlohmann::json> messageJson() const;
    std::vector<nlohmann::json> messagesWithId(std::string_view id) const;
    // A message's data read as JSON when it is a JSON text (a payload carried as a string).
    static nlohmann::json dataJson(const nlohmann::json& message);
    // The messages since the last take (or clear), and forgets them.
    std::vector<std::string> takeMessages();
    void clear();

    // True when the messages end with exactly one command-done message {"id":1002,"data":null} and no other
    // appears before it since the last take.
    static bool endsWithOneCommandDone(const std::vector<std::string>& messages);

    // Plays the host's part: called for every message with that id as it arrives.
    void onMessage(std::string id, std::function<void(const nlohmann::json&)> reply);

private:
    std::vector<Call> calls_;
    size_t taken_ = 0;
    std::multimap<std::string, std::function<void(const nlohmann::json&)>> replies_;
};

}  // namespace engine
