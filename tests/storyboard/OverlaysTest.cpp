// Sounds, GIF overlays, stickers and the preview-all run of the storyboard scene, against the sample server on
// the simulated clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraPicture.h"
#include "engine/camera/PostProcessLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "storyboard/CameraController.h"
#include "storyboard/GifPlayer.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/PlotData.h"
#include "storyboard/Role.h"
#include "tests/storyboard/FakeShotListEditor.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::storyboard_testing {
namespace {

// The helpers send the scene the same text commands that the tests send, so a storyboard, its
// playback and its actors are set up through the scene's own command handling. After a command
// they pump the run until the director's fields show the result, because loading goes on after the
// command has returned.
class OverlaysTest : public StoryboardTest {
protected:
    // The storyboard goes in as a string under "data", not as a nested object, so dump() escapes
    // its quotes and the command carries JSON inside JSON.
    void load(const std::string& plot) { command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump()); }
    // Plays shot 0 until it has started.
    void startPlaying() {
        // m_playing must be up as soon as the command returns, while loading and getting ready may
        // take longer, hence the wait for both flags to drop. A failed ASSERT leaves this helper
        // alone; the calling test goes on with its next line.
        auto d = director();
        command("PlayCurPlot:{\"frame\":0}");
        ASSERT_TRUE(d->m_playing);
        ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    }
    std::string cdn(const std::string& path) { return server.get().baseUrl() + "/cdn/" + path; }
    // Creates the actor in the current shot and waits for its model. The name in m_roles is not
    // enough, since the entry must also hold a live reference. If the wait runs out, the result is
    // an empty reference, so callers test it before use. The tests here create a storyboard first.
    engine::Ref<Role> actor(const std::string& name) {
        auto d = director();
        command("SetCurFrameModel:" + nlohmann::json{{"name", name}, {"model", "m1001"}, {"scale", "1.0"},
                                                     {"physicalVersion", 1}}.dump());
        EXPECT_TRUE(run().pumpUntil([&] { return d->m_roles.count(name) && d->m_roles.at(name); }));
        return d->m_roles.count(name) ? d->m_roles.at(name) : engine::Ref<Role>{};
    }
    // A missing renderer or material gives an empty reference instead of a crash, so a comparison
    // with an expected texture fails in the ordinary way.
    static engine::Ref<engine::Texture> mainTexture(engine::GameObject& go) {
        auto renderer = go.GetComponent<engine::MeshRenderer>();
        auto material = renderer ? renderer->sharedMaterial() : engine::Ref<engine::Material>{};
        return material ? material->mainTexture() : engine::Ref<engine::Texture>{};
    }
};

TEST_F(OverlaysTest, MusicAndShotSoundPlayOnTheirTracksAndStopWithTheStoryboard) {
    start();
    auto d = director();
    ASSERT_TRUE(d->m_plotTranck && d->m_frameTranck);
    // Two different sounds with opposite loop settings tell the tracks apart: 4002 loops for the
    // whole storyboard, 4001 belongs to the shot and runs once.
    load(R"({"m_music":"4002","m_musicLoop":true,"m_plotFrameList":[{"m_audio":"4001","m_audioLoop":false}]})");
    startPlaying();
    ASSERT_TRUE(d->m_plotTranck->clip());
    EXPECT_EQ(d->m_plotTranck->clip()->name(), "4002");
    EXPECT_TRUE(d->m_plotTranck->isPlaying());
    EXPECT_TRUE(d->m_plotTranck->loop);
    ASSERT_TRUE(d->m_frameTranck->clip());
    EXPECT_EQ(d->m_frameTranck->clip()->name(), "4001");
    EXPECT_TRUE(d->m_frameTranck->isPlaying());
    EXPECT_TRUE(log.contains("当前播放4001\n当前名称:4001"));
    run().advance(0.5);
    EXPECT_FALSE(d->m_frameTranck->isPlaying());  // 0.2 s, once
    EXPECT_TRUE(d->m_plotTranck->isPlaying());
    // The music loops and would not end by itself, so its silence after this call shows that the
    // end of the storyboard stopped it.
    playUntilIdle();
    EXPECT_FALSE(d->m_plotTranck->isPlaying());
}

