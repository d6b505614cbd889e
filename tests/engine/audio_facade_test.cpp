/*
 * Checks the audio facade through its static calls, with a recording device in place of real
 * output. Clips, loops, volumes, the mute switch and the current music are kept by the facade, so
 * they exist before a device does and are handed over when one is set. Plays then go from the
 * facade to the device, which notes them for the cases to read, while unknown, muted or silent
 * ones stop on the way. Later cases cover clips whose samples are made only when something needs
 * them.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/paths.h"
#include "support/audio_assets.h"
#include "support/log_capture.h"
#include "support/recording_audio.h"

namespace {

using engine::Audio;
using testsupport::RecordingAudio;

// The length of 100 samples serves as a mark: later cases use it to tell this clip from another
// registered under the same name.
engine::PcmClip Clip(const std::string& name) {
    engine::PcmClip clip;
    clip.name = name;
    clip.samples.assign(100, 0);
    return clip;
}

// Registers two known clips and captures the log. Cases that compare whole name lists rely on the
// facade holding nothing but these two when they start.
class AudioFacade : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        Audio::AddClip(Clip("Click"));
        Audio::AddClip(Clip("Pad"));
    }

    // Installs a recording device and returns it (the facade owns it).
    RecordingAudio& Record() {
        auto device = std::make_unique<RecordingAudio>();
        // The reference is taken before the move, and it ends when the facade lets go of this
        // device.
        RecordingAudio& raw = *device;
        Audio::SetDevice(std::move(device));
        // Drops what the hand-over itself caused, so a case sees only its own calls. The set of
        // loaded clips is left as it is.
        raw.calls.clear();
        return raw;
    }

    testsupport::LogCapture log;
};

TEST_F(AudioFacade, WithoutADeviceEveryCallIsAcceptedAndStateKept) {
    Audio::PlaySound("Click");
    Audio::PlayMusic("Pad");
    Audio::Vibrate(20);
    Audio::SetMusicVolume(0.5f);
    // The facade itself remembers the music's name, so this holds with nothing playing.
    EXPECT_EQ(Audio::CurrentMusic(), "Pad");
    Audio::StopMusic();
    EXPECT_EQ(Audio::CurrentMusic(), "");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(AudioFacade, DeviceGetsEveryClipAndThePlays) {
    RecordingAudio* device = nullptr;
    {
        auto owned = std::make_unique<RecordingAudio>();
        device = owned.get();
        Audio::SetDevice(std::move(owned));
    }
    // Both clips were registered before the device came, so setting it must pass on what is
    // already there. A clip added later goes straight through.
    EXPECT_EQ(device->loaded, (std::set<std::string>{"Click", "Pad"}));
    Audio::AddClip(Clip("Late"));
    EXPECT_TRUE(device->loaded.count("Late"));

    Audio::SetSoundVolume(0.5f);
    Audio::PlaySound("Click", 0.8f);
    Audio::PlayMusic("Pad", false);
    Audio::Vibrate(20);
    auto sounds = device->Of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "Click");
    // The sound volume and the call's own volume are multiplied: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.4f);
    auto music = device->Of("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, "Pad");
    EXPECT_FALSE(music[0].loop);
    ASSERT_EQ(device->Of("vibrate").size(), 1u);
    EXPECT_EQ(device->Of("vibrate")[0].milliseconds, 20);
}

// Muting forgets the current music instead of pausing it, and music asked for while muted is not
// remembered either. That is why unmuting leaves the device without music until someone asks
// again.
TEST_F(AudioFacade, MutingStopsEverythingAndKeepsItSilent) {
    RecordingAudio& device = Record();
    Audio::PlayMusic("Pad");
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::Muted());
    EXPECT_EQ(device.Of("stopSounds").size(), 1u);
    EXPECT_EQ(device.Of("stopMusic").size(), 1u);
    EXPECT_EQ(Audio::CurrentMusic(), "");

    // Cleared so that the empty lists below speak only of calls made while muted.
    device.calls.clear();
    Audio::PlaySound("Click");
    Audio::PlayMusic("Pad");
    EXPECT_TRUE(device.Of("sound").empty());
    EXPECT_TRUE(device.Of("music").empty());
    // One switch in the game governs vibration; the facade leaves it to its caller.
    Audio::Vibrate(20);
    EXPECT_EQ(device.Of("vibrate").size(), 1u);

    Audio::SetMuted(false);
    EXPECT_TRUE(device.Of("music").empty()) << "unmuting starts nothing by itself";
    Audio::PlaySound("Click");
    EXPECT_EQ(device.Of("sound").size(), 1u);
}

TEST_F(AudioFacade, UnknownClipsAreLoggedOnceAndIgnored) {
    RecordingAudio& device = Record();
    Audio::PlaySound("Nope");
    Audio::PlaySound("Nope");
    Audio::PlayMusic("Nope");
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(Audio::CurrentMusic(), "");
    // Two sounds and one music request for the same name share one warning, so it is given per
    // name and not per call.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("no clip named \"Nope\""));
}

TEST_F(AudioFacade, MusicAskedForBeforeTheDeviceStartsWhenItComes) {
    Audio::SetMusicVolume(0.25f);
    Audio::PlayMusic("Pad");
    RecordingAudio* device = nullptr;
    auto owned = std::make_unique<RecordingAudio>();
    device = owned.get();
    // Set directly and not through Record, which would clear the very music call this case looks
    // for.
    Audio::SetDevice(std::move(owned));
    auto music = device->Of("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, "Pad");
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(music[0].volume, 0.25f);
}

// Silence can come from either factor, a call volume of 0 or a sound volume of 0, since the two
// are multiplied. Vibration needs a length above 0.
TEST_F(AudioFacade, SilentCallsDoNotReachTheDevice) {
    RecordingAudio& device = Record();
    Audio::PlaySound("Click", 0);
    Audio::SetSoundVolume(0);
    Audio::PlaySound("Click", 1);
    Audio::Vibrate(0);
    Audio::Vibrate(-5);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(AudioFacade, LoadsTheGameClipsAndMusicList) {
    // LoadClips reads from the asset folder, so the folder has to be set first.
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    ASSERT_TRUE(Audio::LoadClips());
    for (const char* name : testsupport::kGameClipNames)
        EXPECT_TRUE(Audio::HasClip(name)) << name;
    // The loaded library may have a "Click" of its own; only the fixture's 100 samples must be
    // gone. The name is tested first, so FindClip's result is not used when there is no such clip.
    EXPECT_FALSE(Audio::HasClip("Click") && Audio::FindClip("Click")->samples.size() == 100)
        << "loading replaces what was registered";
    ASSERT_FALSE(Audio::MusicList().empty());
    for (const auto& track : Audio::MusicList()) {
        ASSERT_TRUE(Audio::HasClip(track));
        auto loop = Audio::FindLoop(track);
        ASSERT_TRUE(loop) << track << " is made as it plays";
        EXPECT_GT(loop->FrameCount(), 0u);
        EXPECT_EQ(Audio::FindClip(track), nullptr) << "no whole copy of " << track << " is kept";
        EXPECT_FALSE(loop->Prepared()) << "nothing of it is made before a device asks";
    }
    EXPECT_TRUE(log.Contains("Audio: synthesised"));
}

// A failed load must change nothing: the old clips are replaced only when the new ones could be
// read.
TEST_F(AudioFacade, AMissingClipAssetLeavesTheGameSilent) {
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    EXPECT_FALSE(Audio::LoadClips("NoSuchClips"));
    EXPECT_TRUE(log.Contains("no asset \"NoSuchClips\""));
    EXPECT_TRUE(Audio::HasClip("Click")) << "what was registered stays";
}

}  // namespace

namespace {

// Makes a short loop with one default voice at a low sample rate, which keeps it cheap to prepare.
std::shared_ptr<const engine::LoopSource> Loop(const std::string& name) {
    engine::ClipSpec spec;
    spec.name = name;
    spec.loop = true;
    spec.length = 0.1;
    spec.voices.emplace_back();
    return std::make_shared<const engine::LoopSource>(spec, 8000);
}

// A name belongs to a clip or to a loop, never to both: registering one kind removes the other,
// and the list of names stays at two throughout.
TEST_F(AudioFacade, LoopsAndClipsShareOneNameSpace) {
    Audio::AddLoop(Loop("Pad"));  // in place of the clip "Pad"
    EXPECT_TRUE(Audio::HasClip("Pad"));
    EXPECT_EQ(Audio::FindClip("Pad"), nullptr);
    ASSERT_TRUE(Audio::FindLoop("Pad"));
    EXPECT_EQ(Audio::ClipNames(), (std::vector<std::string>{"Click", "Pad"}));

    RecordingAudio& device = Record();  // a device that comes later gets the loop too
    EXPECT_EQ(device.loaded, (std::set<std::string>{"Click", "Pad"}));
    Audio::PlayMusic("Pad");
    ASSERT_EQ(device.Of("music").size(), 1u);
    EXPECT_EQ(device.Of("music")[0].clip, "Pad");

    Audio::AddClip(Clip("Pad"));  // and back
    EXPECT_EQ(Audio::FindLoop("Pad"), nullptr);
    EXPECT_NE(Audio::FindClip("Pad"), nullptr);
    EXPECT_EQ(Audio::ClipNames().size(), 2u);
}

}  // namespace

namespace {

TEST_F(AudioFacade, ClipsMadeApartAreRegisteredWhenFirstNeededAndYieldToLaterNames) {
    RecordingAudio& device = Record();
    bool made = false;
    // A deferred task runs only when its result is first asked for, on the asking thread, so
    // "made" shows exactly when the facade needed the samples.
    Audio::AddClipsWhenMade(
        {"Pour", "Win", "Pad"}, std::async(std::launch::deferred, [&made] {
            made = true;
            std::vector<engine::PcmClip> clips = {Clip("Pour"), Clip("Win"), Clip("Pad")};
            clips[2].samples.assign(7, 0);  // a "Pad" older than the one registered below
            return clips;
        }));
    Audio::AddClip(Clip("Pad"));  // registered after: keeps its place
    // Known by name before they are made; nothing plays them yet.
    EXPECT_TRUE(Audio::HasClip("Pour"));
    EXPECT_EQ(Audio::ClipNames(), (std::vector<std::string>{"Click", "Pad", "Pour", "Win"}));
    // Changing the volume and stopping music need no samples, so neither may set off the making.
    Audio::SetMusicVolume(0.5f);
    Audio::StopMusic();
    EXPECT_FALSE(made) << "nothing needed their samples yet";

    Audio::PlaySound("Win");  // the device's first play of one waits for them
    EXPECT_TRUE(made);
    ASSERT_EQ(device.Of("sound").size(), 1u) << "and plays at once, without a missing-clip line";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // The whole batch is fetched at once: playing "Win" brings "Pour" to the device as well.
    EXPECT_TRUE(device.loaded.count("Pour") && device.loaded.count("Win"));
    // 100 samples and not 7: the batch was announced before this clip was added, so its "Pad" is
    // dropped even though it is made later.
    EXPECT_EQ(Audio::FindClip("Pad")->samples.size(), 100u);
    EXPECT_EQ(Audio::ClipNames(), (std::vector<std::string>{"Click", "Pad", "Pour", "Win"}));

    // Loading the asset replaces everything, what is still pending included.
    made = false;
    // Destroying a deferred future does not run its task, so replacing the library can discard
    // "Stale" without making it.
    Audio::AddClipsWhenMade({"Stale"}, std::async(std::launch::deferred, [&made] {
                                made = true;
                                return std::vector<engine::PcmClip>{Clip("Stale")};
                            }));
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    ASSERT_TRUE(Audio::LoadClips());
    EXPECT_FALSE(Audio::HasClip("Stale"));
    EXPECT_FALSE(made);
}

// Without a device a play needs only the name, so it neither warns nor makes anything. FindClip
// has to return samples and therefore makes them even here.
TEST_F(AudioFacade, WithoutADevicePendingClipsAreNeverMade) {
    bool made = false;
    Audio::AddClipsWhenMade({"Win"}, std::async(std::launch::deferred, [&made] {
                                made = true;
                                return std::vector<engine::PcmClip>{Clip("Win")};
                            }));
    Audio::PlaySound("Win");
    Audio::PlayMusic("Win");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "a known name";
    EXPECT_FALSE(made);
    ASSERT_NE(Audio::FindClip("Win"), nullptr) << "its samples, asked for, are made";
    EXPECT_TRUE(made);
}

}  // namespace
