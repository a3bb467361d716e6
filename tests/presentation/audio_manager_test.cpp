// The audio manager on a recording device: lookup by name, restart and overlap, effects off,
// the "not Found" line, the shared effects source, random variants and pitch, music toggles,
// the listener volume, and one manager across scene reloads.
#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/core/random.h"
#include "presentation/AudioManagerMain.h"
#include "tests/harness/engine_fixture.h"

namespace {

using Op = plat::RecordingAudioDevice::Op;

// A mono clip of constant samples at 1000 a second, so the default half second is 500 samples. The
// recording device counts starts and playing sounds by this name.
plat::ClipPtr Clip(const std::string& name, double seconds = 0.5) {
    return plat::MakeClip(name, 1000, 1, std::vector<float>(size_t(seconds * 1000), 0.2f));
}

// Runs the manager in a real scene but sends its sound to a recording device. The constructor
// installs the device, registers and loads scene 0, and Build assembles the manager there; the
// tests then call the manager and read the device's counts and the log.
class AudioManagerTest : public plat::test::EngineFixture {
protected:
    AudioManagerTest() {
        auto owned = std::make_unique<plat::RecordingAudioDevice>();
        // The audio service takes ownership in the next step, so the raw pointer is fetched before
        // the move and must not be deleted here.
        device = owned.get();
        engine().Service<plat::AudioService>().UseDevice(std::move(owned));
        // The device has to be in place before the scene loads, because the music source is set to
        // play on awake.
        engine().RegisterScene(0, [this](plat::Engine& e) { Build(e); });
        engine().LoadScene(0);
        manager = AudioManagerMain::instance.get();
    }
    // Runs again on every load of scene 0, so a reload makes a second manager with its own
    // sources; builds counts these runs.
    void Build(plat::Engine& e) {
        ++builds;
        plat::GameObject* o = e.CreateObject("AudioManager");
        // The two shared sources come with the designer's set-up of the manager.
        auto* effects = o->AddComponent<plat::AudioSource>();
        // Left silent until asked, so that the music's start is the only one recorded before a
        // test plays something.
        effects->SetPlayOnAwake(false);
        effects->SetLoop(false);
        auto* music = o->AddComponent<plat::AudioSource>();
        // Thirty seconds and looping, so the music does not run out during a test.
        music->SetClip(Clip("music", 30));
        music->SetLoop(true);
        music->SetPlayOnAwake(true);
        auto* m = o->AddComponent<AudioManagerMain>();
        m->effectsSource = effects;
        m->musicSource = music;
        for (const char* name : {"pop", "coin", "attach", "win", "diamond", "photo", "button"}) {
            // audioSource is left unset on purpose: the manager is expected to give each entry a
            // source of its own.
            SoundClips s;
            s.clip = Clip(name);
            s.clipName = name;
            // One volume other than 1 shows that the value is carried over to the source. The
            // std::string makes this compare the text, not two pointers.
            s.Volume = name == std::string("coin") ? 0.6f : 1.0f;
            m->soundClips.push_back(s);
        }
        SoundClips shadow;  // a later entry of the same name is never used
        // The clip has a name of its own, so the device can tell which of the two "pop" entries
        // was played.
        shadow.clip = Clip("pop-second");
        shadow.clipName = "pop";
        m->soundClips.push_back(shadow);
        m->singleClips.push_back({Clip("tick"), "tick"});
        ClipsRandom steps;
        steps.clips = {Clip("step1"), Clip("step2"), Clip("step3")};
        steps.clipName = "steps";
        m->clipsRandom.push_back(steps);
    }
    int builds = 0;
    plat::RecordingAudioDevice* device;
    AudioManagerMain* manager;
};

TEST_F(AudioManagerTest, EveryGameSoundHasItsOwnSourceWithItsVolume) {
    ASSERT_NE(manager, nullptr);
    for (const SoundClips& s : manager->soundClips) {
        ASSERT_TRUE(s.audioSource) << s.clipName;
        EXPECT_EQ(s.audioSource->clip(), s.clip);
        EXPECT_FLOAT_EQ(s.audioSource->volume(), s.Volume);
        EXPECT_FALSE(s.audioSource->loop());
    }
    ASSERT_TRUE(manager->clipsRandom[0].audioSource);
    // Separate sources are what let sounds of different names overlap.
    EXPECT_NE(manager->soundClips[0].audioSource, manager->soundClips[1].audioSource);
}

TEST_F(AudioManagerTest, PlayFindsTheFirstEntryOfTheNameExactly) {
    manager->Play("pop");
    EXPECT_EQ(device->CountStarts("pop"), 1);
    EXPECT_EQ(device->CountStarts("pop-second"), 0);
    // Names are case-sensitive: "Pop" logs a warning and starts nothing, so the count for "pop"
    // stays at 1.
    manager->Play("Pop");
    EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "Sound Pop not Found"));
    EXPECT_EQ(device->CountStarts("pop"), 1);
}

