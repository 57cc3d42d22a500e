/*
 * Turns the tables that a detail panel declares into working lists, swatches, pickers and sliders.
 * The add methods look up scene objects by name, ask the server for entries where needed and
 * attach listeners that call AvatarModel operations. Those listeners run long after the add call
 * returns, so they hold copies, refs or pointers to heap entries owned by the panel, and they look
 * up the model when they fire or test a ref to it. The selected item of a list, the last button
 * and the shared slider are the state that clicks pass on to one another.
 */
#include "avatar_editor_face/FacePanelKit.h"

#include <utility>

#include "avatar/AvatarModel.h"
#include "avatar_editor_face/FaceRecords.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ColorPick.h"
#include "avatar_editor/DirectorScene.h"
#include "avatar_editor/EditorRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

namespace facekit {

// Asks the director afresh on each call, so a listener works on the model of the moment it fires.
// The result can be null and callers test it before use.
AvatarModel* avatar() {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    return director ? director->avatarModel.tryGet() : nullptr;
}

// Null as soon as the model, its description or the body is absent. The pointer is borrowed from
// the description, so fetch it for each use instead of keeping it.
AvatarModuleBodyData* body() {
    auto* model = avatar();
    return model && model->roleAvatarData ? model->roleAvatarData->body.get() : nullptr;
}

std::string gender() {
    auto* model = avatar();
    return model ? model->roleGender : std::string();
}

// Depth first: a child is tested, then its whole subtree, before the next sibling. With duplicate
// names the first in that order wins, even if a later one lies nearer the root. The root's own
// name is not tested.
engine::Ref<engine::GameObject> findNamed(const engine::GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return engine::Ref<engine::GameObject>(child.get());
        if (auto found = findNamed(*child, name)) return found;
    }
    return {};
}

// A missing object or an index outside the children gives an empty ref, which setActive and
// childAt accept, so lookups can be chained without checks between them.
engine::Ref<engine::GameObject> childAt(const engine::Ref<engine::GameObject>& go, int index) {
    if (!go || index < 0 || go->transform().childCount() <= index) return {};
    return engine::Ref<engine::GameObject>(&go->transform().GetChild(index).gameObject());
}

void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Relies on the item template's child order: child 2 is the selection marker and child 3 holds the
// label text.
void mark(const engine::Ref<engine::GameObject>& item, bool on) {
    setActive(childAt(item, 2), on);
    if (auto label = childAt(item, 3))
        if (auto text = label->GetComponent<engine::Text>())
            text->setFontStyle(on ? engine::FontStyle::Bold : engine::FontStyle::Normal);
}

// Unmarks the old item before marking the new one, so passing the item that is already selected
// leaves it marked. An empty item just clears the selection.
void SetLastPlaneItem(engine::Ref<engine::GameObject>& last, engine::Ref<engine::GameObject> item) {
    if (last) mark(last, false);
    last = std::move(item);
    if (last) mark(last, true);
}

void tintChild0(const engine::Ref<engine::GameObject>& button, Color32 colour) {
    if (auto first = childAt(button, 0))
        if (auto image = first->GetComponent<engine::Image>()) image->setColor(ColorPick::ToColor(colour));
}

void clearIcon(const engine::Ref<engine::GameObject>& button) {
    if (auto first = childAt(button, 0))
        if (auto raw = first->GetComponent<engine::RawImage>()) raw->setTexture({});
}

void onClick(const engine::Ref<engine::GameObject>& button, std::function<void()> action) {
    if (!button) return;
    if (auto b = button->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(action));
}

// Gives the child index of the badge inside the item's badge group. -1 means no badge, and
// makeItem then leaves the group untouched.
int badgeOf(int flag) {
    switch (flag) {
        case productflag::Coins: return 0;
        case productflag::Diamonds: return 1;
        case productflag::Limited: return 2;
        default: return -1;
    }
}

