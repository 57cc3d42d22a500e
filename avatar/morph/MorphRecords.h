#pragma once
// Records of the expression configuration of MMD-format models ("config/MorphJson"): an expression is a timed
// list of steps, each driving one morph of the model towards a weight and, optionally, back to 0.
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

// One step of an expression.
struct PlayMorphData {
    float morphSpeed = 0.1f;              // seconds per whole unit of weight on the way to the target; <= 0: at once
    std::optional<std::string> morphName; // the model's morph; also the key of the running command
    float morphWeight = 0.0f;             // target, clamped to 0..1 when a command is made
    bool overrideWeight = false;          // carried, no effect
    bool reset = false;                   // move back to 0 after reaching the target
    float resetSpeed = 0.1f;              // seconds per whole unit of weight on the way back
    float startTime = 0.0f;               // seconds after the expression's start
};
AVM_RECORD(PlayMorphData, morphSpeed, morphName, morphWeight, overrideWeight, reset, resetSpeed, startTime)

// One expression. Playing always works on a copy (clock at 0), so a definition never changes.
struct PlayMorphInfo {
    float time = 0.0f;                    // duration in seconds ("_Time")
    std::string morphname;                // the expression's name ("_morphname")
    float curtime = 0.0f;                 // the playing clock ("_curtime")
    std::vector<PlayMorphData> cmds;      // steps not yet started ("_cmds")

    PlayMorphInfo() = default;
    // The playing copy: same duration, name and steps, the clock at 0.
    PlayMorphInfo(const PlayMorphInfo& that) : time(that.time), morphname(that.morphname), cmds(that.cmds) {}
    PlayMorphInfo& operator=(const PlayMorphInfo&) = default;
};
// The file's keys carry a leading underscore.
inline auto avmRecordFields(std::type_identity<PlayMorphInfo>) {
    return std::make_tuple(engine::json::field("_Time", &PlayMorphInfo::time),
                           engine::json::field("_morphname", &PlayMorphInfo::morphname),
                           engine::json::field("_curtime", &PlayMorphInfo::curtime),
                           engine::json::field("_cmds", &PlayMorphInfo::cmds));
}

// The root of "config/MorphJson": {"data":[...]}.
struct jsonMorphData {
    std::vector<PlayMorphInfo> data;
};
AVM_RECORD(jsonMorphData, data)

enum MORPH_PLAY_STATE { MPS_NONE = 0, MPS_PLAYING = 1, MPS_RESETING = 2, MPS_DONE = 3 };

}  // namespace avm
