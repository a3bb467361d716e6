// Pictures kept in the cache folder: drawn once and read back as they were drawn; a file that is
// not exactly what this key of this build wrote is drawn again and written over.
#include "platform/render/picture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "tests/harness/temp_cache_folder.h"

namespace {

namespace fs = std::filesystem;

// Checks that a picture drawn for a key is written to the cache folder and later read from there
// instead of being drawn. Get asks CachedPicture for a key and passes Draw as the way to make the
// picture; Draw counts its calls, so draws_ tells a read from a new drawing. Tests then damage,
// swap or age files in the temporary folder between calls and look at the count, the returned
// texture and the bytes on disk.
class PictureCacheTest : public ::testing::Test {
protected:

    // A small picture with every setting off its default.
    plat::TexturePtr Draw() {
        ++draws_;
        auto t = plat::Texture::Create(5, 3, plat::TextureFormat::RGBA32, false);
        // Red grows with x and green with y, up to 160 each, so every texel differs from the
        // others and swapped rows or columns would show in the comparison.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) t->SetPixel32(x, y, {std::uint8_t(x * 40), std::uint8_t(y * 80), 7, 200});
        t->SetName("swatch");
        t->SetWrapMode(plat::WrapMode::Clamp);
        t->SetFilterMode(plat::FilterMode::Point);
        t->Apply();
        return t;
    }
    plat::TexturePtr Get(const char* key = "swatch:5x3") {
        return plat::CachedPicture(key, [this] { return Draw(); });
    }

    plat::test::TempCacheFolder cache_;
    // Refers to the path inside cache_, so it must stay declared after cache_, as members are
    // initialised in order of declaration.
    const std::string& folder_ = cache_.path();
    int draws_ = 0;
};

TEST_F(PictureCacheTest, APictureIsDrawnOnceAndReadBackAsItWasDrawn) {
    const plat::TexturePtr drawn = Get();
    ASSERT_TRUE(drawn);
    ASSERT_TRUE(fs::exists(plat::PictureCacheFile("swatch:5x3")));
    const plat::TexturePtr read = Get();
    EXPECT_EQ(draws_, 1);
    ASSERT_TRUE(read);
    // A different object proves that the second picture came from the file and not from memory;
    // `drawn` is still held, so its address cannot have been reused.
    EXPECT_NE(read, drawn);
    EXPECT_EQ(read->width(), 5);
    EXPECT_EQ(read->height(), 3);
    EXPECT_EQ(read->format(), plat::TextureFormat::RGBA32);
    EXPECT_FALSE(read->mipmaps());
    EXPECT_EQ(read->name(), "swatch");
    EXPECT_EQ(read->wrapMode(), plat::WrapMode::Clamp);
    EXPECT_EQ(read->filterMode(), plat::FilterMode::Point);
    EXPECT_GT(read->appliedVersion(), 0u);
    EXPECT_TRUE(std::equal(read->data().begin(), read->data().end(), drawn->data().begin(), drawn->data().end()));
    // Another key is another picture.
    Get("swatch:other");
    EXPECT_EQ(draws_, 2);
}

TEST_F(PictureCacheTest, AFileThatIsNotWhatThisKeyWroteIsDrawnAgainAndWrittenOver) {
    Get();
    Get("another key");
    const std::string file = plat::PictureCacheFile("swatch:5x3");
    const std::string good = plat::test::ReadWholeFile(file);
    const std::string other = plat::test::ReadWholeFile(plat::PictureCacheFile("another key"));
    // The patches below reach up to byte 43, so the file must be longer than that for each of them
    // to overwrite existing bytes.
    ASSERT_GT(good.size(), 48u);
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
    };
    // Overwrites as many bytes as it is given, so the length stays right and only the patched
    // field can give the file away. The offsets follow the layout of the file's header and have to
    // be changed together with it.
    auto patched = [&](std::size_t at, std::string with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // The other key's file holds the very same drawing, so only the key stored in it can tell the
    // two apart. Byte strings that contain zeros are given an explicit length, because a plain
    // literal would end at the first zero.
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"header only, cut short", [&] { return good.substr(0, 20); }},
        {"pixels cut short", [&] { return good.substr(0, good.size() - 1); }},
        {"a byte too many", [&] { return good + "x"; }},
        {"another key's file", [&] { return other; }},
        {"wrong magic", [&] { return patched(0, "PNG"); }},
        {"another build's key", [&] { return patched(8, "build"); }},
        {"sides beyond the picture limit", [&] { return patched(24, std::string("\xff\xff\xff\x7f", 4)); }},
        {"zero width", [&] { return patched(24, std::string(4, '\0')); }},
        {"unknown format", [&] { return patched(32, "\x09"); }},
        {"name longer than the file", [&] { return patched(40, std::string("\xff\xff\x00\x00", 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::test::WriteWholeFile(file, c.bytes());
        const int before = draws_;
        const plat::TexturePtr t = Get();
        // Exactly one more drawing: the bad file is refused, and the picture is not drawn twice on
        // the way.
        EXPECT_EQ(draws_, before + 1);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 5);
        // Comparing whole files also requires that the same key and drawing give the same bytes
        // each time. It leaves a good file behind as well, though each case writes its own bytes
        // first.
        EXPECT_EQ(plat::test::ReadWholeFile(file), good) << "written over with the drawn picture";
    }
}

TEST_F(PictureCacheTest, ADrawingThatGivesNothingIsPassedOnAndNotKept) {
    // An empty result is handed to the caller as it is, and no file is left that could answer for
    // this key later.
    const plat::TexturePtr t = plat::CachedPicture("nothing", [] { return plat::TexturePtr(); });
    EXPECT_FALSE(t);
    EXPECT_FALSE(fs::exists(plat::PictureCacheFile("nothing")));
}

// Files of other builds go at the first write, unless they are recent (a build in use beside this one).
TEST_F(PictureCacheTest, OtherBuildsOldPicturesAreClearedOnTheFirstWrite) {
    const std::string stale = folder_ + "/pictures/0000000000000000-0123456789abcdef.made";
    const std::string recent = folder_ + "/pictures/1111111111111111-0123456789abcdef.made";
    fs::create_directories(folder_ + "/pictures");
    plat::test::WriteWholeFile(stale, "old");
    // The file was written a moment ago, so its time is set back two hours to make it count as
    // old. The other file keeps its present time and has to survive.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));
    plat::test::WriteWholeFile(recent, "in use");
    // The folder holds no file for this key, so this call draws and writes, and that write does
    // the clearing.
    Get();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(fs::exists(plat::PictureCacheFile("swatch:5x3")));
}

}  // namespace