// Depends on the template's child order: 0 icon, 3 label, 4 badge group. An empty ref means that
// the template could not be instantiated. The icon is filled in by a callback, so the item can be
// returned before its picture is there.
engine::Ref<engine::GameObject> makeItem(const engine::Ref<engine::GameObject>& content, const std::string& label,
                                         const std::string& iconUrl, const std::string& iconName, int badge) {
    auto item = editorScene::instantiateTemplate(kItemTemplate, content);
    if (!item) return {};
    // For example, a Diamonds product has badge 1: the group is switched on, then its child 1.
    if (badge >= 0) {
        auto group = childAt(item, 4);
        setActive(group, true);
        setActive(childAt(group, badge), true);
    }
    if (auto name = childAt(item, 3))
        if (auto text = name->GetComponent<engine::Text>()) text->setText(label);
    auto pool = Singleton<PoolManger>::Instance();
    if (pool && !iconUrl.empty()) {
        engine::Ref<engine::GameObject> icon = childAt(item, 0);
        // The second argument is the local file for the icon: iconName "cap" gives
        // "clothing_icon/cap.png" under the stream directory.
        pool->LoadIconImage(iconUrl, pool->getLocalStreamDir() + "clothing_icon/" + iconName + ".png",
                            [icon](engine::Ref<engine::Texture2D> texture) {
                                // The item may have been destroyed by the time the texture
                                // arrives, so the ref is tested again here.
                                if (icon)
                                    if (auto raw = icon->GetComponent<engine::RawImage>()) raw->setTexture(texture);
                            });
    }
    return item;
}

void makeSwatches(const engine::Ref<engine::GameObject>& content, const std::vector<Color32>& colours,
                  const std::function<void(Color32)>& apply) {
    for (const Color32& colour : colours) {
        auto swatch = editorScene::instantiateTemplate(kSwatchTemplate, content);
        if (!swatch) return;
        if (auto image = swatch->GetComponent<engine::Image>()) image->setColor(ColorPick::ToColor(colour));
        // Copies both the operation and the colour, because the parameters are references that may
        // be gone when the swatch is clicked.
        onClick(swatch, [apply, colour] { apply(colour); });
    }
}

// Lets one request run at a time for a given Pending. A call made while the flag is on is dropped
// and its reply is not run later. Both callbacks share ownership of the flag, so it outlives the
// caller.
void requestOnce(std::shared_ptr<Pending> pending, const std::string& url,
                 const std::string& query, std::function<void(const std::string&)> reply) {
    if (pending->on) return;
    pending->on = true;
    EditorRequests::Run(CallServer::TokenGetWebRequest(
        url, query,
        [pending, reply = std::move(reply)](const std::string& text) {
            // Cleared before the reply runs, so the reply itself may start the next request. The
            // failure callback clears it too, which allows another attempt.
            pending->on = false;
            reply(text);
        },
        [pending] { pending->on = false; }));
}

// True when the module type is in the table and the module has no first entry. Type "9" without an
// entry is refused with a warning, while type "5" passes with or without one.
bool lacksRequiredMaterial(const AvatarModuleData& module) {
    static const char* const kNeedsMaterial[] = {"4", "9", "10", "11", "12", "19", "24", "25", "26"};
    for (const char* code : kNeedsMaterial)
        if (module.moduleType == code && !firstEntry(module)) {
            engine::Log::warning("face editor: item \"" + module.name + "\" of module type " + code +
                                 " has no material record; not put on");
            return true;
        }
    return false;
}

// Every check comes before the first change, so a refused product leaves the shopping list, the
// selection, the avatar and the entry button as they were. The entry button is optional.
void standardClick(const ProductPtr& product, engine::Ref<engine::GameObject>& last, engine::Ref<engine::GameObject> item,
                   const engine::Ref<engine::GameObject>& entryButton) {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    auto* model = avatar();
    if (!product || !product->avatarModule || !director || !model) return;
    if (lacksRequiredMaterial(*product->avatarModule)) return;
    director->AddShopping(product);
    SetLastPlaneItem(last, std::move(item));
    model->ChangeModule(product->avatarModule->moduleType, product->avatarModule);
    if (entryButton) director->SetButtonImage(product->avatarModule->name, entryButton);
}

