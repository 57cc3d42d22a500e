#pragma once
// The engine's "playing" flag: true while the engine runs frames (always, in this headless engine, until quit).
namespace engine {

class EnginePlaying {
public:
    static bool get();
    static void set(bool playing);
};

}  // namespace engine
