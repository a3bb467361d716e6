// The audio system below the components: device timing of the null device, mixer group
// volumes, the master volume, and the choice of device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/core/log.h"

namespace plat {
namespace {

// The length comes from the sample count: 1.0 s at 1000 samples a second is 1000 samples.
ClipPtr Tone(const char* name, double seconds) {
    return MakeClip(name, 1000, 1, std::vector<float>(std::size_t(seconds * 1000), 0.25f));
}

TEST(NullAudioDevice, PlaysForTheClipLengthOverPitchThenStops) {
    struct Case {
        float pitch;
        double stillPlayingAt, stoppedAt;
    };
    // A clip lasts its length divided by the pitch. For the 1 s tone, pitch 2 ends at 0.5 s,
    // between 0.45 and 0.55, and pitch 0.5 ends at 2 s, between 1.9 and 2.1.
    for (const Case& c : {Case{1.0f, 0.9, 1.1}, Case{2.0f, 0.45, 0.55}, Case{0.5f, 1.9, 2.1}}) {
        NullAudioDevice device;
        VoiceId v = device.CreateVoice();
        device.SetPitch(v, c.pitch);
        device.Start(v, Tone("a", 1.0), false);
        device.Update(c.stillPlayingAt);
        EXPECT_EQ(device.State(v), VoiceState::Playing) << c.pitch;
        // Update takes the time passed since the last call, not a clock reading, hence the
        // difference.
        device.Update(c.stoppedAt - c.stillPlayingAt);
        EXPECT_EQ(device.State(v), VoiceState::Stopped) << c.pitch;
    }
}

TEST(NullAudioDevice, LoopsAndPausesKeepTheirPlace) {
    NullAudioDevice device;
    VoiceId v = device.CreateVoice();
    device.Start(v, Tone("loop", 1.0), true);
    device.Update(2.5);
    EXPECT_EQ(device.State(v), VoiceState::Playing);
    // After 2.5 s the 1 s loop has gone round twice and stands at 0.5.
    EXPECT_NEAR(device.Voice(v)->position, 0.5, 1e-9);
    device.Pause(v);
    // Time that passes during a pause must not move the position, or Resume would go on from the
    // wrong place.
    device.Update(10.0);
    EXPECT_EQ(device.State(v), VoiceState::Paused);
    EXPECT_NEAR(device.Voice(v)->position, 0.5, 1e-9);
    device.Resume(v);
    EXPECT_EQ(device.State(v), VoiceState::Playing);
    device.Resume(v);  // resuming a playing voice changes nothing
    device.Stop(v);
    device.Pause(v);   // a stopped voice does not pause
    EXPECT_EQ(device.State(v), VoiceState::Stopped);
}

TEST(NullAudioDevice, EmptyOrMissingClipDoesNotPlay) {
    NullAudioDevice device;
    VoiceId v = device.CreateVoice();
    device.Start(v, nullptr, false);
    EXPECT_EQ(device.State(v), VoiceState::Stopped);
    // The capture begins after the null clip, so the single error counted below belongs to the
    // malformed one, with five channels and one sample.
    LogCapture log;
    device.Start(v, MakeClip("bad", 44100, 5, {0.1f}), false);
    EXPECT_EQ(device.State(v), VoiceState::Stopped);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(device.State(VoiceId(999)), VoiceState::Stopped);  // unknown voices read as stopped
}

// Tests the mixer without an engine: the system owns a recording device, and the tests read from
// that device the gain each voice ends up with.
class MixerTest : public testing::Test {
protected:
    MixerTest() {
        auto owned = std::make_unique<RecordingAudioDevice>();
        device = owned.get();
        system = std::make_unique<AudioSystem>(std::move(owned));
    }
    RecordingAudioDevice* device;  // owned by the system
    std::unique_ptr<AudioSystem> system;
};

TEST_F(MixerTest, VoiceGainIsItsVolumeTimesEveryGroupUpToTheMaster) {
    MixerGroupId music = system->CreateGroup("Music");
    MixerGroupId low = system->CreateGroup("Low", music);
    system->SetGroupVolume(music, 0.5f);
    system->SetGroupVolume(low, 0.4f);
    VoiceId v = system->CreateVoice(low);
    system->SetVoiceVolume(v, 0.8f);
    // Low lies beneath Music, so both count: 0.8 * 0.4 * 0.5 = 0.16. The master group is still at
    // full volume.
    EXPECT_FLOAT_EQ(device->Voice(v)->gain, 0.8f * 0.4f * 0.5f);
    // Changing a group re-applies the gain of every voice routed beneath it.
    system->SetGroupVolume(music, 1.0f);
    EXPECT_FLOAT_EQ(device->Voice(v)->gain, 0.8f * 0.4f);
    // The master group is the root of the tree and multiplies into every voice: 0.32 becomes 0.16.
    system->SetGroupVolume(AudioSystem::kMasterGroup, 0.5f);
    EXPECT_FLOAT_EQ(device->Voice(v)->gain, 0.8f * 0.4f * 0.5f);
    // Re-routing to another group.
    system->SetVoiceGroup(v, music);
    // Once moved, the voice no longer passes through Low, so its 0.4 drops out: 0.8 * 1.0 * 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(device->Voice(v)->gain, 0.8f * 0.5f);
    EXPECT_EQ(system->VoiceGroup(v), music);
}

TEST_F(MixerTest, GroupsAreFoundByNameAndVolumesAreClamped) {
    MixerGroupId normal = system->CreateGroup("Normal");
    EXPECT_EQ(system->FindGroup("Normal"), normal);
    // Names are matched with their case, and -1 means that there is no such group.
    EXPECT_EQ(system->FindGroup("normal"), -1);
    EXPECT_EQ(system->FindGroup("Master"), AudioSystem::kMasterGroup);
    // Group volumes are held between 0 and 1: 3 becomes 1 and -1 becomes 0.
    system->SetGroupVolume(normal, 3.0f);
    EXPECT_FLOAT_EQ(system->GroupVolume(normal), 1.0f);
    system->SetGroupVolume(normal, -1.0f);
    EXPECT_FLOAT_EQ(system->GroupVolume(normal), 0.0f);
}

TEST_F(MixerTest, UnknownParentsAndGroupsFallBackToTheMaster) {
    LogCapture log;
    // No group 42 exists. The group is still created, with a warning, and hangs beneath the
    // master, so halving the master halves it as well.
    MixerGroupId orphan = system->CreateGroup("Orphan", 42);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
    system->SetGroupVolume(AudioSystem::kMasterGroup, 0.5f);
    EXPECT_FLOAT_EQ(system->EffectiveGroupVolume(orphan), 0.5f);
    VoiceId v = system->CreateVoice(17);
    EXPECT_EQ(system->VoiceGroup(v), AudioSystem::kMasterGroup);
}

TEST_F(MixerTest, MasterVolumeGoesToTheListenerNotToVoices) {
    VoiceId v = system->CreateVoice();
    system->SetVoiceVolume(v, 0.7f);
    // This is not the volume of the master group. It goes to the device's overall gain, while the
    // group's volume is multiplied into each voice; the voice therefore keeps 0.7 even when the
    // output is at 0.
    system->SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(device->masterGain(), 0.0f);
    EXPECT_FLOAT_EQ(device->Voice(v)->gain, 0.7f);
    system->SetMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(device->masterGain(), 1.0f);
}

TEST(AudioSystemChoice, NullWhenAskedAndFromTheEnvironment) {
    LogCapture log;
    AudioSystem chosen(AudioSystemDef{AudioBackend::Null});
    EXPECT_STREQ(chosen.backendName(), "null");
    setenv("FACETTA_AUDIO", "null", 1);
    // The variable is read while the system is constructed, so it can be unset right afterwards
    // and does not reach later tests.
    AudioSystem fromEnv;
    unsetenv("FACETTA_AUDIO");
    EXPECT_STREQ(fromEnv.backendName(), "null");
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 0);  // chosen on purpose: no warning
}

TEST(AudioSystemChoice, AutoEndsWithAWorkingDeviceAndAtMostOneWarning) {
    LogCapture log;
    AudioSystem system;
    const std::string name = system.backendName();
    EXPECT_TRUE(name == "openal" || name == "null") << name;
    // Which device comes up depends on the machine. Falling back to the null device without being
    // asked costs one warning; OpenAL gives none.
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), name == "null" ? 1 : 0);
    // Either way, voices work.
    VoiceId v = system.CreateVoice();
    // A full second of silence, so the voice is still playing when its state is read on the next
    // line.
    system.device().Start(v, MakeClip("t", 8000, 1, std::vector<float>(8000, 0.0f)), false);
    EXPECT_EQ(system.device().State(v), VoiceState::Playing);
}

}  // namespace
}  // namespace plat
