#pragma once
// What every face-editor panel does the same way: catalogue requests that are sent only while their list is empty
// (and not already on the way), list items on the "ClothingItem" template and swatches on "ColorItem", the
// standard and toggle-off item clicks through the try-on cart, the one shared slider of a row of slider
// buttons, and the colour-picker page triple.
//
// FacePanelKit is the base of the detail panels; each declares its lists, swatches, pickers, slider rows and page
// buttons as tables in its Start() and the kit wires them. Scene objects are found by name below the panel's own
// root (the hub's root "FacePanels" for the few that live there), so the node tree fixes only names and the
// child positions the hub opens.
//
//   addList({"mouthTexturePanelContent", 12, "mouthButton", &AvatarModel::CloseMouth,
//            [](const AvatarModuleBodyData& b) { return b.mouth; }});
//   addSliders("mouthSlider", kMouthRows);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "avatar_editor/CatalogueRecords.h"
#include "foundation/common/JsonTool.h"
#include "engine/base/Log.h"
#include "engine/base/Vector4.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Material;
class Slider;
}  // namespace engine

namespace avm {

class AvatarModel;

namespace facekit {

inline constexpr const char* kItemTemplate = "Prefab/SceneBUI/Prefab/ClothingItem";
inline constexpr const char* kSwatchTemplate = "Prefab/SceneBUI/Prefab/ColorItem";

// The edited character of the editor director, and its description's body (null when absent).
AvatarModel* avatar();
AvatarModuleBodyData* body();
std::string gender();

// A descendant by name, inactive ones included, depth first; none when absent.
engine::Ref<engine::GameObject> findNamed(const engine::GameObject& root, const std::string& name);
engine::Ref<engine::GameObject> childAt(const engine::Ref<engine::GameObject>& go, int index);
void setActive(const engine::Ref<engine::GameObject>& go, bool on);
// Child 2 shown and child 3 bold (or hidden and normal): the mark of a list item or a value button.
void mark(const engine::Ref<engine::GameObject>& item, bool on);
void SetLastPlaneItem(engine::Ref<engine::GameObject>& last, engine::Ref<engine::GameObject> item);
// Tints the image of child 0 (a colour button).
void tintChild0(const engine::Ref<engine::GameObject>& button, Color32 colour);
// Clears the raw image of child 0 (an entry button).
void clearIcon(const engine::Ref<engine::GameObject>& button);
void onClick(const engine::Ref<engine::GameObject>& button, std::function<void()> action);

// Badge index of an ownership flag: 0 coin, 1 diamond, 2 limited, -1 none.
int badgeOf(int flag);
// A list item under `content`: badge, label, icon from `iconUrl` kept as "clothing_icon/<iconName>.png".
engine::Ref<engine::GameObject> makeItem(const engine::Ref<engine::GameObject>& content, const std::string& label,
                                         const std::string& iconUrl, const std::string& iconName, int badge);
// One swatch per colour under `content`, each applying its colour.
void makeSwatches(const engine::Ref<engine::GameObject>& content, const std::vector<Color32>& colours,
                  const std::function<void(Color32)>& apply);

// A catalogue GET of the endpoint with the query, unless one is on its way; `reply` gets the text. The pending
// flag is cleared by the reply and by a failure, so a tab asks again at its next click.
struct Pending {
    bool on = false;
};
void requestOnce(std::shared_ptr<Pending> pending, const std::string& url,
                 const std::string& query, std::function<void(const std::string&)> reply);
// The entries of a reply's data: none (logged) when the text is not JSON; none when the record or its data is null.
template <class T>
const std::vector<T>* listOf(const std::vector<T>& data) {
    return &data;
}
template <class T>
const std::vector<T>* listOf(const std::optional<std::vector<T>>& data) {
    return data ? &*data : nullptr;
}
template <class Reply>
auto entriesOf(const std::string& text) -> std::remove_cvref_t<decltype(*listOf(Reply{}.data))> {
    try {
        if (auto reply = JsonTool::Deserialize<Reply>(text))
            if (auto* list = listOf(reply->data)) return *list;
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("face editor catalogue: ") + e.what());
    }
    return {};
}

// An item whose module needs its first material record and has none: logged, and its click does nothing.
bool lacksRequiredMaterial(const AvatarModuleData& module);
// The standard click: cart, selection, ChangeModule, then the entry button's icon (when there is one).
void standardClick(const ProductPtr& product, engine::Ref<engine::GameObject>& last, engine::Ref<engine::GameObject> item,
                   const engine::Ref<engine::GameObject>& entryButton);

// What the rendered character shows of every colour property, to put back where the description alone cannot
// (a cancelled pick whose saved colour was "not set").
class ColourSnapshot {
public:
    void take(AvatarModel& avatar);
    void restore() const;

private:
    std::vector<std::pair<engine::Ref<engine::Material>, std::map<std::string, engine::Vector4>>> materials_;
};

}  // namespace facekit

