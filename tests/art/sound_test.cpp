// The synthesised sounds: every name the game plays exists, lengths fit their use, nothing
// clips, one-shots start and end at silence, and the loops join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/sound/game_sounds.h"

namespace {

class GameSoundsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { clips_ = new std::vector<plat::ClipPtr>(art::SynthesiseGameSounds()); }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static const plat::AudioClip& Clip(const std::string& name) {
        auto clip = art::FindClip(*clips_, name);
        EXPECT_NE(clip, nullptr) << name;
        static const plat::AudioClip empty;
        return clip ? *clip : empty;
    }
    static std::vector<plat::ClipPtr>* clips_;
};
std::vector<plat::ClipPtr>* GameSoundsTest::clips_ = nullptr;

double Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

struct LengthCase {
    const char* name;
    double minSeconds, maxSeconds;
};

TEST_F(GameSoundsTest, EveryClipHasItsNameAndAFittingLength) {
    const LengthCase cases[] = {
        {"pop", 0.05, 0.3},    {"coin", 0.2, 0.9},    {"attach", 0.1, 0.6},  {"win", 0.8, 2.5},
        {"diamond", 0.2, 1.0}, {"photo", 0.1, 0.5},   {"button", 0.04, 0.25}, {"laser", 0.5, 4.0},
        {"polish", 0.5, 4.0},  {"music", 30.0, 90.0}, {"miss", 0.08, 0.4}, {"tap", 0.03, 0.15},
    };
    EXPECT_EQ(clips_->size(), std::size(cases));
    for (const auto& c : cases) {
        const plat::AudioClip& clip = Clip(c.name);
        EXPECT_EQ(clip.channels, 1) << c.name;
        EXPECT_EQ(clip.sampleRate, 44100) << c.name;
        EXPECT_GE(clip.length(), c.minSeconds) << c.name;
        EXPECT_LE(clip.length(), c.maxSeconds) << c.name;
    }
}

TEST_F(GameSoundsTest, NoClipClipsAndNoneIsSilent) {
    for (const auto& clip : *clips_) {
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        // Headroom: effects stay at 0.6, loops and music lower, so that sounds played
        // together rarely reach full scale.
        EXPECT_LE(peak, art::IsLoopClip(clip->name) ? 0.41f : 0.61f) << clip->name;
        EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 0.02) << clip->name;
        double mean = 0;
        for (float s : clip->samples) mean += s;
        EXPECT_LT(std::fabs(mean / double(clip->samples.size())), 0.01) << clip->name << " carries DC";
    }
}

TEST_F(GameSoundsTest, OneShotsStartAndEndAtSilence) {
    for (const auto& clip : *clips_) {
        if (art::IsLoopClip(clip->name)) continue;
        EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << clip->name;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << clip->name;
        // The last 5 ms are a fade, not a cut-off note.
        const std::size_t tail = 220;
        EXPECT_LT(Rms(clip->samples, clip->samples.size() - tail, tail), 0.02) << clip->name;
    }
}

// Steps and bends of the waveform (first and second differences), read circularly.
float Step(const std::vector<float>& s, std::size_t i) { return std::fabs(s[i] - s[(i + s.size() - 1) % s.size()]); }
float Bend(const std::vector<float>& s, std::size_t i) {
    const std::size_t n = s.size();
    return std::fabs(s[i] - 2 * s[(i + n - 1) % n] + s[(i + n - 2) % n]);
}

// A click at the seam shows as a step or bend from the last sample to the first that is
// larger than anywhere inside the clip.
TEST_F(GameSoundsTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"laser", "polish", "music"}) {
        const auto& s = Clip(name).samples;
        ASSERT_GT(s.size(), 4410u) << name;
        float maxStep = 0, maxBend = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            maxStep = std::max(maxStep, Step(s, i));
            maxBend = std::max(maxBend, Bend(s, i));
        }
        EXPECT_LE(Step(s, 0), maxStep) << name;
        EXPECT_LE(Bend(s, 0), maxBend) << name;
        EXPECT_LE(Bend(s, 1), maxBend) << name;
    }
}

TEST_F(GameSoundsTest, ToolLoopsKeepTheirLoudnessAcrossTheSeam) {
    for (const char* name : {"laser", "polish"}) {
        const auto& s = Clip(name).samples;
        const std::size_t window = 882;  // 20 ms
        EXPECT_NEAR(Rms(s, 0, window) / Rms(s, s.size() - window, window), 1.0, 0.25) << name;
    }
}

// The music's seam is a bar line: its swell may not be larger than that of any other bar
// line, which shows the last bar's tails ring on into the first.
TEST_F(GameSoundsTest, MusicSeamSoundsLikeAnyBarLine) {
    const auto& s = Clip("music").samples;
    const std::size_t bar = 4 * 44100, window = 2205;  // 50 ms each side
    ASSERT_EQ(s.size() % bar, 0u);
    double largestInside = 0;
    for (std::size_t line = bar; line < s.size(); line += bar)
        largestInside = std::max(largestInside, Rms(s, line, window) / Rms(s, line - window, window));
    const double seam = Rms(s, 0, window) / Rms(s, s.size() - window, window);
    EXPECT_LE(seam, largestInside * 1.25);
    EXPECT_GT(Rms(s, s.size() - window, window), 0.03);  // not a silent gap before the seam
}

TEST_F(GameSoundsTest, SynthesisIsRepeatable) {
    auto again = art::SynthesiseCoin();
    EXPECT_EQ(again->samples, Clip("coin").samples);
    EXPECT_NE(again->id, Clip("coin").id);
}

TEST(GameSoundsLookup, UnknownNameGivesNothing) {
    std::vector<plat::ClipPtr> clips{art::SynthesiseButton()};
    EXPECT_EQ(art::FindClip(clips, "Button"), nullptr);  // names are case-sensitive
    EXPECT_NE(art::FindClip(clips, "button"), nullptr);
}

}  // namespace
