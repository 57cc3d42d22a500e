/*
 * Stands in for the host: it logs what the module calls and lets a test answer. callStatic appends
 * to calls_ and then runs matching replies at once, while command and send go the other way
 * through the bridge's queue. The message readers derive their results from calls_, and taken_
 * counts the messages takeMessages has already covered.
 */
#include "engine/host/FakeHost.h"

#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Compared as exact text, so the same JSON with other spacing or key order does not match.
constexpr std::string_view kCommandDone = R"({"id":1002,"data":null})";

// A numeric id becomes its JSON text, so 1002 and "1002" both give "1002". A message without an id
// gives empty text.
std::string idText(const nlohmann::json& message) {
    if (!message.is_object() || !message.contains("id")) return {};
    const auto& id = message["id"];
    return id.is_string() ? id.get<std::string>() : id.dump();
}

}  // namespace

// Needs a running engine, since the bridge is looked up through it.
FakeHost::FakeHost() { HostBridge::instance().setPort(this); }

// The engine may be gone already, or another port installed since; in both cases nothing is
// touched.
FakeHost::~FakeHost() {
    if (Engine::hasCurrent() && HostBridge::instance().port() == this) HostBridge::instance().setPort(nullptr);
}

void FakeHost::callStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) {
    // Recorded before the replies run, so a reply already finds its own message in calls().
    calls_.push_back(Call{std::string(className), std::string(method), args, static_cast<std::int64_t>(Time::frameCount())});
    if (method != "OnReceivedMsg" || args.size() != 1 || !std::holds_alternative<std::string>(args[0])) return;
    if (replies_.empty()) return;
    // Text that is not JSON yields a discarded value instead of an exception.
    auto message = nlohmann::json::parse(std::get<std::string>(args[0]), nullptr, false);
    auto [from, to] = replies_.equal_range(idText(message));
    for (auto it = from; it != to; ++it) it->second(message);
}

void FakeHost::command(std::string_view name, std::string_view body) {
    send(std::string(name) + ":" + std::string(body));
}

void FakeHost::send(std::string text) { HostBridge::instance().sendMessage("MsgMgr", "OnReceivedMsg", std::move(text)); }

std::vector<std::string> FakeHost::messages() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        if (c.method == "OnReceivedMsg" && c.args.size() == 1 && std::holds_alternative<std::string>(c.args[0]))
            out.push_back(std::get<std::string>(c.args[0]));
    }
    return out;
}

// Unparsable texts stay in as discarded values, so positions match messages().
std::vector<nlohmann::json> FakeHost::messageJson() const {
    std::vector<nlohmann::json> out;
    for (const std::string& m : messages()) out.push_back(nlohmann::json::parse(m, nullptr, false));
    return out;
}

std::vector<nlohmann::json> FakeHost::messagesWithId(std::string_view id) const {
    std::vector<nlohmann::json> out;
    for (auto& m : messageJson()) {
        if (idText(m) == id) out.push_back(m);
    }
    return out;
}

// A data text of [1,2] comes back as an array, while plain text such as hello stays a string.
// Missing data gives null.
nlohmann::json FakeHost::dataJson(const nlohmann::json& message) {
    if (!message.is_object() || !message.contains("data")) return nullptr;
    const auto& data = message["data"];
    if (!data.is_string()) return data;
    auto parsed = nlohmann::json::parse(data.get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? data : parsed;
}

std::vector<std::string> FakeHost::takeMessages() {
    std::vector<std::string> all = messages();
    std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(std::min(taken_, all.size())), all.end());
    taken_ = all.size();
    return out;
}

// taken_ has to restart with the log, or takeMessages would skip new messages.
void FakeHost::clear() {
    calls_.clear();
    taken_ = 0;
}

bool FakeHost::endsWithOneCommandDone(const std::vector<std::string>& messages) {
    if (messages.empty() || messages.back() != kCommandDone) return false;
    for (size_t i = 0; i + 1 < messages.size(); ++i) {
        if (messages[i] == kCommandDone) return false;
    }
    return true;
}

void FakeHost::onMessage(std::string id, std::function<void(const nlohmann::json&)> reply) {
    replies_.emplace(std::move(id), std::move(reply));
}

}  // namespace engine