TEST_F(OverlaysTest, ARecordedVoiceMakesTheActorSpeakAndHoldsTheShotLikeTheShotSound) {
    start();
    auto d = director();
    auto editor = FakeShotListEditor::install();
    editor->voice = engine::GameObject::Create("RecordVoice")->AddComponent<engine::AudioSource>();
    // 44000 samples at 11000 a second make a voice of 4 s. With the second that follows it, the
    // shot should last about 5 s, which is the sum checked below.
    editor->voice->setClip(engine::Engine::current().assets().add(engine::AudioClip::Create("voice", 4 * 11000, 1, 11000, false)));
    load(R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1001","m_physicalVersion":2}]}]})");
    startPlaying();
    auto a = d->m_roles.at("a");
    // At 3.3 s a plain shot of 2.5 s would be over, but the voice of 4 s still runs, so a speaking
    // actor here shows that the voice holds the shot.
    run().advance(3.3);
    EXPECT_TRUE(a->speaking);
    EXPECT_NEAR(3.3 + playUntilIdle(), 5.0, 0.1);  // 1 s after the voice's end
    EXPECT_FALSE(a->speaking);
}

TEST_F(OverlaysTest, ASoundByAddressIsDownloadedAndPlayedAndAFailedOneDoesNotHoldPlayback) {
    start();
    auto d = director();
    const std::string voice = cdn("audio/showcase/voice_42.wav");
    // The first address exists on the sample server and the second does not, so one run covers
    // both a download that plays and one that fails.
    load(R"({"m_plotFrameList":[{"m_audio":")" + voice + R"("},{"m_audio":")" + cdn("audio/none.wav") + R"("}]})");
    startPlaying();
    EXPECT_TRUE(log.contains("录音的OSS地址:" + voice));
    // A downloaded sound is kept under its full address, the same text that the shot carries in
    // m_audio.
    ASSERT_TRUE(d->m_audios.count(voice));
    EXPECT_TRUE(d->m_audios.at(voice).isWWW);
    EXPECT_TRUE(d->m_audios.at(voice).bdName.empty());
    ASSERT_TRUE(d->m_audios.at(voice).audio);
    EXPECT_TRUE(d->m_audios.at(voice).audio->is3D());
    // The track must play the very clip that the cache holds, not a second copy of it.
    EXPECT_EQ(d->m_frameTranck->clip(), d->m_audios.at(voice).audio);
    EXPECT_TRUE(d->m_frameTranck->isPlaying());
    EXPECT_LT(playUntilIdle(), 6.0);  // both shots of 2.5 s; the missing voice holds nothing
    EXPECT_FALSE(d->m_playing);
    // A bundle sound only is released by a clear: the downloaded one has no bundle.
    command("SetClearScene:{}");
    EXPECT_TRUE(d->m_audios.empty());
}

