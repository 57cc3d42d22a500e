#pragma once
// End-to-end sessions of the storyboard editor's panels: the module on the simulated clock against the sample
// server, switched to the storyboard scene and set up for the sample person (business type "3"), until the
// user's character stands in the first shot and the action tab's hot list has arrived.
//
//   class MyTest : public avm::editor_panels_testing::PanelsTest {};
//   TEST_F(MyTest, Something) {
//       startEditor();
//       ASSERT_TRUE(ui.tap(actionItem(kHot, "5001")));
//       auto events = usageEvents("unity_click_action");
//   }
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/UiDriver.h"
#include "foundation/common/Singleton.h"
#include "storyboard/Role.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard/PlotData.h"
#include "storyboard_editor/VideoEditor.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::editor_panels_testing {

inline constexpr const char* kMoves = "EditorCanvas/Sheet/FancyCameraPanel/FancyCameraContent";
inline constexpr const char* kAction = "EditorCanvas/Sheet/ActionScene";
inline constexpr const char* kHot = "EditorCanvas/Sheet/ActionScene/HotPanel/HotContent/HotGroup1";
inline constexpr const char* kGroup = "EditorCanvas/Sheet/ActionScene/ListArea/Groups/Group111/groupForAction";
inline constexpr const char* kProps = "EditorCanvas/Sheet/PropPanel";

class PanelsTest : public storyboard_testing::StoryboardTest {
protected:
    engine::testing::UiDriver ui;

    // Start-up, the storyboard scene and its set-up, until the actor stands and the hot list is built.
    void startEditor(const std::string& businessType = "3") {
        start();
        command("SetBusinessScene:" + setUpRecord(businessType).dump());
        ASSERT_TRUE(run().pumpUntil([&] {
            auto d = director();
            return d && d->m_roles.count("小明") && d->m_roles.at("小明") && ui.exists(std::string(kHot) + "/Action5001");
        }));
        run().frames(2);
        showTabs();
    }
    // A tap on a control of a tab, that tab shown first as the user would have opened it.
    bool tap(const std::string& path) {
        showTabs();
        return ui.tap(path);
    }
    bool tap(const engine::Ref<engine::GameObject>& target) {
        showTabs();
        return ui.tap(target);
    }
    // The sheet's tab panels shown at once, as if the user had opened the tab of each control these tests use.
    void showTabs() {
        auto sheet = engine::GameObject::Find("EditorCanvas/Sheet");
        for (const char* tab : {"ActionScene", "EmojiPanel", "RoleEmojiPanel", "ForegroundPanel", "BackgroundPanel",
                                "FancyCameraPanel", "PropPanel"})
            if (auto t = sheet->transform().Find(tab)) t->gameObject().SetActive(true);
    }

    // An action item of a list container, by its action id.
    static std::string actionItem(const std::string& container, const std::string& id) {
        return container + "/Action" + id + "/RawImage";
    }
    // Taps and lets the requests it starts be answered.
    bool tapAndSettle(const std::string& path, int frames = 6) {
        if (!tap(path)) return false;
        settle(frames);
        return true;
    }
    // Simulated frames in which the replies already asked for arrive (the clock waits for the server).
    void settle(int frames = 6) { run().advance(frames / 30.0); }

    // The usage events (9999) with that id, their data parsed.
    std::vector<nlohmann::json> usageEvents(const std::string& eventId) {
        std::vector<nlohmann::json> found;
        for (const auto& message : run().withId("9999")) {
            auto event = nlohmann::json::parse(message.at("data").get<std::string>());
            if (event.at("eventId") == eventId) found.push_back(nlohmann::json::parse(event.at("eventData").get<std::string>()));
        }
        return found;
    }
    // The last request whose path ends with the suffix (a copy; empty path when none).
    tools::RecordedRequest lastRequest(const std::string& suffix) {
        tools::RecordedRequest found;
        for (const auto& r : server->requests())
            if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                found = r;
        return found;
    }
    // Until the server has received `n` requests whose path ends with the suffix (no frame runs meanwhile, so
    // their replies wait for the next frames).
    bool waitForRequests(const std::string& suffix, size_t n) {
        return server->waitForCount(suffix, n, std::chrono::seconds(10));
    }
    engine::Ref<VideoEditor> editor() const { return Singleton<VideoEditor>::Instance(); }
    engine::Ref<Role> actor() const {
        auto d = director();
        return d && d->m_roles.count("小明") ? d->m_roles.at("小明") : engine::Ref<Role>{};
    }
    const RoleInfo& frameActor() const { return director()->m_curFrame->m_roles.at(0); }
    // The current shot's stored frame (its action button's).
    const PlotFrame& storedFrame() const { return VideoEditor::actionData(editor()->m_curObj)->m_data; }
    const RoleInfo& storedActor() const { return storedFrame().m_roles.at(0); }
};

}  // namespace avm::editor_panels_testing
