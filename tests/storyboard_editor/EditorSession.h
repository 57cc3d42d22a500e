#pragma once
// End-to-end sessions of the storyboard editor: the module on the simulated clock against the sample server, set
// up for a business type, with the editor's first shot built; the UI driver presses the editor's controls.
//
//   class MyTest : public avm::editor_testing::EditorTest {};
//   TEST_F(MyTest, Something) {
//       startEditor("3");
//       giveAction();                       // the action picker's edit of the current shot
//       ui.tap(addButton(2));               // the add button after the first shot
//   }
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/testing/UiDriver.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/PlotData.h"
#include "storyboard_editor/VideoEditor.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::editor_testing {

inline constexpr const char* kCanvas = "EditorCanvas";

class EditorTest : public storyboard_testing::StoryboardTest {
protected:
    engine::testing::UiDriver ui;
    int screenWidth = 0, screenHeight = 0;

    engine::Ref<VideoEditor> editor() const { return Singleton<VideoEditor>::Instance(); }

    // Start-up, the set-up command and the start-up requests, until the first shot exists.
    // A screen of screenWidth x screenHeight pixels when set (0: the engine's default).
    void startEditor(const std::string& businessType = "3",
                     const std::function<void(app::ModuleSettings&)>& tweak = {}) {
        start(tweak);
        if (screenWidth > 0) engine::Screen::setSize(screenWidth, screenHeight);
        command("SetBusinessScene:" + setUpRecord(businessType).dump());
        ASSERT_TRUE(run().pumpUntil([&] {
            auto e = editor();
            auto d = director();
            return e && d && e->m_allObj.size() == 3 && d->m_curFrame && !d->m_curFrame->m_roles.empty() &&
                   d->m_roles.count(actor()) && d->m_roles.at(actor());
        }));
        // Icons are asked for on the object store's site, which its configuration names: wait for it, so that no
        // icon goes to the built-in address.
        ASSERT_TRUE(run().pumpUntil([&] {
            auto pool = Singleton<PoolManger>::Instance();
            return pool && pool->CDNsiteName == server.get().baseUrl() + "/cdn";
        }));
        run().frames(2);
    }
    std::string actor() const { return "小明"; }

    // The child of the shot list at the index (add buttons at even indices, shots at odd ones).
    engine::Ref<engine::GameObject> listChild(int index) const {
        auto e = editor();
        return index < static_cast<int>(e->m_allObj.size()) ? e->m_allObj[index] : engine::Ref<engine::GameObject>{};
    }
    engine::Ref<engine::GameObject> addButton(int index) const { return listChild(index); }
    engine::Ref<engine::GameObject> shotButton(int index, const char* which = "VideoButton") const {
        auto item = listChild(index);
        auto t = item ? item->transform().Find(which) : engine::Ref<engine::Transform>{};
        return t ? t->gameObject().ref() : engine::Ref<engine::GameObject>{};
    }
    PlotFrame& storedFrame(int index, const char* which = "VideoButton") const {
        return shotButton(index, which)->GetComponent<PlotData>()->m_data;
    }
    // What the action picker does when an action is chosen: the action on the current shot, stored back.
    void giveAction(const std::string& action = "wave") {
        editor()->SetModelFrameAction(actor(), action, "0", "0", "0", "2", "3", 0, 1.2f, 3, 0, 180, 0, 0, 0, 0);
        editor()->SetBigJson();
    }
    // Presses an add button on an edited shot and answers 1103 as the host does.
    void addShot(int addIndex, int kind = 1) {
        ASSERT_TRUE(ui.tap(addButton(addIndex)));
        ASSERT_TRUE(run().has("1103"));
        run().clearMessages();
        command(kind == 1 ? "AddPlotForVideo1:{}" : "AddPlotForVideo2:{}");
    }
    std::string path(const std::string& below) const { return std::string(kCanvas) + "/" + below; }
    // The messages with the id, as JSON.
    std::vector<nlohmann::json> sent(const std::string& id) const { return run_const().withId(id); }
    std::string toast() const { return editor()->lastWarning; }
    bool toastShown() { return ui.active(path("WarnLog")); }

private:
    const e2e::StartupSession& run_const() const { return const_cast<EditorTest*>(this)->run(); }
};

}  // namespace avm::editor_testing