void ColourSnapshot::take(AvatarModel& avatar) {
    // A new snapshot replaces the former one, so restore goes back to the latest take.
    materials_.clear();
    for (const auto& [slotName, part] : avatar.RoleParts) {
        if (!part) continue;
        auto renderer = part->GetComponent<engine::Renderer>();
        if (!renderer) continue;
        for (const auto& material : renderer->materials())
            if (material) materials_.emplace_back(material, material->colors());
    }
}

// Works in two passes: properties absent from the snapshot are zeroed, then recorded ones are
// written back where they differ. If the snapshot held A and a pick changed A and added B, B
// becomes zero and A gets its old value.
void ColourSnapshot::restore() const {
    for (const auto& [material, colours] : materials_) {
        if (!material) continue;
        // A property the pick set first reads as it did before: unset, zero.
        std::vector<std::string> added;
        // The names are collected first so that SetColor does not write to the colour map while
        // this loop walks it.
        for (const auto& [name, value] : material->colors())
            if (!colours.count(name)) added.push_back(name);
        for (const auto& name : added) material->SetColor(name, engine::Vector4{});
        for (const auto& [name, value] : colours)
            if (material->GetColor(name) != value) material->SetColor(name, value);
    }
}

}  // namespace facekit

using namespace facekit;

// The hub is a sibling of this panel's root, so the search starts from the parent. A root without
// a parent gives an empty ref.
engine::Ref<engine::GameObject> FacePanelKit::facePanels() const {
    auto* parent = gameObject().parent();
    return parent ? findNamed(*parent, "FacePanels") : engine::Ref<engine::GameObject>{};
}

// Searches this panel's root and subtree first and the hub's subtree last, so a panel's own object
// wins over one of the same name in the hub. Results are cached by name.
engine::Ref<engine::GameObject> FacePanelKit::named(const std::string& name) const {
    // A cached ref counts only while it still points to an object. An empty one, from a failed
    // search or a destroyed object, leads to a new search.
    if (auto it = found_.find(name); it != found_.end() && it->second) return it->second;
    auto go = name == gameObject().name() ? engine::Ref<engine::GameObject>(&gameObject()) : findNamed(gameObject(), name);
    // findNamed does not test the root it is given, so the hub's own name needs this separate
    // case.
    if (!go && name == "FacePanels") go = facePanels();
    if (!go)
        if (auto hub = facePanels()) go = findNamed(*hub, name);
    if (!go) engine::Log::warning(gameObject().name() + ": no scene object \"" + name + "\"");
    found_[name] = go;
    return go;
}

// Child 2 of a button is its marker. The old marker goes off before the new one comes on, so
// choosing the same button again keeps it lit.
void FacePanelKit::SetLastButton(engine::Ref<engine::GameObject> button) {
    if (lastButton) setActive(childAt(lastButton, 2), false);
    lastButton = std::move(button);
    if (lastButton) setActive(childAt(lastButton, 2), true);
}

// Hides after showing, so a page named in both lists ends up hidden.
void FacePanelKit::pages(std::initializer_list<const char*> show, std::initializer_list<const char*> hide) {
    for (const char* page : show) setActive(named(page), true);
    for (const char* page : hide) setActive(named(page), false);
}

void FacePanelKit::closeSlider() {
    // The call is virtual, so a panel that overrides SetLastButton, as FeaturePanelView does, also
    // reacts when the slider closes.
    SetLastButton({});
    if (slider_) setActive(named(slider_), false);
}

void FacePanelKit::addButton(const char* button, std::function<void()> action) { onClick(named(button), std::move(action)); }

