#pragma once
// One registered command handler: the controller it runs on, how its body is read, and how it is called.
// Made with `command<Record>("Name", &Controller::Name)`; a handler takes its record (null for an empty body)
// and returns true or false, or returns nothing (then the command counts as failed, without a log line).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonReader.h"
#include "foundation/bridge/CmdU2MBase.h"

namespace avm {

enum class CommandOutcome { Succeeded, Failed, NoResult };

// Thrown by requireRecord: the command counts as failed, without a log line.
struct MissingCommandRecord : std::exception {
    const char* what() const noexcept override { return "command record missing"; }
};

// For a handler that needs its record (an empty body gives none):
//   bool SetBusinessSceneB(const CmdU2MSetBusinessSceneB* cmd) { const auto& c = requireRecord(cmd); ... }
template <class Rec>
const Rec& requireRecord(const Rec* record) {
    if (!record) throw MissingCommandRecord();
    return *record;
}

struct CommandBinding {
    std::string name;
    // Reads the body into the record type (null for an empty body); throws engine::json::JsonError.
    std::function<std::shared_ptr<const void>(std::string_view body)> parse;
    // Runs the handler on the controller; a controller of another class gives NoResult.
    std::function<CommandOutcome(engine::Component& controller, const void* record)> invoke;
};

struct CmdFuncInfo {
    std::shared_ptr<const CommandBinding> binding;  // shared: a running command keeps its own copy
    engine::Ref<engine::Component> funcType;        // the controller
    std::string controllerType;                     // its registered type name, kept after it is gone
};

template <class Rec, class C, class R>
CommandBinding command(std::string name, R (C::*method)(const Rec*)) {
    static_assert(std::is_base_of_v<CmdU2MBase, Rec>, "a command record derives from CmdU2MBase");
    static_assert(engine::json::Record<Rec>, "declare the command record's fields with AVM_RECORD");
    static_assert(std::is_same_v<R, bool> || std::is_void_v<R>, "a handler returns bool or nothing");
    CommandBinding b;
    b.name = std::move(name);
    b.parse = [](std::string_view body) -> std::shared_ptr<const void> {
        auto rec = engine::json::readExact<Rec>(body);
        if (!rec) return nullptr;
        return std::make_shared<const Rec>(std::move(*rec));
    };
    b.invoke = [method](engine::Component& controller, const void* record) {
        auto* self = dynamic_cast<C*>(&controller);
        if (!self) return CommandOutcome::NoResult;
        const Rec* rec = static_cast<const Rec*>(record);
        if constexpr (std::is_void_v<R>) {
            (self->*method)(rec);
            return CommandOutcome::NoResult;
        } else {
            return (self->*method)(rec) ? CommandOutcome::Succeeded : CommandOutcome::Failed;
        }
    };
    return b;
}

}  // namespace avm