TEST_F(AudioManagerTest, TheSameNameRestartsDifferentNamesOverlap) {
    manager->Play("coin");
    // Only 0.2 of the clip's 0.5 seconds have passed, so the first play is still sounding. Two
    // starts with one playing therefore mean a restart, not an overlap.
    RunSeconds(0.2);
    manager->Play("coin");
    EXPECT_EQ(device->CountStarts("coin"), 2);
    EXPECT_EQ(device->PlayingCount("coin"), 1);
    manager->Play("pop");
    EXPECT_EQ(device->PlayingCount("coin"), 1);
    EXPECT_EQ(device->PlayingCount("pop"), 1);
}

TEST_F(AudioManagerTest, EffectsOffSilencesThePlaysQuietlyButNotTheMusic) {
    RunFrames(1);
    ASSERT_EQ(device->PlayingCount("music"), 1);
    manager->DisableSFX();
    // Cleared so that the check for "not Found" sees only lines from the calls below.
    log.Clear();
    manager->Play("pop");
    // With effects off the call returns before the lookup, so even an unknown name logs nothing.
    manager->Play("no such sound");
    manager->PlaySingleclips("tick");
    manager->PlayRandomized("steps");
    EXPECT_EQ(device->Count(Op::Start), 1);  // only the music's own start
    EXPECT_EQ(log.CountContaining("not Found"), 0);
    EXPECT_EQ(device->PlayingCount("music"), 1);
    manager->StopSound("no such sound");  // stopping still looks the name up
    EXPECT_TRUE(log.Has("Sound no such sound not Found"));
    manager->EnableSFX();
    manager->Play("pop");
    // The play asked for while effects were off is dropped, not held back: one start, not two.
    EXPECT_EQ(device->CountStarts("pop"), 1);
}

