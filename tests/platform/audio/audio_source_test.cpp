// AudioSource on a game object, played through a recording device that keeps time like a
// real one: restart, overlap, stop, pause, end of clip, enable/disable, routing, copies.
#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_device.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

using Op = RecordingAudioDevice::Op;

// At 1000 samples a second and one channel, the number of samples sets the length: 0.2 s is 200
// samples.
ClipPtr Clip(const char* name, double seconds) {
    return MakeClip(name, 1000, 1, std::vector<float>(std::size_t(seconds * 1000), 0.25f));
}

// Puts the recording device in place before the speaker object exists, so every voice a test
// starts is recorded. Running frames also moves the device's clock, which is how clips come to
// their end.
class AudioSourceTest : public test::EngineFixture {
protected:
    AudioSourceTest() {
        auto owned = std::make_unique<RecordingAudioDevice>();
        // The pointer is taken before ownership moves to the service, and is valid for as long as
        // the service keeps this device.
        device = owned.get();
        audio().UseDevice(std::move(owned));
        object = engine().CreateObject("speaker");
    }
    AudioService& audio() { return engine().Service<AudioService>(); }
    AudioSource* AddSource(ClipPtr clip, bool playOnAwake = false, bool loop = false) {
        // Settings go on before the object wakes, as a scene builder would set them.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetPlayOnAwake(playOnAwake);
        source->SetLoop(loop);
        // Waking the object is the moment when play-on-awake takes effect, so a source that asks
        // for it is already playing when it is returned.
        object->SetActive(true);
        return source;
    }
    RecordingAudioDevice* device;  // owned by the audio service
    GameObject* object;
};

