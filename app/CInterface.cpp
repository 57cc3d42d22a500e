#include <exception>
#include <iostream>

#include "app/AvatarModule.h"
#include "app/avatar_module.h"

struct avm_module {
    std::unique_ptr<avm::app::AvatarModule> module;
};

namespace {

void setIf(std::string& target, const char* value) {
    if (value && *value) target = value;
}

}  // namespace

extern "C" {

avm_module* avm_create(const avm_settings* settings) {
    avm::app::ModuleSettings s;
    if (settings) {
        setIf(s.dataFolder, settings->data_folder);
        setIf(s.resourceFolder, settings->resource_folder);
        setIf(s.webApiAddress, settings->web_api_address);
        setIf(s.environment, settings->environment);
        if (settings->frame_rate > 0) s.frameRate = settings->frame_rate;
    }
    try {
        return new avm_module{std::make_unique<avm::app::AvatarModule>(s)};
    } catch (const std::exception& e) {
        std::cerr << "avatar module: " << e.what() << "\n";
        return nullptr;
    }
}

void avm_set_message_callback(avm_module* module, avm_message_callback callback, void* user) {
    if (!module) return;
    if (!callback) {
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

}  // extern "C"
