// Photos read from PNG files and kept: an unchanged file is not decoded again, a file written
// anew, removed or damaged is never answered from the kept copy, and only so many are kept.
#include "platform/render/kept_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/render/texture_image.h"
#include "platform/storage/file_io.h"
#include "tests/harness/temp_cache_folder.h"

namespace {

namespace fs = std::filesystem;

// Exercises the store of pictures read from PNG files through real files in a temporary folder.
// Each test writes photos with Photo, asks for them through KeptPngPicture, then changes files or
// reads more of them and asks again. Whether a file was decoded again is told by comparing texture
// pointers: the same pointer means the kept copy answered. The store outlives a single test, so it
// is emptied before and after each one.
class KeptPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { plat::ForgetKeptPictures(); }
    void TearDown() override { plat::ForgetKeptPictures(); }

    // A 4 x 2 photo of one colour, written as the game writes photos (temporary file, rename).
    std::string Photo(const std::string& name, std::uint8_t red) {
        auto t = plat::Texture::Create(4, 2, plat::TextureFormat::RGBA32, false);
        t->Fill(plat::Color::FromBytes(red, 10, 20));
        const auto png = plat::EncodeTextureToPng(*t);
        const std::string path = folder_.path() + "/" + name;
        EXPECT_TRUE(png && plat::WriteFile(path, *png));
        return path;
    }

    plat::test::TempCacheFolder folder_;
};

TEST_F(KeptPicturesTest, AnUnchangedFileIsKeptAndAFileWrittenAnewIsReadAgain) {
    const std::string path = Photo("shared0_img.png", 200);
    const plat::TexturePtr first = plat::KeptPngPicture(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetPixel32(1, 1).r, 200);
    EXPECT_EQ(plat::KeptPngPicture(path), first) << "the same file is not decoded again";

    // Photo builds the same path from the same name, so only the file's content differs between
    // the two reads. `first` is still held here, so a newly decoded texture cannot land at its
    // address and the pointer comparison below is sound.
    Photo("shared0_img.png", 90);  // the slot's photo replaced
    const plat::TexturePtr second = plat::KeptPngPicture(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetPixel32(1, 1).r, 90);
}

TEST_F(KeptPicturesTest, ARemovedOrDamagedFileIsNeverAnsweredFromTheKeptCopy) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"removed", [](const std::string& p) { fs::remove(p); }},
        {"damaged", [](const std::string& p) { ASSERT_TRUE(plat::WriteTextFile(p, "not a png at all")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Photo(std::string(c.name) + ".png", 120);
        // The picture has to be kept before the file is spoiled, otherwise the null result below
        // would say nothing about the kept copy.
        ASSERT_TRUE(plat::KeptPngPicture(path));
        c.spoil(path);
        // Capture starts after the spoiling, so the errors counted come from the read alone.
        plat::LogCapture capture;
        EXPECT_EQ(plat::KeptPngPicture(path), nullptr);
        EXPECT_GE(capture.CountAtLevel(plat::LogLevel::Error), 1) << "the reason is logged";
    }
}

TEST_F(KeptPicturesTest, TheFileUsedLongestAgoGoesFirst) {
    std::vector<std::string> paths;
    std::vector<plat::TexturePtr> read;
    // One file more than the limit is written, but only the first two are read here, and their
    // textures are held so that the later pointer comparisons cannot meet a reused address.
    for (int i = 0; i <= plat::kKeptPictures; ++i) {
        paths.push_back(Photo("p" + std::to_string(i) + ".png", std::uint8_t(i)));
        if (i == 0) read.push_back(plat::KeptPngPicture(paths[0]));
        if (i == 1) read.push_back(plat::KeptPngPicture(paths[1]));
    }
    for (int i = 2; i <= plat::kKeptPictures; ++i) {
        // By now files 0 to kKeptPictures - 1 fill the store. Reading file 0 again makes file 1
        // the one used longest ago, so reading the last file pushes out file 1 and not file 0.
        if (i == plat::kKeptPictures) {
            EXPECT_EQ(plat::KeptPngPicture(paths[0]), read[0]) << "used again: kept";
        }
        ASSERT_TRUE(plat::KeptPngPicture(paths[size_t(i)]));
    }
    EXPECT_EQ(plat::KeptPngPicture(paths[0]), read[0]);
    EXPECT_NE(plat::KeptPngPicture(paths[1]), read[1]) << "the one used longest ago was let go";
}

}  // namespace
