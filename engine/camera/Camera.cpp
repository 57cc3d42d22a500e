/*
 * Renders a camera's picture into its target texture or the screen, and logs each picture taken.
 * The target decides both the size and the pixel buffer, and a target that no longer resolves
 * falls back to the screen. The remaining code finds the main camera and copies, reads or writes
 * the camera's settings.
 */
#include "engine/camera/Camera.h"

#include <nlohmann/json.hpp>

#include "engine/camera/CameraPicture.h"
#include "engine/camera/CaptureLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/image/RenderTexture.h"
#include "engine/render/FieldJson.h"

namespace engine {

int Camera::pixelWidth() const {
    if (auto* t = target_.tryGet()) return t->width();
    return Screen::width();
}

int Camera::pixelHeight() const {
    if (auto* t = target_.tryGet()) return t->height();
    return Screen::height();
}

void Camera::Render() {
    int w = pixelWidth(), h = pixelHeight();
    auto* target = target_.tryGet();
    Engine& engine = gameObject().engine();
    auto& screen = engine.service<RenderTargets>();
    std::vector<std::string> objects;
    // Drawn straight into the target's (or the screen's) own buffer, reused picture after picture.
    CameraPicture::renderInto(*this, w, h, target ? target->pixelBuffer() : screen.screen, objects);
    // Only a screen picture updates the recorded screen size, which must match the buffer just
    // filled.
    if (!target) {
        screen.screenWidth = w;
        screen.screenHeight = h;
    }
    engine.service<CaptureLog>().add({gameObject().name(), transform().position(), transform().rotation(), w, h,
                                      target != nullptr, std::move(objects)});
}

Ref<Camera> Camera::main() {
    // Which camera wins among several matches depends on the order FindObjectsOfType returns.
    for (auto& camera : FindObjectsOfType<Camera>())
        if (auto* c = camera.tryGet(); c && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return camera;
    return {};
}

void Camera::cloneInto(Component& target, const CloneRemap&) const {
    // The cast is unchecked, so target must be a Camera.
    auto& copy = static_cast<Camera&>(target);
    copy.fieldOfView = fieldOfView;
    copy.nearClipPlane = nearClipPlane;
    copy.farClipPlane = farClipPlane;
    copy.backgroundColor = backgroundColor;
    // The copy refers to the same target, so both cameras draw into one texture.
    copy.target_ = target_;
}

// A missing key keeps the current value. The target texture is neither read here nor written by
// writeFields.
void Camera::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    fieldOfView = fields.value("fieldOfView", fieldOfView);
    nearClipPlane = fields.value("nearClipPlane", nearClipPlane);
    farClipPlane = fields.value("farClipPlane", farClipPlane);
    backgroundColor = fields::vec4(fields, "backgroundColor", backgroundColor);
}

void Camera::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    fields["fieldOfView"] = fields::number(fieldOfView);
    fields["nearClipPlane"] = fields::number(nearClipPlane);
    fields["farClipPlane"] = fields::number(farClipPlane);
    fields["backgroundColor"] = fields::write(backgroundColor);
}

}  // namespace engine
