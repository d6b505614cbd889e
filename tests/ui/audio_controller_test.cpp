// The game's sound behind the one "sound" switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_wiring.h"
#include "board/bottles_manager.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "support/recording_audio.h"
#include "ui/audio_controller.h"
#include "ui_fixture.h"

namespace {

using decant::AudioController;

// Runs every case against a recording device, so the checks read which calls reached the sound
// device rather than listening to anything.
class AudioControllerTest : public uitest::PageLayerTest {
protected:
    void SetUp() override {
        PageLayerTest::SetUp();
        auto owned = std::make_unique<testsupport::RecordingAudio>();
        // The pointer is taken before the move, because the audio layer owns the device afterwards
        // and the test may only look at it.
        device = owned.get();
        engine::Audio::SetDevice(std::move(owned));
        // No "Fail" clip is registered, which lets a test see an absent clip. "Pour10" would sort
        // before "Pour2" as text, so this set tells ordering by number from ordering by name.
        for (const char* name : {"Click", "Victory", "Pour1", "Pour2", "Pour10", "MusicCalm"})
            engine::Audio::AddClip({.name = name, .samples = {0, 1, 0}});
        engine::Audio::SetMusicList({"MusicCalm"});
    }
    // Keeps only the clip names of one kind of call, in the order the device returns them.
    std::vector<std::string> Played(const std::string& what) const {
        std::vector<std::string> clips;
        for (const auto& call : device->Of(what))
            clips.push_back(call.clip);
        return clips;
    }

    testsupport::RecordingAudio* device = nullptr;
};

TEST_F(AudioControllerTest, TheClipSetNamesOnlyClipsThatExist) {
    AudioController::Instance().Awake();
    const auto& sounds = AudioController::Sounds();
    EXPECT_EQ(sounds.Click, "Click");
    EXPECT_EQ(sounds.Victory, "Victory");
    EXPECT_EQ(sounds.Fail, "") << "no such clip";
    EXPECT_THAT(sounds.Pour, testing::ElementsAre("Pour1", "Pour2", "Pour10")) << "by number";
    EXPECT_THAT(Played("music"), testing::ElementsAre("MusicCalm")) << "music starts with sound on";
}

TEST_F(AudioControllerTest, WithSoundOffNothingPlaysOrVibrates) {
    // The switch is stored before Awake, which would otherwise start the music at once.
    engine::Settings::SetInt("sound", 0);
    AudioController::Instance().Awake();
    EXPECT_FALSE(AudioController::SoundEnabled());
    AudioController::PlaySound("Click");
    AudioController::PlayMusic();
    AudioController::Vibrate(50);
    EXPECT_TRUE(Played("sound").empty());
    EXPECT_TRUE(Played("music").empty());
    EXPECT_TRUE(device->Of("vibrate").empty());

    // Switching on both stores 1 and starts the music, with no separate PlayMusic call.
    AudioController::ToggleSound(true);
    EXPECT_EQ(engine::Settings::GetInt("sound", -1), 1);
    EXPECT_THAT(Played("music"), testing::ElementsAre("MusicCalm"));
    AudioController::PlaySound("Click");
    AudioController::Vibrate(50);
    EXPECT_THAT(Played("sound"), testing::ElementsAre("Click"));
    ASSERT_EQ(device->Of("vibrate").size(), 1u);
    EXPECT_EQ(device->Of("vibrate")[0].milliseconds, 50);

    AudioController::ToggleSound(false);
    EXPECT_EQ(engine::Settings::GetInt("sound", -1), 0);
    EXPECT_EQ(engine::Audio::CurrentMusic(), "");
    EXPECT_FALSE(device->Of("stopMusic").empty());
}

TEST_F(AudioControllerTest, TheBoardsPourSoundsGoByAmountAndMissingClipsAreSilent) {
    engine::Scene::World().AddChild<decant::BottlesManager>();
    AudioController::Instance().Awake();
    decant::WireBoard();
    auto& hooks = decant::BottlesManager::Hooks();
    // WireBoard has to fill the hooks first; the assertion stops the test before an unset one is
    // called.
    ASSERT_TRUE(hooks.playPourSound && hooks.playSound && hooks.vibrate);
    // The amount acts as an index into Pour1, Pour2, Pour10 and is held within it: 0 gives Pour1,
    // 1 gives Pour2, 7 gives Pour10 and -1 gives Pour1.
    hooks.playPourSound(0);
    hooks.playPourSound(1);
    hooks.playPourSound(7);  // longer than any clip: the longest
    hooks.playPourSound(-1);
    hooks.playSound("Victory");
    hooks.playSound("Nowhere");
    AudioController::PlaySound("");
    // Seven calls leave five entries, since "Nowhere" and the empty name never reach the device.
    EXPECT_THAT(Played("sound"),
                testing::ElementsAre("Pour1", "Pour2", "Pour10", "Pour1", "Victory"));
}

}  // namespace
