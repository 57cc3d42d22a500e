/*
 * Steps through decoded GIF frames and keeps the object placed near its target. Play copies the
 * list, shows frame 0 and stores an absolute due time; Update then places the object and, once
 * that time has come, moves the index on, shows the frame and sets the next due time. show picks
 * the output: the UI image when m_main is set, otherwise the mesh material. The state decides
 * whether frames advance, while placement runs on every update in any state.
 */
#include "storyboard/GifPlayerBase.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/time/Time.h"
#include "storyboard/PhotoSticker.h"

namespace avm {

namespace {
// Delays are float32 seconds: a frame due within a microsecond of now is due.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void GifPlayerBase::Play(const engine::GifTextureList& list) {
    if (nowState_ == State::Playing) return;
    m_gifTextureList = list;
    if (m_gifTextureList.empty()) {
        engine::Log::error("Raw Image or GIF Texture is nothing.");
        return;
    }
    nowState_ = State::Playing;
    if (!show(0)) return;
    m_gifTextureIndex = 0;
    m_nowLoopCount = 0;
    m_delayTime = engine::Time::timeAsDouble() + m_gifTextureList[0].m_delaySec;
}

bool GifPlayerBase::show(int index) {
    auto texture = m_gifTextureList[static_cast<size_t>(index)].m_texture2d;
    if (m_main) {
        // A frame whose texture is gone still gets a sprite, with an empty name and a 0 by 0
        // rectangle, so the image is updated either way.
        auto* frame = texture.tryGet();
        engine::SpriteRect rect{0, 0, frame ? static_cast<float>(frame->width()) : 0.0f,
                                frame ? static_cast<float>(frame->height()) : 0.0f};
        auto sprite = engine::Engine::current().assets().add(
            std::make_unique<engine::Sprite>(frame ? frame->name() : std::string(), texture, rect));
        // The image takes the new sprite before the old one is destroyed, so it does not point at
        // a destroyed sprite in between.
        m_main->setSprite(sprite);
        // Only the latest sprite is in use; the one before it goes.
        if (sprite_) engine::DestroyImmediate(*sprite_);
        sprite_ = sprite;
        return true;
    }
    auto renderer = gameObject().GetComponent<engine::MeshRenderer>();
    auto material = renderer ? renderer->material() : engine::Ref<engine::Material>{};
    if (!material) return false;
    material->setMainTexture(texture);
    return true;
}

void GifPlayerBase::Stop() {
    if (nowState_ != State::Playing && nowState_ != State::Pause) {
        engine::Log::warning("State is not Playing and Pause.");
        return;
    }
    // The frame list and the picture on show are kept; only Clear empties the list.
    nowState_ = State::Ready;
}

void GifPlayerBase::Pause() {
    if (nowState_ != State::Playing) {
        engine::Log::warning("State is not Playing.");
        return;
    }
    nowState_ = State::Pause;
}

void GifPlayerBase::Resume() {
    if (nowState_ != State::Pause) {
        engine::Log::warning("State is not Pause.");
        return;
    }
    nowState_ = State::Playing;
}

void GifPlayerBase::Clear() {
    m_gifTextureList.clear();
    nowState_ = State::None;
}

void GifPlayerBase::resetLoc() {
    if (!m_target) return;
    auto camera = placementCamera();
    if (!camera) return;
    if (auto renderer = gameObject().GetComponent<engine::MeshRenderer>())
        if (auto material = renderer->material()) material->setRenderQueue(kOverlayRenderQueue);
    engine::Vector3 target = m_target->position();
    // d runs from the camera to the target, so subtracting a fifth of it moves the object towards
    // the camera: with the camera at z 0 and the target at z 10, d is 10 and the object lands at z
    // 8.
    engine::Vector3 d = target - camera->transform().position();
    transform().setPosition(target - d * 0.2f);
    if (m_camera) transform().LookAt(m_camera->transform());
}

void GifPlayerBase::Update() {
    resetLoc();
    // The empty test matters after Play is given an empty list while paused: Resume then enters
    // Playing with no frame to index.
    if (nowState_ == State::Playing && !m_gifTextureList.empty() && m_delayTime <= engine::Time::timeAsDouble() + kDueTolerance) {
        ++m_gifTextureIndex;
        if (m_gifTextureIndex >= static_cast<int>(m_gifTextureList.size())) {
            m_gifTextureIndex = 0;
            // Loops are counted on wrapping. With three frames and loopCount 2, the first wrap
            // makes the count 1 and play goes on; the second makes it 2, and the index goes back
            // to 2, the last frame. With loopCount 0 nothing is counted.
            if (loopCount > 0 && ++m_nowLoopCount >= loopCount) {
                m_gifTextureIndex = static_cast<int>(m_gifTextureList.size()) - 1;  // the last frame stays shown
                Stop();
                return;
            }
        }
        show(m_gifTextureIndex);
        // The delay counts from now, not from the missed due time, so a slow update makes the GIF
        // run longer instead of dropping frames.
        m_delayTime = engine::Time::timeAsDouble() + m_gifTextureList[static_cast<size_t>(m_gifTextureIndex)].m_delaySec;
    }
    if (nowState_ == State::Loading && m_rotateOnLoading)
        transform().Rotate(engine::Vector3::forward(), 30.0f * engine::Time::deltaTime(), engine::Space::Self);
}

void GifPlayerBase::OnDestroy() {
    Clear();
    // The last sprite has no successor to replace it, so it is released here.
    if (sprite_) engine::DestroyImmediate(*sprite_);
}

void GifPlayerBase::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext&) {
    // A missing key keeps the value the member already has.
    m_rotateOnLoading = fields.value("m_rotateOnLoading", m_rotateOnLoading);
    m_outputDebugLog = fields.value("m_outputDebugLog", m_outputDebugLog);
    loopCount = fields.value("loopCount", loopCount);
}

void GifPlayerBase::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    auto& copy = static_cast<GifPlayerBase&>(target);
    // The frame list, the playing state and sprite_ are not copied. Two players holding the same
    // sprite_ would each destroy it.
    copy.m_filterMode = m_filterMode;
    copy.m_wrapMode = m_wrapMode;
    copy.m_rotateOnLoading = m_rotateOnLoading;
    copy.m_outputDebugLog = m_outputDebugLog;
    copy.m_trans = remap(m_trans);
    copy.m_target = remap(m_target);
    copy.m_camera = remap(m_camera);
    copy.m_main = remap(m_main);
    copy.loopCount = loopCount;
    copy.width = width;
    copy.height = height;
}

}  // namespace avm
