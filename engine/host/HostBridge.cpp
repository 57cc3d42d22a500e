/*
 * Passes calls out to the installed port at once, on the calling thread, and brings messages in
 * through the main-thread queue.
 */
#include "engine/host/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/MainThreadQueue.h"

namespace engine {

HostBridge& HostBridge::instance() { return Engine::current().service<HostBridge>(); }

void HostBridge::callStatic(std::string_view className, std::string_view method,
                            const std::vector<HostArg>& args) const {
    if (port_) port_->callStatic(className, method, args);
}

void HostBridge::sendMessage(std::string objectName, std::string method, std::string text) {
    // The task owns its three strings, because it runs after sendMessage has returned. It captures
    // no bridge, as deliver is static.
    MainThreadQueue::instance().post(
        [objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
            deliver(objectName, method, text);
        });
}

void HostBridge::deliver(std::string_view objectName, std::string_view method, const std::string& text) {
    // The name is resolved at delivery, so an object created after the send can still receive the
    // message.
    Ref<GameObject> target = GameObject::Find(objectName);
    if (!target) {
        Log::warning("SendMessage: no active object named " + std::string(objectName));
        return;
    }
    if (!target->SendMessage(method, text)) {
        Log::warning("SendMessage " + std::string(method) + " has no receiver on " + std::string(objectName));
    }
}

}  // namespace engine
