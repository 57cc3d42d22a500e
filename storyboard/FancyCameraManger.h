#pragma once
// The camera-move table, a single instance (Singleton<FancyCameraManger>): each FancyCamera value maps to an
// action (possibly a chain) that runs its preset on the camera rig.
//
//   Singleton<FancyCameraManger>::Instance()->Get(entry.m_fancyCamera);   // runs the move at once
//
// InitfancyCamera hands the text of "config/FancyCameraJson" to the storyboard editor: the editor implements
// FancyCameraEditor on its component and registers it with setEditor (a destroyed editor reads as absent).
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "storyboard/FancyCamera.h"
#include "storyboard/FancyCameraController.h"

namespace avm {

// What the camera-move table hands to the storyboard editor.
class FancyCameraEditor {
public:
    virtual ~FancyCameraEditor() = default;
    // The editor's camera-move list: a JSON list of {m_name, m_FancyCameraId, m_fc}.
    virtual void init_fancyCamera(const std::string& json) = 0;
};

using FancyCameraAction = std::function<void()>;

class FancyCameraManger : public engine::Behaviour {
public:
    std::map<FancyCamera, FancyCameraAction> fancyCameraDic;

    // Registers the 25 presets, then InitfancyCamera.
    void Init();
    void InitfancyCamera();
    void Add(FancyCamera fc, FancyCameraAction ac);
    void AddAdd(FancyCamera fc, FancyCameraAction ac);
    // Runs fc's move now and returns its action; none for None or an unregistered value (logged).
    FancyCameraAction Get(FancyCamera fc);
    bool Remove(FancyCamera fc);
    void Clear();

    // The editor component (implementing FancyCameraEditor) that receives the move list.
    void setEditor(engine::Ref<engine::Component> editor) { editor_ = std::move(editor); }

private:
    FancyCameraController presets_;
    engine::Ref<engine::Component> editor_;
};

}  // namespace avm
