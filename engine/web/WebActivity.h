#pragma once
// Counts the web requests in flight for an engine, so that the test harness's idle check waits for them.
#include <cstdint>
#include <memory>

namespace engine {

class Engine;

class WebActivity {
public:
    explicit WebActivity(Engine& engine);
    ~WebActivity();
    WebActivity(const WebActivity&) = delete;
    WebActivity& operator=(const WebActivity&) = delete;

    // Held by each request while it runs; the count drops when the last copy goes.
    using Token = std::shared_ptr<void>;
    Token begin();
    int inFlight() const { return *count_; }

private:
    Engine& engine_;
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
    std::uint64_t probe_;
};

}  // namespace engine
