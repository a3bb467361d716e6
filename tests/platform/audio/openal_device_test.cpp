// The OpenAL backend against OpenAL Soft's "wave" output, which mixes into a file instead of
// a sound card: what the game plays really comes out, stops at its end, loops, pauses, and
// the master volume really silences it. Waits are real time but short (well under a second).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("facetta-openal-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// Points OpenAL Soft at the file writer before anything opens a device in this process.
class WaveOutput : public testing::Environment {
public:
    void SetUp() override {
        const fs::path conf = Folder() / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << (Folder() / "out.wav").string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(Folder()); }
};
const auto* const environment = testing::AddGlobalTestEnvironment(new WaveOutput);

// The RMS of everything the device wrote (read once the device is closed).
double OutputRms() {
    std::ifstream in(Folder() / "out.wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44) return -1;
    std::uint16_t bits = 0;
    std::memcpy(&bits, bytes.data() + 34, 2);
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && std::memcmp(bytes.data() + at, "data", 4) != 0) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        at += 8 + size;
    }
    at += 8;
    double sum = 0;
    std::size_t n = 0;
    for (; at + bits / 8 <= bytes.size(); at += bits / 8, ++n) {
        double v = 0;
        if (bits == 32) {
            float f;
            std::memcpy(&f, bytes.data() + at, 4);
            v = f;
        } else {
            std::int16_t s;
            std::memcpy(&s, bytes.data() + at, 2);
            v = s / 32768.0;
        }
        sum += v * v;
    }
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

ClipPtr Tone(double seconds) {
    std::vector<float> s(std::size_t(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * float(std::sin(double(i) * 2.0 * 3.14159265 * 440.0 / 44100.0));
    return MakeClip("tone", 44100, 1, std::move(s));
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool WaitFor(const AudioDevice& device, VoiceId voice, VoiceState state, double seconds) {
    for (double t = 0; t < seconds; t += 0.01) {
        if (device.State(voice) == state) return true;
        Wait(0.01);
    }
    return device.State(voice) == state;
}

class OpenALDevice : public testing::Test {
protected:
    void SetUp() override {
        device = CreateOpenALAudioDevice();
        if (!device) GTEST_SKIP() << "OpenAL Soft's wave output is not available";
    }
    std::unique_ptr<AudioDevice> device;
};

TEST_F(OpenALDevice, PlaysAClipToItsEndAndItComesOut) {
    VoiceId v = device->CreateVoice();
    device->Start(v, Tone(0.15), false);
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    EXPECT_TRUE(WaitFor(*device, v, VoiceState::Stopped, 1.0));
    device.reset();  // closes the output file
    EXPECT_GT(OutputRms(), 0.05);
}

TEST_F(OpenALDevice, MasterGainZeroIsSilent) {
    device->SetMasterGain(0.0f);
    VoiceId v = device->CreateVoice();
    device->Start(v, Tone(0.15), false);
    EXPECT_TRUE(WaitFor(*device, v, VoiceState::Stopped, 1.0));
    device.reset();
    EXPECT_GE(OutputRms(), 0.0);  // the file is there
    EXPECT_LT(OutputRms(), 1e-4);
}

TEST_F(OpenALDevice, LoopsPausesResumesAndRestarts) {
    VoiceId v = device->CreateVoice();
    auto clip = Tone(0.05);
    device->Start(v, clip, true);
    Wait(0.2);  // four lengths of the clip
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    device->Pause(v);
    EXPECT_EQ(device->State(v), VoiceState::Paused);
    device->Resume(v);
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    device->SetLooping(v, false);
    EXPECT_TRUE(WaitFor(*device, v, VoiceState::Stopped, 1.0));
    device->Start(v, clip, false);  // a stopped voice starts again from the top
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    device->Stop(v);
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
}

TEST_F(OpenALDevice, AClipDroppedWhilePlayingPlaysOutAndGoneVoicesReadStopped) {
    VoiceId v = device->CreateVoice();
    {
        auto clip = Tone(0.05);
        device->Start(v, clip, false);
    }  // the voice keeps its clip while playing
    EXPECT_TRUE(WaitFor(*device, v, VoiceState::Stopped, 1.0));
    device->DestroyVoice(v);
    device->Update(0.0);  // releases the buffer of the gone clip
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
    EXPECT_EQ(device->State(VoiceId(12345)), VoiceState::Stopped);
}

}  // namespace
}  // namespace plat