using BodyColour = Color32 (*)(const AvatarModuleBodyData&);
using StoreColour = void (*)(AvatarModuleBodyData&, Color32);
using ColourOp = void (AvatarModel::*)(Color32);
using CloseOp = void (AvatarModel::*)();
using BodyText = std::string (*)(const AvatarModuleBodyData&);

// How a slider row drives the character.
enum class SliderDrive { Shape, HeadSize, EyeWhite };

// A slider button: key, range and interval (0: one-sided).
struct SliderRow {
    const char* button;
    const char* key;
    float min;
    float max;
    int interval;
    SliderDrive drive = SliderDrive::Shape;
};

// A catalogue list of one module type.
struct ListSpec {
    const char* content;
    int moduleType;
    const char* entryButton = nullptr;  // shows the worn item's icon; none for the hair lists
    CloseOp close = nullptr;            // toggle-off: clicking the selected item takes it off
    BodyText current = nullptr;         // the worn item's name, shown on the entry button at start
    bool resetTattoo = false;           // a new head tattoo starts at offset (0, 0)
};

struct SwatchSpec {
    const char* content;
    int colorType;
    ColourOp apply;
};

// A picker page opened from a swatch page: show saves the colour, back restores it, affirm keeps the pick.
struct PickerSpec {
    const char* swatchPage;
    const char* pickerPage;
    const char* show;
    const char* back;
    const char* affirm;
    BodyColour load;
    StoreColour store;
    ColourOp apply;
};

class FacePanelKit : public engine::Behaviour {
public:
    // A scene object of this panel by name (below its root, else below the hub's root); none when absent.
    engine::Ref<engine::GameObject> named(const std::string& name) const;
    engine::Ref<engine::GameObject> facePanels() const;  // the hub's root view

    // Moves the highlight among the slider buttons (none clears it).
    virtual void SetLastButton(engine::Ref<engine::GameObject> button);
    engine::Ref<engine::GameObject> lastButton;

protected:
    void addList(const ListSpec& setup);
    void addSwatches(const SwatchSpec& setup);
    void addPicker(const PickerSpec& setup);
    void addSliders(const char* slider, const std::vector<SliderRow>& rows);
    void addButton(const char* button, std::function<void()> action);
    // Hides the slider and clears the highlight.
    void closeSlider();
    // Shows and hides pages by name.
    void pages(std::initializer_list<const char*> show, std::initializer_list<const char*> hide);

    // Shows the slider for a row; false when its key is missing from the description (shown, left unbound).
    bool bindRow(const SliderRow& row);

private:
    struct List {
        ListSpec setup;
        std::vector<ProductPtr> data;
        std::shared_ptr<facekit::Pending> pending = std::make_shared<facekit::Pending>();
        engine::Ref<engine::GameObject> last;
    };
    struct Picker {
        PickerSpec setup;
        Color32 saved;
        facekit::ColourSnapshot rendered;
    };
    void build(List& list, const std::vector<ProductPtr>& products);
    void click(List& list, const ProductPtr& product, engine::Ref<engine::GameObject> item);

    std::vector<std::unique_ptr<List>> lists_;
    std::vector<std::unique_ptr<Picker>> pickers_;
    const char* slider_ = nullptr;
    mutable std::map<std::string, engine::Ref<engine::GameObject>> found_;
};

}  // namespace avm
