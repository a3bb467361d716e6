// Sounds made in the background: before a clip is made its sound is silent (nothing waits,
// nothing breaks); once made, the audio manager's entry, its source and the music get it.
#include "scene/sound_bank.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/audio/audio_service.h"
#include "platform/audio/recording_audio_device.h"
#include "presentation/AudioManagerMain.h"
#include "scene/audio.h"
#include "tests/harness/engine_fixture.h"

namespace {

plat::ClipPtr Tone(const char* name) { return plat::MakeClip(name, 44100, 1, std::vector<float>(4410, 0.25f)); }

// A bank whose clips are made only when the test lets them.
struct HeldBank {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    scene::SoundBank bank{{{"pop", [f = released] { f.wait(); return Tone("pop"); }},
                           {"music", [f = released] { f.wait(); return Tone("music"); }}}};
    void Release() {
        release.set_value();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bank.AllMade() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(bank.AllMade());
    }
    ~HeldBank() {
        try {
            release.set_value();
        } catch (const std::future_error&) {
        }
    }
};

class SoundBankTest : public plat::test::EngineFixture {};

TEST_F(SoundBankTest, AClipIsHandedOnceInTheFirstFrameAfterItIsMade) {
    HeldBank held;
    int given = 0;
    plat::ClipPtr got;
    held.bank.WhenMade(engine(), "pop", [&](const plat::ClipPtr& clip) { ++given, got = clip; });
    held.bank.WhenMade(engine(), "nothing of that name", [&](const plat::ClipPtr&) { ADD_FAILURE(); });
    RunFrames(3);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(held.bank.Clip("pop"), nullptr);
    held.Release();
    EXPECT_EQ(given, 0) << "handed outside the main loop";
    RunFrames(1);
    EXPECT_EQ(given, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got, held.bank.Clip("pop"));
    RunFrames(3);
    EXPECT_EQ(given, 1);
    // Asked for after it is made: at once.
    held.bank.WhenMade(engine(), "pop", [&](const plat::ClipPtr&) { ++given; });
    EXPECT_EQ(given, 2);
}

TEST_F(SoundBankTest, TheAudioManagerIsSilentUntilItsSoundsAreMadeThenPlaysThem) {
    auto recording = std::make_unique<plat::RecordingAudioDevice>();
    plat::RecordingAudioDevice* device = recording.get();
    engine().Service<plat::AudioService>().UseDevice(std::move(recording));
    HeldBank held;
    engine().RegisterScene(0, [&held](plat::Engine& e) { scene::BuildAudio(e, held.bank); });
    engine().LoadScene(0);
    RunFrames(2);
    AudioManagerMain* audio = AudioManagerMain::instance.get();
    ASSERT_NE(audio, nullptr);
    audio->Play("pop");  // not made yet: no sound, no wait
    RunFrames(1);
    EXPECT_EQ(device->CountStarts("pop"), 0);
    EXPECT_EQ(device->PlayingCount("music"), 0);

    held.Release();
    RunFrames(1);
    EXPECT_EQ(device->PlayingCount("music"), 1) << "the music missed its start at load and starts now";
    audio->Play("pop");
    RunFrames(1);
    EXPECT_EQ(device->CountStarts("pop"), 1);
    RunFrames(3);
    EXPECT_EQ(device->CountStarts("music"), 1);
}

}  // namespace