TEST_F(AudioManagerTest, EveryLookupLogsAMissingName) {
    manager->Play("a");
    manager->PlaySingleclips("b");
    manager->PlayRandomized("c");
    manager->StopSound("d");
    for (const char* line : {"Sound a not Found", "Sound b not Found", "Sound c not Found",
                             "Sound d not Found"})
        EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(AudioManagerTest, StopSoundAndStopPlayedAudio) {
    manager->Play("win");
    manager->Play("coin");
    // The variant is picked at random, so the check at the end has to cover all three step clips.
    manager->PlayRandomized("steps");
    manager->StopSound("win");
    EXPECT_EQ(device->PlayingCount("win"), 0);
    EXPECT_EQ(device->PlayingCount("coin"), 1);
    manager->StopPlayedAudio();
    EXPECT_EQ(device->PlayingCount("coin"), 0);
    for (const char* v : {"step1", "step2", "step3"}) EXPECT_EQ(device->PlayingCount(v), 0);
}

TEST_F(AudioManagerTest, SharedEffectsSourceAndVariants) {
    manager->PlaySingleclips("tick");
    EXPECT_EQ(manager->effectsSource->clip()->name, "tick");
    EXPECT_TRUE(manager->EffectSourceIsPlaying());
    // PlaySingle starts a second sound on the shared source without cutting off the tick, unlike
    // Play, which restarts a name.
    manager->PlaySingle(Clip("sparkle"));  // overlaps what the source plays
    EXPECT_EQ(device->PlayingCount("tick"), 1);
    EXPECT_EQ(device->PlayingCount("sparkle"), 1);

    std::set<std::string> variants;
    // Enough draws that missing a variant is practically impossible: with an even choice the
    // chance is about 3 * (2/3)^60, below one in a billion.
    for (int i = 0; i < 60; ++i) {
        manager->PlayRandomized("steps");
        variants.insert(manager->clipsRandom[0].audioSource->clip()->name);
    }
    EXPECT_EQ(variants.size(), 3u);
}

TEST_F(AudioManagerTest, RandomizedEffectsKeepTheirPitchOnTheSharedSource) {
    std::vector<plat::ClipPtr> clips{Clip("r1"), Clip("r2")};
    float lastPitch = 0;
    for (int i = 0; i < 40; ++i) {
        // Each call leaves its chosen pitch on the shared source, within 5 percent of normal.
        manager->RandomizeSFX(clips);
        lastPitch = manager->effectsSource->pitch();
        EXPECT_GE(lastPitch, 0.95f);
        EXPECT_LE(lastPitch, 1.05f);
    }
    // Playing a single clip does not reset the pitch, so the tick sounds at whatever the last
    // randomized effect left behind.
    manager->PlaySingleclips("tick");
    EXPECT_FLOAT_EQ(manager->effectsSource->pitch(), lastPitch);
}

TEST_F(AudioManagerTest, MusicToggleMixersAndListener) {
    RunFrames(1);
    // One press plays the "button" effect and mutes by disabling the music source, which stops its
    // sound on the device.
    manager->MusicButtonPressed();
    EXPECT_TRUE(manager->musicMuted);
    EXPECT_EQ(device->CountStarts("button"), 1);
    EXPECT_FALSE(manager->musicSource->enabled());
    EXPECT_EQ(device->PlayingCount("music"), 0);
    manager->MusicButtonPressed();
    EXPECT_FALSE(manager->musicMuted);
    EXPECT_TRUE(manager->musicSource->enabled());
    EXPECT_EQ(device->PlayingCount("music"), 1);  // plays at load, so it sounds again

    auto& system = engine().Service<plat::AudioService>().system();
    // Build assigns no mixer groups, so they are made here; the two setters then only switch the
    // group the music source plays into.
    manager->lowMixer = system.CreateGroup("low");
    manager->normalMixer = system.CreateGroup("normal");
    manager->SetLowMixer();
    EXPECT_EQ(manager->musicSource->outputGroup(), manager->lowMixer);
    manager->SetnormalMixer();
    EXPECT_EQ(manager->musicSource->outputGroup(), manager->normalMixer);

    // The listener volume is static and shared by everything in the process, so the test ends by
    // turning it back up to 1 for those that follow.
    manager->DisableAudioLisner();
    EXPECT_FLOAT_EQ(plat::AudioListener::volume(), 0.0f);
    manager->EnableAudioLisner();
    EXPECT_FLOAT_EQ(plat::AudioListener::volume(), 1.0f);
}

TEST_F(AudioManagerTest, OneManagerLivesOnAcrossSceneReloads) {
    RunFrames(1);
    // Compared by id and not by address, since a new object could be placed where an old one was
    // freed.
    const plat::ObjectId first = manager->objectId();
    for (int i = 0; i < 3; ++i) {
        engine().LoadScene(0);
        RunFrames(2);
    }
    // One build from the constructor and three from the loop. Each made another manager, yet only
    // the first may remain.
    EXPECT_EQ(builds, 4);
    ASSERT_NE(AudioManagerMain::instance.get(), nullptr);
    EXPECT_EQ(AudioManagerMain::instance->objectId(), first);
    EXPECT_EQ(engine().FindObjectsOfType<AudioManagerMain>().size(), 1u);
    // Every rebuilt scene brings a music source that plays on awake, so a count above 1 would mean
    // a duplicate is sounding over the first.
    EXPECT_EQ(device->PlayingCount("music"), 1);  // the music carried on
    AudioManagerMain::instance->Play("pop");
    EXPECT_EQ(device->CountStarts("pop"), 1);
}

}  // namespace
