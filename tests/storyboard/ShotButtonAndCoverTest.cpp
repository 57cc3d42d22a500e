// On a bare engine: the editor's shot button passes its drags on to the shot list and starts as not edited, and
// the storyboard director shows its loading cover while the resource manifest is not ready.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "storyboard/PlotData.h"
#include "storyboard/PlotDirector.h"

namespace avm {
namespace {

class DragCounter : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    std::vector<std::string> seen;
    void OnBeginDrag(engine::PointerEventData&) override { seen.push_back("begin"); }
    void OnDrag(engine::PointerEventData& data) override { seen.push_back("drag " + std::to_string(int(data.delta.y))); }
    void OnEndDrag(engine::PointerEventData&) override { seen.push_back("end"); }
};

class PlotDataTest : public engine::testing::EngineTest {};

TEST_F(PlotDataTest, DragsOnTheShotButtonScrollTheShotListAndTheButtonStartsNotEdited) {
    auto list = engine::GameObject::Create("ShotList");
    list->setTag("SCCtrl");
    auto counter = list->AddComponent<DragCounter>();
    auto button = engine::GameObject::Create("VideoButton");
    auto status = engine::GameObject::Create("Static");
    auto data = button->AddComponent<PlotData>();
    data->m_static = status->AddComponent<engine::Text>();
    runFrames(1);
    EXPECT_EQ(data->m_static->text(), "未编辑");
    engine::PointerEventData event;
    event.delta = {0, 12};
    data->OnBeginDrag(event);
    data->OnDrag(event);
    data->OnEndDrag(event);
    EXPECT_EQ(counter->seen, (std::vector<std::string>{"begin", "drag 12", "end"}));
    // Without a shot list the drag goes nowhere.
    engine::Destroy(list);
    runFrames(1);
    data->OnDrag(event);
}

}  // namespace
}  // namespace avm

namespace avm {
namespace {

class LoadingCoverTest : public engine::testing::EngineTest {};

TEST_F(LoadingCoverTest, TheCoverShowsWhileTheResourceManifestIsNotReady) {
    auto cover = engine::GameObject::Create("LoadScene");
    cover->SetActive(false);
    auto label = engine::GameObject::Create("Text");
    label->transform().SetParent(&cover->transform(), false);
    auto text = label->AddComponent<engine::Text>();
    auto holder = engine::GameObject::Create("PlotDirector");
    holder->SetActive(false);
    auto director = holder->AddComponent<PlotDirector>();
    director->loadScene = cover;
    holder->SetActive(true);
    runFrames(2);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(text->text(), "正在赶往片场...");
}

}  // namespace
}  // namespace avm
