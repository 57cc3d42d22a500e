/*
 * Wraps one AvatarModule in a plain C handle. avm_create claims the process-wide flag, copies the
 * settings, connects the log callback and only then starts the module, so start-up lines reach the
 * host. The handle owns all of this, and its destructor undoes it both after a failed start and in
 * avm_destroy. The other calls check the handle for null and forward to the module.
 */
#include <atomic>
#include <exception>
#include <memory>

#include "app/AvatarModule.h"
#include "app/avatar_module.h"
#include "engine/base/Log.h"

namespace {

// Forwards log lines to the host's callback.
class CallbackSink : public engine::LogSink {
public:
    CallbackSink(avm_log_callback callback, void* user) : callback_(callback), user_(user) {}
    void write(engine::LogLevel level, std::string_view text) override {
        // A string_view need not end in a zero byte, so the line is copied to give the callback a
        // C string; the pointer is valid only during the call.
        const std::string line(text);
        callback_(user_, static_cast<int>(level), line.c_str());
    }

private:
    avm_log_callback callback_;
    void* user_;
};

// The module keeps process-wide state, so one exists at a time.
std::atomic<bool> moduleExists{false};

// Null and empty texts both leave the default in place, which is why a zeroed avm_settings works.
void setIf(std::string& target, const char* value) {
    if (value && *value) target = value;
}

}  // namespace

struct avm_module {
    // Declared before the subscription, so it is destroyed after it and the log never holds a sink
    // that is gone.
    std::unique_ptr<CallbackSink> sink;
    engine::Log::Subscription subscription;
    std::unique_ptr<avm::app::AvatarModule> module;

    ~avm_module() {
        // The module ends while the sink is still subscribed, so its shutdown lines reach the
        // host; standard error is switched back on afterwards.
        module.reset();
        if (sink) engine::Log::setStderrEnabled(true);
        moduleExists = false;
    }
};

extern "C" {

avm_module* avm_create(const avm_settings* settings) {
    avm::app::ModuleSettings s;
    bool simulated = false;
    // The atomic exchange lets just one of two simultaneous callers through. The refused caller
    // leaves the flag set, since it belongs to the existing module.
    if (moduleExists.exchange(true)) {
        engine::Log::error("avm_create: a module exists already; one module per process");
        return nullptr;
    }
    auto made = std::make_unique<avm_module>();  // from here on, its end clears the flag
    if (settings) {
        setIf(s.dataFolder, settings->data_folder);
        setIf(s.resourceFolder, settings->resource_folder);
        setIf(s.webApiAddress, settings->web_api_address);
        setIf(s.environment, settings->environment);
        if (settings->frame_rate > 0) s.frameRate = settings->frame_rate;
        setIf(s.ossAccessKeyId, settings->oss_access_key_id);
        setIf(s.ossAccessKeySecret, settings->oss_access_key_secret);
        setIf(s.cdnSiteName, settings->cdn_site_name);
        setIf(s.iconServerAddress, settings->icon_server_address);
        setIf(s.microphone, settings->microphone_file);
        simulated = settings->simulated_clock != 0;
        if (settings->log_callback) {
            made->sink = std::make_unique<CallbackSink>(settings->log_callback, settings->log_user);
            made->subscription = engine::Log::addSink(*made->sink);
            engine::Log::setStderrEnabled(false);
        }
    }
    try {
        made->module = std::make_unique<avm::app::AvatarModule>(s, !simulated);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("avm_create: ") + e.what());
        // Returning destroys `made`, which restores standard error and clears the flag, so the
        // host may try again.
        return nullptr;
    }
    // Ownership passes to the host, which gives it back through avm_destroy.
    return made.release();
}

void avm_set_message_callback(avm_module* module, avm_message_callback callback, void* user) {
    if (!module) return;
    if (!callback) {
        // An empty std::function makes callStatic return before it forwards anything.
        module->module->setMessageCallback(nullptr);
        return;
    }
    module->module->setMessageCallback([callback, user](const std::string& message) { callback(user, message.c_str()); });
}

void avm_send_command(avm_module* module, const char* text) {
    if (module && text) module->module->send(text);
}

void avm_run_frame(avm_module* module, double dt_seconds) {
    if (module) module->module->runFrame(dt_seconds);
}

void avm_destroy(avm_module* module) { delete module; }

const char* avm_version(void) { return avm::app::moduleVersion(); }

}  // extern "C"