TEST_F(OverlaysTest, GifForegroundAndBackgroundShowTheirFramesAndANarrationHidesThem) {
    start();
    auto d = director();
    ASSERT_TRUE(d->m_gifForeGroud && d->m_gifbackGroud);
    // The two raw strings join into one storyboard: a first shot with the same GIF in front and
    // behind, then a narration without GIFs.
    load(R"({"m_plotFrameList":[{"m_forgif":"5001.gif","m_backgif":"5001.gif"},)"
         R"({"m_IsSpeakAside":true,"m_speakAside":"一二"}]})");
    startPlaying();
    ASSERT_TRUE(d->m_gifs.count("5001.gif"));
    // This refers into m_gifs and must not be read once the entry is erased near the end of the
    // test. The texture needed after that is therefore copied out beforehand.
    const auto& frames = d->m_gifs.at("5001.gif");
    // Two frames are the least that can show a change of picture: the test compares with frame 0
    // now and with frame 1 after the first delay.
    ASSERT_GE(frames.size(), 2u);
    for (auto holder : {d->m_gifForeGroud, d->m_gifbackGroud}) {
        EXPECT_TRUE(holder->activeSelf()) << holder->name();
        auto player = holder->GetComponent<GifPlayer>();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->nowState(), GifPlayer::State::Playing);
        // Both holders show the texture of the one entry in m_gifs, so the GIF named twice in the
        // shot is decoded into a single frame list.
        EXPECT_EQ(mainTexture(*holder), frames[0].m_texture2d) << holder->name();
    }
    // Both stand in the camera's view, the foreground over the scene.
    auto picture = engine::CameraPicture::render(*PlotDirector::rig()->m_Camera, 90, 160);
    ASSERT_GE(picture.objects.size(), 2u);
    EXPECT_EQ(picture.objects.front(), "GifBackGround");
    EXPECT_EQ(picture.objects.back(), "GifForeGround");
    // The backdrop GIF stands for the scene: post-processing is off.
    auto camera = PlotDirector::rig();
    ASSERT_TRUE(camera && camera->m_postProcessLayer);
    EXPECT_FALSE(camera->m_postProcessLayer->enabled());
    // The wait is the first frame's own delay plus 0.05 s, enough to pass the change. With a delay
    // of 0.1 s, for example, the check would come at 0.15 s.
    run().advance(frames[0].m_delaySec + 0.05);
    EXPECT_EQ(mainTexture(*d->m_gifForeGroud), frames[1].m_texture2d);
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_frame == 1; }));
    EXPECT_FALSE(d->m_gifForeGroud->activeSelf());
    EXPECT_FALSE(d->m_gifbackGroud->activeSelf());
    playUntilIdle();
    // A GIF no shot names any more is freed with its frames.
    auto texture = frames[0].m_texture2d;
    // The shot names the GIF in two places, so both have to be emptied before the entry in m_gifs
    // is expected to go.
    command("setCurFrameGifForeground:{\"gifname\":\"\",\"play\":false}");
    command("setCurFrameGifBackground:{\"gifname\":\"\",\"play\":false}");
    EXPECT_FALSE(d->m_gifs.count("5001.gif"));
    EXPECT_FALSE(texture);
    command("AddPlotFrame:{}");  // a shot without GIFs: post-processing is back
    EXPECT_TRUE(camera->m_postProcessLayer->enabled());
}

TEST_F(OverlaysTest, AGifThatDoesNotArriveOrDecodeIsSkippedAndPlaybackGoesOn) {
    start();
    auto d = director();
    load(R"({"m_plotFrameList":[{"m_forgif":"9999.gif"}]})");
    // The wait inside must end although the GIF cannot be had, so a failed GIF may not keep the
    // loading flag up.
    startPlaying();
    EXPECT_TRUE(log.contains("CreateGif ==>  GetTextureList failed"));
    EXPECT_FALSE(d->m_gifs.count("9999.gif"));
    EXPECT_FALSE(d->m_gifForeGroud->activeSelf());
    // The shot keeps its usual length of 2.5 s, neither cut short nor held by the missing GIF.
    EXPECT_NEAR(playUntilIdle(), 2.5, 0.1);
}

