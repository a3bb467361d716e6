// Sounds kept in the cache folder: made once and read back sample for sample; a kept file that
// does not hold a sound a clip may have is made again and written over.
#include "platform/audio/clip_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "tests/harness/temp_cache_folder.h"

namespace {

namespace fs = std::filesystem;

class ClipCacheTest : public ::testing::Test {
protected:
    // The maker runs only when CachedClip finds no usable kept sound, and it counts itself in
    // makes_, so an unchanged count means the clip was read back.
    plat::ClipPtr Get() {
        return plat::CachedClip("sound:chirp", [this] {
            ++makes_;
            std::vector<float> s(2 * 300);
            // The samples depend on nothing but i, so each making gives the same 600 floats. The
            // later byte-for-byte comparison with the first file rests on that.
            for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.01f * float(i * i));
            return plat::MakeClip("chirp", 22050, 2, std::move(s));
        });
    }
    // Returns the first entry the directory lists, in no set order, so it names the sound's file
    // only while the folder holds just that one. An empty folder gives an empty string.
    std::string File() {
        for (const auto& e : fs::directory_iterator(folder_ + "/sounds")) return e.path().string();
        return {};
    }

    plat::test::TempCacheFolder cache_;
    // Bound to cache_ while the fixture is built, so it must stay declared after it.
    const std::string& folder_ = cache_.path();
    int makes_ = 0;
};

TEST_F(ClipCacheTest, ASoundIsMadeOnceAndReadBackSampleForSample) {
    const plat::ClipPtr made = Get();
    const plat::ClipPtr read = Get();
    EXPECT_EQ(makes_, 1);
    ASSERT_TRUE(read);
    EXPECT_NE(read->id, made->id);  // a clip of its own
    EXPECT_EQ(read->name, "chirp");
    EXPECT_EQ(read->sampleRate, 22050);
    EXPECT_EQ(read->channels, 2);
    EXPECT_EQ(read->samples, made->samples);
}

TEST_F(ClipCacheTest, AKeptFileThatHoldsNoUsableSoundIsMadeAgain) {
    Get();
    const std::string file = File();
    const std::string good = plat::test::ReadWholeFile(file);
    // After the file's own 24 bytes: rate, channels, name length, reserved, count, name, samples.
    auto patched = [&](std::size_t at, std::string with) {
        // Works on a copy and swaps out as many bytes as it puts in, so the length stays the same
        // and a case spoils one thing only.
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), loud = 1000.0f;
    std::string nanBytes(4, '\0'), loudBytes(4, '\0');
    std::memcpy(nanBytes.data(), &nan, 4);
    std::memcpy(loudBytes.data(), &loud, 4);
    // 24 bytes of the file's own, 24 from rate to count and 5 for "chirp" put the first sample at
    // byte 53. Adding 40 reaches the eleventh float.
    const std::size_t firstSample = 24 + 24 + 5;
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", good.substr(0, good.size() - 4)},
        {"no rate", patched(24, std::string(4, '\0'))},
        {"three channels", patched(28, std::string("\x03\0\0\0", 4))},
        {"a sample that is not a number", patched(firstSample, nanBytes)},
        {"a sample far too loud", patched(firstSample + 40, loudBytes)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        plat::test::WriteWholeFile(file, bytes);
        const int before = makes_;
        const plat::ClipPtr clip = Get();
        EXPECT_EQ(makes_, before + 1);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_EQ(plat::test::ReadWholeFile(file), good);
    }
}

}  // namespace