TEST_F(AudioSourceTest, PlayRestartsTheSameVoiceFromTheStart) {
    AudioSource* source = AddSource(Clip("coin", 1.0));
    source->Play();
    RunSeconds(0.5);
    // The restart at 0.5 s moves the end from 1.0 s to 1.5 s. The source must therefore still play
    // at 1.2 s and be silent at 1.6 s.
    source->Play();
    EXPECT_EQ(device->CountStarts("coin"), 2);
    EXPECT_EQ(device->PlayingCount("coin"), 1);  // restarted, not doubled
    RunSeconds(0.7);                             // 1.2 s after the first start, 0.7 after the restart
    EXPECT_TRUE(source->isPlaying());
    RunSeconds(0.4);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreReclaimedWhenDone) {
    AudioSource* source = AddSource(Clip("music", 5.0), false, true);
    source->Play();
    // Each one-shot gets a voice of its own, so neither the looping music nor the other pop is cut
    // off.
    source->PlayOneShot(Clip("pop", 0.2));
    source->PlayOneShot(Clip("pop", 0.2), 0.5f);
    EXPECT_EQ(device->PlayingCount("music"), 1);
    EXPECT_EQ(device->PlayingCount("pop"), 2);
    EXPECT_EQ(audio().activeOneShots(), 2);
    // Longer than the 0.2 s pops. Their voices are given back as the frames run, without a call
    // from the test.
    RunSeconds(0.3);
    EXPECT_EQ(device->PlayingCount("pop"), 0);
    EXPECT_EQ(audio().activeOneShots(), 0);
    EXPECT_EQ(device->PlayingCount("music"), 1);
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
    // A source without a clip can still play one-shots, and isPlaying counts them.
    AudioSource* source = AddSource(nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(Clip("win", 0.5));
    EXPECT_TRUE(source->isPlaying());
    RunSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopAndPauseActOnTheClipAndItsOneShots) {
    AudioSource* source = AddSource(Clip("hum", 1.0), false, true);
    source->Play();
    source->PlayOneShot(Clip("pop", 2.0));
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the 2 s pop, which would be over by now if its time ran on during the pause.
    RunSeconds(3.0);
    source->UnPause();
    EXPECT_EQ(device->PlayingCount("hum"), 1);
    EXPECT_EQ(device->PlayingCount("pop"), 1);  // paused one-shots wait, they do not run out
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->PlayingCount("pop"), 0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilStopped) {
    AudioSource* source = AddSource(Clip("laser", 0.25), false, true);
    source->Play();
    RunSeconds(2.0);
    EXPECT_TRUE(source->isPlaying());
    // This reaches the voice that is already playing: it finishes its current pass, at most 0.25
    // s, and then stops.
    source->SetLoop(false);
    RunSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingSilencesAndPlayOnAwakeStartsAgainOnEnable) {
    AudioSource* music = AddSource(Clip("music", 30.0), true, true);
    EXPECT_TRUE(music->isPlaying());  // played at load
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(device->PlayingCount("music"), 0);
    // Play is ignored while the source is disabled. The sound after the next line comes from
    // play-on-awake, which acts on every enable and not just the first.
    music->Play();  // a disabled source stays silent
    EXPECT_FALSE(music->isPlaying());
    music->SetEnabled(true);
    EXPECT_TRUE(music->isPlaying());
    object->SetActive(false);  // so does deactivating its object
    EXPECT_EQ(device->PlayingCount("music"), 0);
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeEnablingPlaysNothing) {
    AudioSource* effects = AddSource(Clip("pop", 0.2));
    effects->SetEnabled(false);
    effects->SetEnabled(true);
    // The count also covers the first activation in AddSource, so neither waking nor enabling has
    // started the clip.
    EXPECT_EQ(device->CountStarts("pop"), 0);
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(AudioSourceTest, VolumePitchAndGroupRouteToTheVoice) {
    AudioSystem& system = audio().system();
    MixerGroupId normal = system.CreateGroup("normal");
    MixerGroupId low = system.CreateGroup("low");
    system.SetGroupVolume(low, 0.25f);
    AudioSource* source = AddSource(Clip("music", 10.0), false, true);
    source->SetOutputGroup(normal);
    source->SetVolume(0.8f);
    source->SetPitch(1.05f);
    source->Play();
    // Play made the last recorded call, so that call names the source's voice.
    VoiceId voice = device->calls().back().voice;
    EXPECT_FLOAT_EQ(device->Voice(voice)->gain, 0.8f);
    EXPECT_FLOAT_EQ(device->Voice(voice)->pitch, 1.05f);
    // Changing the group acts on the playing voice at once: 0.8 * 0.25 = 0.2.
    source->SetOutputGroup(low);
    EXPECT_FLOAT_EQ(device->Voice(voice)->gain, 0.8f * 0.25f);
    source->PlayOneShot(Clip("pop", 0.1), 0.5f);
    VoiceId shot = device->calls().back().voice;
    // A one-shot's gain multiplies the source's volume, its own scale and the group's volume: 0.8
    // * 0.5 * 0.25 = 0.1.
    EXPECT_FLOAT_EQ(device->Voice(shot)->gain, 0.8f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(device->Voice(shot)->pitch, 1.05f);  // one-shots take the source's pitch
}

TEST_F(AudioSourceTest, ListenerVolumeIsTheMasterGain) {
    // The listener is set through a static call, and the device has the new gain straight away,
    // with no frame in between.
    AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(device->masterGain(), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(1.0f);
    EXPECT_FLOAT_EQ(device->masterGain(), 1.0f);
}

TEST_F(AudioSourceTest, DestroyingTheSourceReleasesItsVoice) {
    AudioSource* source = AddSource(Clip("hum", 1.0), false, true);
    source->Play();
    EXPECT_EQ(device->voiceCount(), 1);
    engine().Destroy(object);
    // The voice count is checked after a frame, which gives the destruction time to go through.
    RunFrames(1);
    EXPECT_EQ(device->voiceCount(), 0);
    EXPECT_EQ(device->PlayingCount("hum"), 0);
}

TEST_F(AudioSourceTest, CopiesKeepTheSettingsAndStartSilent) {
    AudioSource* source = AddSource(Clip("hum", 1.0), false, true);
    source->SetVolume(0.3f);
    source->Play();
    // The original is playing when it is copied, but the copy takes over settings only. With
    // play-on-awake off, nothing starts it.
    GameObject* copy = engine().Instantiate(*object);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_TRUE(copied->loop());
    EXPECT_FALSE(copied->isPlaying());
    copied->Stop();  // the copy's voices are its own: the original keeps playing
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace plat
