/*
 * Wraps object lookups, label and image changes, icon loading and calls to the editor's
 * singletons. The object helpers accept null pointers and then do nothing or return an empty
 * result, so child lookups can be nested without tests between them. Session data is not kept here
 * but fetched at each call; actor() looks up actorName() from TheatreInfo in the director's roles.
 */
#include "storyboard_editor/PanelUi.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/fs/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/safeFileComponent.h"
#include "foundation/web/CallServer.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm::panelUi {

engine::Ref<engine::GameObject> instantiate(const char* path, const engine::Ref<engine::GameObject>& parent) {
    return editor::instantiate(path, parent);
}

// Null for a null object or an index outside the children: with 3 children, index 3 gives null.
// The caller does not own the returned object.
engine::GameObject* child(engine::GameObject* go, int index) {
    if (!go || index < 0 || index >= go->transform().childCount()) return nullptr;
    return &go->transform().GetChild(index).gameObject();
}

engine::GameObject* child(engine::GameObject* go, std::string_view path) {
    if (!go) return nullptr;
    auto found = go->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void setText(engine::GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto label = go->GetComponent<engine::Text>()) label->setText(text);
}

// A missing object, a missing label and an empty label all give "", so a caller cannot tell them
// apart.
std::string textOf(engine::GameObject* go) {
    auto label = go ? go->GetComponent<engine::Text>() : engine::Ref<engine::Text>{};
    return label ? label->text() : std::string();
}

void setColour(engine::GameObject* go, std::string_view hex) {
    if (!go) return;
    if (auto label = go->GetComponent<engine::Text>()) label->setColor(editor::htmlColour(hex));
}

void setCaption(engine::GameObject* go, bool chosen) {
    if (!go) return;
    if (auto label = go->GetComponent<engine::Text>()) {
        label->setFontStyle(chosen ? engine::FontStyle::Bold : engine::FontStyle::Normal);
        label->setColor(editor::htmlColour(chosen ? "#272E36" : "#AFB7C5"));
    }
}

void setTexture(engine::GameObject* go, engine::Ref<engine::Texture2D> texture) {
    if (!go) return;
    if (auto raw = go->GetComponent<engine::RawImage>()) raw->setTexture(std::move(texture));
}

void setSprite(engine::GameObject* go, const std::string& resourcePath) {
    if (!go) return;
    if (auto image = go->GetComponent<engine::Image>()) image->setSprite(engine::Resources::Load<engine::Sprite>(resourcePath));
}

void onClick(engine::GameObject* go, std::function<void()> fn) {
    if (go) editor::onClick(go->ref(), std::move(fn));
}

void clearClicks(engine::GameObject* go) {
    if (!go) return;
    if (auto button = go->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
}

void destroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (auto& go : objects)
        if (go) engine::DestroyImmediate(go);
    objects.clear();
}

// Collects the children before destroying any, because removal during the walk would shift the
// indices: with A, B, C, removing A at 0 moves B to 0, and step 1 would reach C.
void destroyChildren(const engine::Ref<engine::GameObject>& parent) {
    if (!parent) return;
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        children.push_back(parent->transform().GetChild(i).gameObject().ref());
    destroyAll(children);
}

// Called before the first loadIcon for the folder, as InitPropList does, so that the directory for
// the local copies exists.
void makeIconFolder(const std::string& folder) {
    if (auto pool = Singleton<PoolManger>::Instance()) engine::File::createDirectory(pool->getLocalStreamDir() + folder);
}

// done must not be empty, as it is called untested. It does not run for an empty address, without
// a pool, or when the pool delivers no texture.
void loadIcon(const std::string& folder, const std::string& url, bool useMemory,
              std::function<void(engine::Ref<engine::Texture2D>)> done) {
    if (url.empty()) return;
    if (useMemory) {
        if (auto texture = CallServer::findTexture(url)) {
            done(texture);
            return;
        }
    }
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    // "a/b.png" gives "b.png". Without a slash rfind returns npos, and npos + 1 wraps to 0, so the
    // whole address is the name.
    const std::string name = url.substr(url.rfind('/') + 1);
    // The name becomes part of a path, so one that safeFileComponent rejects is not joined; the
    // pool then gets an empty local path.
    const std::string local = safeFileComponent(name) ? pool->getLocalStreamDir() + folder + "/" + name : std::string();
    pool->LoadIconImage(url, local, [done = std::move(done)](engine::Ref<engine::Texture2D> texture) {
        if (texture) done(texture);
    });
}

void logError(const std::string& text) { engine::Log::error(text); }

engine::Ref<PlotDirector> director() { return Singleton<PlotDirector>::Instance(); }

std::string actorName() {
    auto info = Singleton<TheatreInfo>::Instance();
    return info ? info->modelName : std::string();
}

// Uses find rather than [], so asking for an actor without a character does not add an empty entry
// to the director's map.
engine::Ref<Role> actor() {
    auto d = director();
    if (!d) return {};
    auto it = d->m_roles.find(actorName());
    return it == d->m_roles.end() ? engine::Ref<Role>{} : it->second;
}

std::string businessType() {
    auto d = director();
    return d ? d->m_businessType : std::string();
}

// Belongs after the change to the frame, as in PropPanel, where it follows setFrameProp.
void storeShot() {
    if (auto editor = Singleton<VideoEditor>::Instance()) editor->SetBigJson();
}

void warn(const std::string& text) {
    if (auto editor = Singleton<VideoEditor>::Instance()) editor->display_Warning(text);
}

void doneButton(const std::string& enable, const std::string& content) {
    PlotDirector::SetEditCompleteDisplay("1102", enable, content);
}

void propButton(int state) {
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) sheet->SetOpenPropBut(state);
}

void actionTab() {
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) sheet->click_action();
}

}  // namespace avm::panelUi
