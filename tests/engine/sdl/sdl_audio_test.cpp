/*
 * Runs the SDL mixer device on SDL's dummy driver, so voices, music and volume can be checked
 * without sound hardware. Most tests open a device of their own, load clips or loops into it and
 * play them by name; channel 0 carries the music and the others the sounds. One test goes through
 * the static Audio facade instead, which TearDown() resets. The log is captured so that tests can
 * require silence in ordinary use and a warning when no device opens.
 */
#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "engine/audio.h"
#include "engine/audio_stream.h"
#include "engine/audio_synth.h"
#include "engine/paths.h"
#include "support/audio_assets.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"

namespace {

using engine::SdlAudioDevice;

using testsupport::ScopedEnv;

// Synthesised on the first call and then shared by every test in the process. That call also
// leaves the asset folder pointing at the game's assets, and value() throws if the clip library
// can't be read.
const std::vector<engine::PcmClip>& GameClips() {
    static const std::vector<engine::PcmClip> clips = [] {
        engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
        return engine::SynthesizeAll(engine::LoadClipLibrary().value());
    }();
    return clips;
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    // The facade is static: without this its clips, device and muting would carry over into the
    // next test.
    void TearDown() override { engine::Audio::Reset(); }

    // SDL reads this variable when audio is initialised, so it must be set before Open(). As a
    // member it is in place before SetUp() and the test body run.
    ScopedEnv dummyDriver{"SDL_AUDIODRIVER", "dummy"};
    testsupport::LogCapture log;
};

TEST_F(SdlAudio, DummyDriverOpensLoadsEveryClipAndPlays) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device->IsOpen()) << SDL_GetError();
    for (const auto& clip : GameClips())
        EXPECT_TRUE(device->LoadClip(clip)) << clip.name;
    EXPECT_EQ(device->LoadedClipCount(), int(GameClips().size()));

    device->PlaySound("Victory", 1);
    EXPECT_EQ(device->PlayingSoundCount(), 1);
    device->PlayMusic("MusicCalm", true, 0.5f);
    EXPECT_TRUE(device->MusicPlaying());
    // A volume of -1 only asks for the current value. The music was started at 0.5, and channel 0
    // must show exactly that.
    EXPECT_EQ(Mix_Volume(0, -1), engine::MixerVolume(0.5f));
    device->StopSounds();
    EXPECT_EQ(device->PlayingSoundCount(), 0);
    EXPECT_TRUE(device->MusicPlaying()) << "stopping sounds leaves the music";
    device->StopMusic();
    EXPECT_FALSE(device->MusicPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SdlAudio, BusyVoicesGiveWayAndUnknownClipsPlayNothing) {
    // The last number is the count of mixer channels: four, one of them kept for music.
    auto device = SdlAudioDevice::Open({44100, 1024, 4});
    ASSERT_TRUE(device->IsOpen());
    ASSERT_TRUE(device->LoadClip(GameClips().front()));
    const std::string name = GameClips().front().name;
    for (int i = 0; i < 10; ++i)
        device->PlaySound(name, 1);
    // Ten plays on three voices: later sounds take over busy voices, so the count stays at three.
    EXPECT_EQ(device->PlayingSoundCount(), 3) << "three sound voices; the fourth is the music's";
    // Even with all sound voices busy, no sound may spill onto the music channel.
    EXPECT_FALSE(device->MusicPlaying());
    device->PlaySound("Nope", 1);
    device->PlayMusic("Nope", true, 1);
    EXPECT_FALSE(device->MusicPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(SdlAudio, MutingThroughTheFacadeStopsWhatPlays) {
    auto owned = SdlAudioDevice::Open();
    ASSERT_TRUE(owned->IsOpen());
    // Taken before the move below, which leaves `owned` null. The device itself stays where it is
    // and belongs to the facade from then on.
    SdlAudioDevice& device = *owned;
    for (const auto& clip : GameClips())
        engine::Audio::AddClip(clip);
    engine::Audio::SetDevice(std::move(owned));
    // The clips were added while no device of this test was set, so SetDevice() has to hand them
    // on.
    EXPECT_EQ(device.LoadedClipCount(), int(GameClips().size()));

    engine::Audio::PlayMusic("MusicDrift");
    engine::Audio::PlaySound("Pour4");
    ASSERT_TRUE(device.MusicPlaying());
    ASSERT_EQ(device.PlayingSoundCount(), 1);
    engine::Audio::SetMuted(true);
    EXPECT_FALSE(device.MusicPlaying());
    EXPECT_EQ(device.PlayingSoundCount(), 0);
    // Muting must also hold back sounds asked for later, not just stop those already playing.
    engine::Audio::PlaySound("Pour4");
    EXPECT_EQ(device.PlayingSoundCount(), 0);
}

TEST_F(SdlAudio, MusicLoopsPlayAsTheyAreMade) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device->IsOpen());
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    const auto library = engine::LoadClipLibrary().value();
    // A loop is built from its clip's description and a sample rate, where a PcmClip brings
    // finished samples.
    auto calm = std::make_shared<const engine::LoopSource>(*library.Find("MusicCalm"), 44100);
    ASSERT_TRUE(device->LoadLoop(calm));
    ASSERT_TRUE(device->LoadLoop(
        std::make_shared<const engine::LoopSource>(*library.Find("MusicDrift"), 44100)));
    EXPECT_EQ(device->LoadedClipCount(), 2);

    device->PlayMusic("MusicCalm", true, 0.5f);
    EXPECT_TRUE(device->MusicPlaying());
    // No stop in between: new music simply takes over from the old.
    device->PlayMusic("MusicDrift", true, 1);
    EXPECT_TRUE(device->MusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->MusicPlaying());

    // A whole clip of the same name takes the loop's place, and plays on the music channel.
    ASSERT_TRUE(device->LoadClip(GameClips().back()));
    // Still two, because the clip replaced an entry and did not add a third. This relies on the
    // library's last clip sharing its name with one of the two loops.
    EXPECT_EQ(device->LoadedClipCount(), 2);
    device->PlayMusic(GameClips().back().name, true, 1);
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(SdlAudio, AMusicLoopPlayedOnceEnds) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device->IsOpen());
    engine::ClipSpec spec;
    spec.name = "Short";
    spec.loop = true;
    // At 44100 samples a second this is 2205 samples, far shorter than the roughly 3 s the wait
    // below allows.
    spec.length = 0.05;
    spec.voices.emplace_back();
    ASSERT_TRUE(device->LoadLoop(std::make_shared<const engine::LoopSource>(spec, 44100)));
    // The clip is marked as a loop, yet the false passed here decides: it plays through once and
    // ends.
    device->PlayMusic("Short", false, 1);
    // The mixer's thread plays it out: give it a few seconds at most.
    for (int i = 0; i < 300 && device->MusicPlaying(); ++i)
        SDL_Delay(10);
    EXPECT_FALSE(device->MusicPlaying());
}