TEST_F(OverlaysTest, APictureStickerSitsBetweenTheHeadAndTheCameraAndASecondOneOnlyChangesThePicture) {
    start();
    auto d = director();
    command("CreatePlot:{}");
    auto role = actor("a");
    ASSERT_TRUE(role);
    command(R"(SetPhotoSticker:{"actor":"a","sticker":"6001"})");
    // The picture loads after the command has returned. Once it is in m_sprites, two more frames
    // let the sticker be built and placed before its position is read.
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_sprites.count("6001") > 0; }));
    run().frames(2);
    ASSERT_TRUE(d->m_photos.count("a") && d->m_photos.at("a"));
    auto sticker = d->m_photos.at("a");
    EXPECT_EQ(sticker->gameObject().name(), "Sticker_a");
    EXPECT_TRUE(sticker->gameObject().activeSelf());
    EXPECT_EQ(mainTexture(sticker->gameObject()), d->m_sprites.at("6001").sprite->texture());
    auto renderer = sticker->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), 4000);
    auto head = PlotDirector::headOf(*role);
    auto camera = PlotDirector::rig()->m_Camera;
    ASSERT_TRUE(head && camera);
    EXPECT_NE(head.tryGet(), &role->m_model->transform());  // the head bone, not the model
    const auto h = head->position(), c = camera->transform().position();
    // The sticker stands nine tenths of the way from the head to the camera, which leaves a tenth
    // of the distance: a head 5 units away puts it 0.5 units from the camera.
    EXPECT_NEAR(engine::Vector3::Distance(sticker->transform().position(), c), 0.1f * engine::Vector3::Distance(h, c), 0.01f);
    auto picture = engine::CameraPicture::render(*camera, 90, 160);
    EXPECT_NE(std::find(picture.objects.begin(), picture.objects.end(), "Sticker_a"), picture.objects.end());

    command(R"(SetPhotoSticker:{"actor":"a","sticker":"bg_1"})");
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_sprites.count("bg_1") > 0; }));
    // The second command reuses the component from the first, so the reference taken earlier stays
    // valid and shows the new picture.
    EXPECT_EQ(engine::FindObjectsOfType<PhotoSticker>().size(), 1u);
    EXPECT_EQ(mainTexture(sticker->gameObject()), d->m_sprites.at("bg_1").sprite->texture());
    // An actor not created gets no sticker.
    command(R"(SetPhotoSticker:{"actor":"nobody","sticker":"6001"})");
    EXPECT_FALSE(d->m_photos.count("nobody"));
}

TEST_F(OverlaysTest, AGifStickerPlaysItsFramesOnTheQuadThatTheCameraSees) {
    start();
    auto d = director();
    // The business type is set before the sticker exists, because the sign of the quad's x scale
    // checked below depends on it.
    d->m_businessType = "4";
    command("CreatePlot:{}");
    ASSERT_TRUE(actor("a"));
    command(R"(SetPhotoGifSticker:{"actor":"a","sticker":"5001.gif"})");
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_gifs.count("5001.gif") > 0; }));
    run().frames(1);
    ASSERT_TRUE(d->Sticker_gif);
    EXPECT_EQ(d->Sticker_gif->name(), "Sticker_gif_a");
    EXPECT_TRUE(d->Sticker_gif->activeSelf());
    // GIF players are kept by actor name, while the frame lists are kept by GIF name, so the two
    // lookups use different keys.
    auto player = d->m_gifPlayers.at("a");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->nowState(), GifPlayer::State::Playing);
    EXPECT_EQ(mainTexture(*d->Sticker_gif), d->m_gifs.at("5001.gif")[0].m_texture2d);
    EXPECT_FLOAT_EQ(d->Sticker_gif->transform().localScale().x, -0.8f);  // mirrored in business type 4
    auto camera = PlotDirector::rig()->m_Camera;
    auto picture = engine::CameraPicture::render(*camera, 90, 160);
    EXPECT_NE(std::find(picture.objects.begin(), picture.objects.end(), "Sticker_gif_a"), picture.objects.end());
    // A GIF whose frame list is empty is laid out once: the layout does not ready the scene again.
    d->m_gifs.at("5001.gif").clear();
    d->readyScene();
    EXPECT_FALSE(d->m_gifQue.count("5001.gif"));
    // Without a GIF in the shot the sticker is hidden.
    d->m_curFrame->setActorGifPhoto("a", "");
    d->readyScene();
    EXPECT_FALSE(d->Sticker_gif->activeSelf());
}

