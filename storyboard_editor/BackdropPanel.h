#pragma once
// The animated foreground and background lists of the storyboard editor (Singleton<BackdropPanel>): one button
// per entry of the web catalogue, whose content names its picture ("Prefab/Image/ForeGround/" + content) and its
// GIF (content + ".gif"). Choosing an entry plays its GIF in the current shot; choosing it again takes it back.
// The lists are built once per scene and survive the storyboard reset.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

class ForeGroundData : public engine::Behaviour {
public:
    engine::Ref<engine::Texture2D> m_curText;
    std::string m_name;
    std::int64_t m_foreGroundId = 0;
};

class BackGroudData : public engine::Behaviour {
public:
    engine::Ref<engine::Texture2D> m_curText;
    std::string m_name;
    std::int64_t m_backGroudId = 0;
};

class BackdropPanel : public engine::Behaviour, public EditorPanel {
public:
    engine::Ref<engine::GameObject> m_contentForeground;  // (scene)
    std::string m_foregroundData;                         // the last reply text
    std::vector<engine::Ref<engine::GameObject>> m_foregroundObj;
    engine::Ref<engine::GameObject> m_lastforegroundObj;
    engine::Ref<engine::GameObject> m_contentBackGround;  // (scene)
    std::string m_backGroundData;
    std::vector<engine::Ref<engine::GameObject>> m_backGroundObj;
    engine::Ref<engine::GameObject> m_lastbackGroundObj;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- the editor core's calls: the lists survive the storyboard reset ----
    void selectionReset() override { resetGroudSelect(); }
    void storyboardReset() override { resetGroudSelect(); }
    void catalogue(const std::string& kind, const std::string& reply, int type) override;
    void tabOpened(const std::string& tab) override {
        if (tab == "foreground") init_foreGround();
        if (tab == "background") init_backGroud();
    }

    // The tabs ask for their list while it is empty.
    void init_foreGround();
    void init_backGroud();
    void initForeGround(const std::string& reply);
    void initBackGroud(const std::string& reply);
    void onclick_foreGround(const engine::Ref<engine::GameObject>& item);
    void onclick_backGroud(const engine::Ref<engine::GameObject>& item);
    // Hides the marks of the chosen foreground and background and forgets them; the frame keeps both.
    void resetGroudSelect();

private:
    enum class Kind { Fore, Back };
    void build(Kind kind, const std::string& reply);
    void choose(Kind kind, const engine::Ref<engine::GameObject>& item);
};

}  // namespace avm
