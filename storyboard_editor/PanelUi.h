#pragma once
// Small helpers shared by the editor's panels: item templates, children by index or path, captions in the
// chosen and normal looks, click wiring, icons through the pool's file caches, and the steps every edit ends
// with (storing the shot, the done button, usage events).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "foundation/common/JsonTool.h"

namespace avm {

class PlotDirector;
class Role;

namespace panelUi {

// An instance of the item template at `path` under `parent` (local placement kept); none (logged) without one.
engine::Ref<engine::GameObject> instantiate(const char* path, const engine::Ref<engine::GameObject>& parent);
engine::GameObject* child(engine::GameObject* go, int index);
engine::GameObject* child(engine::GameObject* go, std::string_view path);
inline engine::GameObject* child(const engine::Ref<engine::GameObject>& go, int index) { return child(go.tryGet(), index); }
inline engine::GameObject* child(const engine::Ref<engine::GameObject>& go, std::string_view path) {
    return child(go.tryGet(), path);
}
void show(engine::GameObject* go, bool on);
inline void show(const engine::Ref<engine::GameObject>& go, bool on) { show(go.tryGet(), on); }
void setText(engine::GameObject* go, const std::string& text);
std::string textOf(engine::GameObject* go);
void setColour(engine::GameObject* go, std::string_view hex);
// The chosen caption: bold in "#272E36"; otherwise normal in "#AFB7C5".
void setCaption(engine::GameObject* go, bool chosen);
void setTexture(engine::GameObject* go, engine::Ref<engine::Texture2D> texture);
void setSprite(engine::GameObject* go, const std::string& resourcePath);
// Replaces the button's click handlers with `fn`.
void onClick(engine::GameObject* go, std::function<void()> fn);
void clearClicks(engine::GameObject* go);
// Destroys every object of the list at once and empties it.
void destroyAll(std::vector<engine::Ref<engine::GameObject>>& objects);
void destroyChildren(const engine::Ref<engine::GameObject>& parent);

// An icon through the pool: the local copy is the stream directory + folder + "/" + the address's last
// '/'-separated part (no copy when that part is not a plain file name). With `useMemory` a live texture already
// stored for the address is delivered at once.
void loadIcon(const std::string& folder, const std::string& url, bool useMemory,
              std::function<void(engine::Ref<engine::Texture2D>)> done);
void makeIconFolder(const std::string& folder);

void logError(const std::string& text);

// A reply text read as T; nothing (logged with `what`) when it is not JSON, empty or null.
template <class T>
std::optional<T> readReply(const std::string& reply, const char* what) {
    try {
        return JsonTool::Deserialize<T>(reply);
    } catch (const std::exception& e) {
        logError(std::string(what) + ": " + e.what());
        return std::nullopt;
    }
}

// Session pieces.
engine::Ref<PlotDirector> director();
std::string actorName();                 // the user's actor, TheatreInfo.modelName
engine::Ref<Role> actor();               // its character, none before it exists
std::string businessType();
void storeShot();                        // the editor core's store step
void warn(const std::string& text);      // the editor's toast
void doneButton(const std::string& enable, const std::string& content);  // message 1102
void propButton(int state);  // the sheet's prop button: 0 hidden, 1 no prop chosen, 2 a prop chosen
void actionTab();            // the sheet back on the action tab

}  // namespace panelUi
}  // namespace avm
