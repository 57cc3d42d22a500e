// The try-on cart, item icons, the host's done button and the painting-style switch.
#include <algorithm>
#include <utility>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/AvatarEditorSettings.h"
#include "avatar_editor/TryOnCart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/messages/MessageRecords.h"
#include "foundation/pool/PoolManger.h"

namespace avm {

namespace {

// The done button of the open editor: "1200" face, "1201" clothing; other editors have none for the cart.
const char* doneButtonId(const std::string& businessType) {
    // These are the values of business::Face and business::Clothing. A caller must test the result
    // before passing it on, because the null of the other editors cannot become the std::string id
    // of SetEditCompleteDisplay.
    if (businessType == "10") return "1200";
    if (businessType == "20") return "1201";
    return nullptr;
}

void sendLimitedTip(const Product& product) {
    Android_Tips tips;
    tips.tips_title = "提示";
    // Both links are checked because a product may lack either; the tip then ends after its label
    // with no source named.
    const bool hasSource = product.taProduct && product.taProduct->propResponse;
    tips.tips_content = std::string("该商品为限定商品,无法直接购买呦。获得途径: ") +
                        (hasSource ? product.taProduct->propResponse->source : std::string());
    tips.tips_leftBtn = "知道了";
    MsgMgr::SendMsg("9020", tips);
}

}  // namespace

bool AvatarCanvasDirector::isOwned(const Product& product) const {
    if (isOwnedFlag(flagOf(product))) return true;
    const std::int64_t id = productIdOf(product);
    // An id in this list counts as owned even when the product's flag still says Coins or
    // Diamonds.
    return std::find(alreadyOwned.begin(), alreadyOwned.end(), id) != alreadyOwned.end();
}

// An unowned item with a price in coins or diamonds goes into the cart and the done button reads
// "下一步". An owned item is never stored: it clears whatever unpaid item held the same slot, since
// the character now wears the owned one there.
void AvatarCanvasDirector::AddShopping(const ProductPtr& product, int place) {
    if (!product) return;
    const int flag = flagOf(*product);
    const std::string type = moduleTypeOf(*product);
    const std::string key = cartKey(type, place);
    const char* done = doneButtonId(businessType);
    if (!isOwned(*product)) {
        if (flag == productflag::Coins || flag == productflag::Diamonds) {
            if (done) SetEditCompleteDisplay(done, "1", "下一步");
            products.put(key, product);
        } else if (flag == productflag::Limited) {
            sendLimitedTip(*product);
        }
        // Any other flag: not sold here, neither stored nor announced.
    } else if (products.erase(key) != 0 && products.empty() && done) {
        // Reached when the owned item pushed out the last unpaid one, so nothing is left to buy.
        // If the cart was empty already, erase gives 0 and no message is sent.
        SetEditCompleteDisplay(done, "1", "确定");
    }
    // A limited item displaces nothing, so entries of types 13, 14 and 15 stay in the cart.
    if (flag == productflag::Limited) return;
    // Garments that cannot be worn together leave the cart together.
    bool removed = false;
    // Type 15 excludes both 13 and 14, but those two go together. With 13 and 14 in the cart,
    // adding 15 drops both; adding 13 drops a 15 and leaves a 14.
    if (type == "15") {
        removed |= products.erase("13") != 0;
        removed |= products.erase("14") != 0;
    } else if (type == "13" || type == "14") {
        removed |= products.erase("15") != 0;
    }
    // A priced item was stored above, so the cart is not empty then and the label stays "下一步".
    // This message is for an owned garment that displaced the last unpaid one.
    if (removed && products.empty() && done) SetEditCompleteDisplay(done, "1", "确定");
}

void AvatarCanvasDirector::RemoveShopping(const ProductPtr& product, int place) {
    if (!product) return;
    const std::string type = moduleTypeOf(*product);
    const bool removed = products.erase(cartKey(type, place)) != 0;
    // The move comes after the erase and before the empty check. With "18" and "18#2" in the cart,
    // taking place 1 off leaves the second item under "18", so the button keeps its label.
    if (place == 1) moveSecondPlaceUp(type);
    if (removed && products.empty())
        if (const char* done = doneButtonId(businessType)) SetEditCompleteDisplay(done, "1", "确定");
}

void AvatarCanvasDirector::moveSecondPlaceUp(const std::string& moduleType) {
    if (!isTwoPlaceWear(moduleType)) return;
    auto second = products.find(cartKey(moduleType, 2));
    if (second == products.end()) return;
    // The moved item keeps its place in the order of additions.
    products.erase(moduleType);
    // The old place-1 entry is erased first so that two entries never share a key, and the second
    // entry is looked up again because the erase may have invalidated the iterator. Only the key
    // is rewritten.
    products.find(cartKey(moduleType, 2))->first = moduleType;
}

void AvatarCanvasDirector::SetEditCompleteDisplay(const std::string& id, const std::string& enable,
                                                  const std::string& content) {
    BusinessData message;
    message.id = id;
    message.data = BusinessData_data{content, enable};
    // The button id travels inside the JSON here, so the one-argument SendMsg is used, unlike the
    // tip, which passes its message id separately.
    MsgMgr::SendMsg(JsonTool::Serialize(message));
}

void AvatarCanvasDirector::SetButtonImage(const std::string& partName, engine::Ref<engine::GameObject> changeImageButton) {
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    const std::string& server = engine::Engine::current().service<AvatarEditorSettings>().iconServerAddress;
    const std::string url = server + "/avatar_module/face/" + partName + ".png";
    const std::string local = pool->getLocalStreamDir() + "clothing_icon/" + partName + ".png";
    // The picture may arrive after the panel has changed, so the button and its first child are
    // checked on arrival, not when the icon is requested.
    pool->LoadIconImage(url, local, [changeImageButton](engine::Ref<engine::Texture2D> texture) {
        if (!texture || !changeImageButton || changeImageButton->transform().childCount() == 0) return;
        auto& first = changeImageButton->transform().GetChild(0).gameObject();
        if (auto raw = first.GetComponent<engine::RawImage>()) raw->setTexture(texture);
    });
}

void AvatarCanvasDirector::ChangeRoleStyle(int type) {
    if (!ChangeStyle) return;
    if (type == 3) {
        ChangeStyle->SetActive(false);
        return;
    }
    if (type != 2) return;
    ChangeStyle->SetActive(true);
    auto& t = ChangeStyle->transform();
    engine::Ref<AvatarCanvasDirector> self(this);
    auto wire = [&](int child, bool style) {
        if (t.childCount() <= child) return;
        auto button = t.GetChild(child).gameObject().GetComponent<engine::Button>();
        if (!button) return;
        // Type 2 can be asked for repeatedly; without this, each call would add another listener
        // and one click would change the style several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, style] {
            if (self && self->avatarModel) self->avatarModel->ChangeStyle2(style);
        });
    };
    wire(1, false);
    wire(2, true);
    if (t.childCount() == 0) return;
    auto knob = t.GetChild(0).gameObject().GetComponent<engine::RectTransform>();
    if (!knob) return;
    const bool painted = avatarModel && avatarModel->roleAvatarData && avatarModel->roleAvatarData->body &&
                         avatarModel->roleAvatarData->body->changeModelPaintingStyleBool2;
    // The knob shows the style at the time of this call: x is 77 when painted and -77 otherwise,
    // also when there is no character or no body data.
    knob->setAnchoredPosition({painted ? 77.0f : -77.0f, 0});
}

}  // namespace avm