TEST_F(SdlAudio, NoAudioDeviceLeavesTheGameSilentWithAWarning) {
    // Overrides the fixture's dummy driver. It is destroyed before the fixture's own member, so
    // the two settings are undone in reverse order.
    ScopedEnv missing{"SDL_AUDIODRIVER", "no-such-driver"};
    auto device = SdlAudioDevice::Open();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_TRUE(log.Contains("the game runs silent"));
    // Loading still reports success on a closed device, so callers need no special path for silent
    // runs. The play and vibrate calls that follow must be harmless as well.
    EXPECT_TRUE(device->LoadClip(GameClips().front()));
    device->PlaySound(GameClips().front().name, 1);
    device->PlayMusic("MusicCalm", true, 1);
    device->Vibrate(20);
    EXPECT_EQ(device->PlayingSoundCount(), 0);
    EXPECT_FALSE(device->MusicPlaying());
}

TEST_F(SdlAudio, VibrationWithoutAHapticDeviceDoesNothing) {
    auto device = SdlAudioDevice::Open();
    // Depends on the machine, so the test is skipped, not failed, where vibration would really
    // happen.
    if (device->HasHaptics())
        GTEST_SKIP() << "this machine has a haptic device";
    device->Vibrate(20);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST(SdlAudioVolume, MapsToMixerSteps) {
    EXPECT_EQ(engine::MixerVolume(0), 0);
    EXPECT_EQ(engine::MixerVolume(1), MIX_MAX_VOLUME);
    // MIX_MAX_VOLUME is 128, so half is 64. Values outside 0 to 1 are clamped: -1 gives 0 and 3
    // gives 128.
    EXPECT_EQ(engine::MixerVolume(0.5f), 64);
    EXPECT_EQ(engine::MixerVolume(-1), 0);
    EXPECT_EQ(engine::MixerVolume(3), MIX_MAX_VOLUME);
}

}  // namespace
