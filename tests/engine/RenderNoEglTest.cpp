// A machine without EGL: cameras keep giving the flat picture, with one log line saying why.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraPicture.h"
#include "engine/core/GameObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlPictureRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LogCapture.h"

namespace {

class RenderNoEglTest : public engine::testing::EngineTest {};

TEST_F(RenderNoEglTest, WithoutAnEglVendorCamerasGiveTheFlatPictureAndSayWhyOnce) {
    // No vendor library for the EGL dispatcher: as on a machine without Mesa (each test runs in its own process).
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
    setenv("__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent", 1);
    engine::testing::LogCapture log;
    auto eye = engine::GameObject::Create("Main Camera");
    eye->transform().setPosition({0, 0, -10});
    auto camera = eye->AddComponent<engine::Camera>();
    auto box = engine::GameObject::Create("body");
    box->AddComponent<engine::MeshRenderer>()->setBoundsSize({2, 2, 0});
    auto target = engine().assets().add(std::make_unique<engine::RenderTexture>(64, 48, 16));
    camera->setTargetTexture(target);
    camera->Render();
    camera->Render();
    EXPECT_FALSE(engine::GlPictureRenderer::available());
    EXPECT_EQ(target->pixels()[24 * 64 + 32], engine::CameraPicture::colourOf("body"));
    EXPECT_EQ(log.count("Renderer: no EGL display"), 1u);
}

}  // namespace
