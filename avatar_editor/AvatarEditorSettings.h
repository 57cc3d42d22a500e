#pragma once
// Settings of the avatar editor, one set per engine:
//
//   engine.service<AvatarEditorSettings>().iconServerAddress = "http://127.0.0.1:8750/cdn";
#include <string>

namespace engine {
class Engine;
}

namespace avm {

struct AvatarEditorSettings {
    explicit AvatarEditorSettings(engine::Engine&) {}
    // The built-in icon server: item icons are "<address>/avatar_module/face/<part name>.png".
    std::string iconServerAddress = "http://127.0.0.1:8750/cdn";
};

}  // namespace avm