void FacePanelKit::addList(const ListSpec& setup) {
    // The list lives on the heap because the reply and the item listeners keep its address, which
    // must stay valid when lists_ grows.
    auto& list = *lists_.emplace_back(std::make_unique<List>(List{setup, {}, std::make_shared<Pending>(), {}}));
    // Shows what the character already wears on the entry button without waiting for the server.
    // An empty current name leaves the button's picture alone.
    if (setup.entryButton && setup.current)
        if (auto* b = body(); b && !setup.current(*b).empty())
            if (auto director = Singleton<AvatarCanvasDirector>::Instance())
                director->SetButtonImage(setup.current(*b), named(setup.entryButton));
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints || !list.data.empty()) return;
    engine::Ref<FacePanelKit> self(this);
    List* target = &list;
    // The reply tests self before it uses target: the panel owns the list, so the pointer is good
    // only while the panel exists.
    requestOnce(list.pending, endpoints->selectModuleList,
                "moduleType=" + std::to_string(setup.moduleType) + "&sex=" + gender(),
                [self, target](const std::string& text) {
                    if (self) self->build(*target, entriesOf<SelectModuleListData>(text));
                });
}

// An empty reply leaves the list's data empty and creates no items. Entries without a module are
// skipped, and the loop ends if the item template cannot be instantiated.
void FacePanelKit::build(List& list, const std::vector<ProductPtr>& products) {
    if (products.empty()) return;
    list.data = products;
    auto content = named(list.setup.content);
    for (const ProductPtr& product : products) {
        if (!product || !product->avatarModule) continue;
        const auto& module = *product->avatarModule;
        auto item = makeItem(content, module.name, module.iconUrl, module.name, badgeOf(flagOf(*product)));
        if (!item) return;
        List* target = &list;
        // The listener keeps the item itself, so that click can tell whether it is the one already
        // selected.
        onClick(item, [this, target, product, item] { click(*target, product, item); });
    }
}

// A click either takes the selected item off or puts an item on. Taking off needs a close
// operation in the list's setup; without one, a second click on the same item puts it on again.
void FacePanelKit::click(List& list, const ProductPtr& product, engine::Ref<engine::GameObject> item) {
    auto* model = avatar();
    if (!model) return;
    auto entry = list.setup.entryButton ? named(list.setup.entryButton) : engine::Ref<engine::GameObject>{};
    if (list.setup.close && list.last && list.last == item) {
        SetLastPlaneItem(list.last, {});
        (model->*list.setup.close)();
        clearIcon(entry);
        return;
    }
    // Sets the head tattoo's X and Y back to 0 before the new one goes on. The material test that
    // standardClick makes is made here first, so an item refused for lack of material does not
    // move the tattoo being worn.
    if (list.setup.resetTattoo && product && product->avatarModule && !lacksRequiredMaterial(*product->avatarModule)) {
        model->ChangeHeadTattoo1X(0);
        model->ChangeHeadTattoo1Y(0);
    }
    standardClick(product, list.last, std::move(item), entry);
}

void FacePanelKit::addSwatches(const SwatchSpec& setup) {
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints) return;
    engine::Ref<FacePanelKit> self(this);
    // The operation and the content name are copied out because the reply runs after this method
    // has returned, when setup may no longer exist.
    const ColourOp apply = setup.apply;
    const std::string content = setup.content;
    // The fresh Pending means that this request is not held back by one for another set of
    // swatches.
    requestOnce(std::make_shared<Pending>(), endpoints->selectModulePresetColorList,
                "colorType=" + std::to_string(setup.colorType), [self, apply, content](const std::string& text) {
                    if (!self) return;
                    makeSwatches(self->named(content), entriesOf<SelectModulePresetColorList>(text), [apply](Color32 c) {
                        if (auto* model = avatar()) (model->*apply)(c);
                    });
                });
}