TEST_F(OverlaysTest, PreviewAllPlaysEachEditedShotInTurnAndStopsAfterTheLast) {
    start();
    auto d = director();
    auto editor = FakeShotListEditor::install();
    // A selected actor shot without an action refuses.
    PlotFrame noAction;
    // The shot has an actor but no action, which is the case that Preview() turns down with a
    // warning before it changes any state.
    noAction.AddActor("a", "m1001", "2", "1", 1, "1.0");
    editor->selectShot(noAction);
    d->Preview();
    EXPECT_FALSE(d->preview);
    ASSERT_FALSE(editor->warnings.empty());
    EXPECT_EQ(editor->warnings.back(), "请先添加一个动作");

    editor->selected = {};
    // One item of each kind: the run hands RoundLayer to the narrator playback and VideoButton to
    // the video playback, as the prefixes in the played list show.
    editor->items = {engine::GameObject::Create("RoundLayer"), engine::GameObject::Create("VideoButton")};
    d->Preview();
    EXPECT_TRUE(d->preview);
    EXPECT_TRUE(d->previewObj->activeSelf());
    EXPECT_FALSE(d->previewObjStart->activeSelf());
    EXPECT_FALSE(d->previewVideoBar->activeSelf());
    // Preview() starts the first item at once and leaves the second for the end of a storyboard,
    // so the list has exactly one entry here.
    EXPECT_EQ(editor->played, (std::vector<std::string>{"narrator:RoundLayer"}));
    EXPECT_EQ(editor->dontEditHidden, 1);

    // The end of a storyboard during the run plays the next item.
    load(R"({"m_plotFrameList":[{"m_IsSpeakAside":true,"m_speakAside":"一二"}]})");
    command("PlayCurPlot:{\"frame\":0}");
    ASSERT_TRUE(run().pumpUntil([&] { return editor->played.size() == 2; }));
    EXPECT_EQ(editor->played.back(), "video:VideoButton");
    EXPECT_TRUE(d->m_playing);  // until the editor's shot playback stops the scene

    // The fake editor notes what it was asked to play but does not stop the scene, so the test
    // sends the stop in its place.
    command("setStopPlay:{}");  // as the editor's shot playback does
    // A narration is loaded again so that the current shot is one when the run ends; the last
    // check of this test rests on it.
    load(R"({"m_plotFrameList":[{"m_IsSpeakAside":true,"m_speakAside":"三"}]})");
    d->PreviewChild();  // nothing left
    EXPECT_FALSE(d->preview);
    EXPECT_FALSE(d->previewObj->activeSelf());
    EXPECT_TRUE(d->previewObjStart->activeSelf());
    EXPECT_TRUE(d->previewVideoBar->activeSelf());
    EXPECT_EQ(editor->dontEditShown, 1);  // the current shot is a narration
}

TEST_F(OverlaysTest, AnActionSoundWaitsOnTheClockForItsActorForTenSeconds) {
    start();
    auto d = director();
    command("CreatePlot:{}");
    // 44100 samples at 44100 a second make a sound of 1 s, long enough to be still playing one
    // frame after its actor arrives.
    auto clip = engine::Engine::current().assets().add(engine::AudioClip::Create("wave", 44100, 1, 44100, false));
    // Neither actor exists yet, so both sounds have to wait. Actor a comes after about 3 s and
    // gets its sound; b comes after 3 + 7.5 = 10.5 s, when the ten seconds are over, and stays
    // silent.
    d->playRoleAudio("a", {"", clip, false});
    d->playRoleAudio("b", {"", clip, false});
    run().advance(3);
    auto a = actor("a");
    ASSERT_TRUE(a);
    run().frames(1);
    EXPECT_EQ(a->m_roleAudio->clip(), clip);
    EXPECT_TRUE(a->AudioPlaying());
    run().advance(7.5);  // past the ten seconds
    auto b = actor("b");
    ASSERT_TRUE(b);
    run().frames(2);
    EXPECT_FALSE(b->AudioPlaying());
}

}  // namespace
}  // namespace avm::storyboard_testing