// Picks are applied to the avatar live. Opening the picker records the state before the first
// pick, back returns to that state, and affirm keeps what is shown.
void FacePanelKit::addPicker(const PickerSpec& setup) {
    auto& picker = *pickers_.emplace_back(std::make_unique<Picker>(Picker{setup, {}, {}}));
    Picker* p = &picker;
    if (auto page = named(setup.pickerPage))
        if (auto pick = page->GetComponentInChildren<ColorPick>(true))
            pick->action = [apply = setup.apply](Color32 c) {
                if (auto* model = avatar()) (model->*apply)(c);
            };
    addButton(setup.show, [this, p] {
        if (auto* b = body()) p->saved = p->setup.load(*b);
        // Taken before the picker page opens. The body's colour alone is not enough for going
        // back, since an unset colour does not tell what the materials showed.
        if (auto* model = avatar()) p->rendered.take(*model);
        pages({p->setup.pickerPage}, {p->setup.swatchPage});
    });
    addButton(setup.back, [this, p] {
        pages({p->setup.swatchPage}, {p->setup.pickerPage});
        auto* model = avatar();
        if (!model) return;
        // With red saved and blue picked, back simply applies red again. If no colour was saved,
        // the unset value is stored and the materials are restored from the snapshot instead.
        if (isSet(p->saved)) {
            (model->*p->setup.apply)(p->saved);
            return;
        }
        // The operations paint only a set colour: put back what the character showed and the unset colour.
        if (auto* b = body()) p->setup.store(*b, p->saved);
        p->rendered.restore();
    });
    // Only switches pages, because the picks are already on the avatar.
    addButton(setup.affirm, [this, p] { pages({p->setup.swatchPage}, {p->setup.pickerPage}); });
}

void FacePanelKit::addSliders(const char* slider, const std::vector<SliderRow>& rows) {
    // Keeps the pointer and not a copy of the text, so the name must live as long as the panel; a
    // string literal does. All rows of the panel share this one slider object.
    slider_ = slider;
    for (const SliderRow& row : rows) {
        auto button = named(row.button);
        onClick(button, [this, row] { bindRow(row); });
    }
}

// Hands the shared slider over to one row: drop the old listener, set range and value, then attach
// the new listener. False means that the row was not bound.
bool FacePanelKit::bindRow(const SliderRow& row) {
    auto sliderObject = named(slider_);
    auto slider = sliderObject ? sliderObject->GetComponent<engine::Slider>() : engine::Ref<engine::Slider>{};
    auto* model = avatar();
    if (!slider || !model || !model->roleAvatarData) return false;
    // Must come before the range and value change, or the previous row's listener could receive
    // this row's value and alter the wrong feature.
    slider->onValueChanged.RemoveAllListeners();
    sliderObject->SetActive(true);
    // The range goes in before the value. If the last row ran from 0 to 1 and this one runs to
    // 100, a slider that limits its value would otherwise cut 60 down to 1.
    slider->setMinValue(row.min);
    slider->setMaxValue(row.max);
    auto& table = model->roleAvatarData->avatarModuleBlendShapes;
    auto* b = body();
    switch (row.drive) {
        case SliderDrive::Shape: {
            // Uses find, since operator[] would insert an empty entry into the character's
            // description for an unknown key.
            auto it = table.find(row.key);
            if (it == table.end()) {
                engine::Log::warning(std::string("face editor: the description has no blend shape \"") + row.key + "\"");
                return false;
            }
            slider->setValue(it->second.blendShapeSliderValue);
            break;
        }
        case SliderDrive::HeadSize:
            slider->setValue(b ? b->headSize : 0);
            break;
        case SliderDrive::EyeWhite:
            slider->setValue(b ? b->eyeWhiteSize : 0);
            break;
    }
    engine::Ref<AvatarModel> target(model);
    // Attached after setValue, so loading the stored value does not write it back to the model.
    // The row is copied, and the ref is tested at each change because the model may be gone by
    // then.
    slider->onValueChanged.AddListener([target, row](float v) {
        if (!target) return;
        switch (row.drive) {
            case SliderDrive::Shape:
                // An interval of 0 selects the overload of ChangeBlendShape that takes no
                // interval.
                if (row.interval != 0) target->ChangeBlendShape(row.key, v, row.interval);
                else target->ChangeBlendShape(row.key, v);
                break;
            case SliderDrive::HeadSize: target->SetHeadSize(v); break;
            case SliderDrive::EyeWhite: target->ChangeEyeWhiteSize(v); break;
        }
    });
    // Reached only once the row is bound, so a row that failed does not take the marker from the
    // previous button.
    SetLastButton(named(row.button));
    return true;
}

}  // namespace avm
