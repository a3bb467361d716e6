// PNG encode and decode. Built twice: against libpng (desktop) and against stb (the browser's
// backend, FACETTA_PNG_STB), so both backends keep the same behaviour.
#include "platform/storage/png_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/core/log.h"
#ifndef FACETTA_PNG_STB
#include "platform/storage/png_desktop.h"
#endif
#include "png_test_files.h"

namespace {

using storage_test::MakeHeaderOnlyPng;
using storage_test::MakePng;
using storage_test::PngSpec;

plat::Image RandomImage(int width, int height, int channels, unsigned seed) {
    std::mt19937 random(seed);
    plat::Image image{width, height, channels, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height * channels);
    for (auto& p : image.pixels) p = static_cast<std::uint8_t>(random());
    return image;
}

void ExpectDecodeFails(const std::vector<std::uint8_t>& data, const std::string& why) {
    SCOPED_TRACE(why);
    plat::LogCapture capture;
    EXPECT_FALSE(plat::DecodePng(data).has_value());
    EXPECT_GE(capture.CountAtLevel(plat::LogLevel::Error), 1);
    EXPECT_GE(capture.CountContaining("PNG decode"), 1);
}

TEST(Png, RgbAndRgbaImagesRoundTripExactly) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {17, 5}, {256, 1}, {1, 300}, {320, 240}};
    for (const auto compression : {plat::PngCompression::Fast, plat::PngCompression::Smaller}) {
        for (const int channels : {3, 4}) {
            for (const auto& [width, height] : sizes) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(channels) +
                             (compression == plat::PngCompression::Fast ? " fast" : " smaller"));
                const plat::Image image = RandomImage(width, height, channels, static_cast<unsigned>(width * height));
                plat::LogCapture capture;
                const auto encoded = plat::EncodePng(image, compression);
                ASSERT_TRUE(encoded.has_value());
                ASSERT_GT(encoded->size(), 8u);
                EXPECT_EQ((*encoded)[1], 'P');
                const auto decoded = plat::DecodePng(*encoded);
                ASSERT_TRUE(decoded.has_value());
                EXPECT_EQ(decoded->width, width);
                EXPECT_EQ(decoded->height, height);
                EXPECT_EQ(decoded->channels, channels);
                EXPECT_EQ(decoded->pixels, image.pixels);
                EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
            }
        }
    }
}

TEST(Png, FastCompressionStillCompressesSmoothPictures) {
    plat::Image image{200, 100, 4, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                     static_cast<std::uint8_t>(x + y), 255});
        }
    }
    const auto encoded = plat::EncodePng(image);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_LT(encoded->size(), image.pixels.size() / 4);
}

TEST(Png, FirstRowOfPixelsIsTheTopOfThePicture) {
    PngSpec spec;
    spec.width = 1;
    spec.height = 2;
    spec.rows = {255, 0, 0, 0, 0, 255};  // red above blue
    const auto decoded = plat::DecodePng(MakePng(spec));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255}));
}

TEST(Png, OtherPixelFormatsBecomeEightBitRgbOrRgba) {
    struct Case {
        const char* name;
        PngSpec spec;
        int channels;
        std::vector<std::uint8_t> pixels;
    };
    const std::vector<Case> cases = {
        {"grey 8-bit", {2, 1, 8, 0, {10, 200}}, 3, {10, 10, 10, 200, 200, 200}},
        {"grey 1-bit", {4, 1, 1, 0, {0b1010'0000}}, 3, {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}},
        {"grey and alpha", {1, 1, 8, 4, {90, 30}}, 4, {90, 90, 90, 30}},
        {"palette", {2, 1, 8, 3, {1, 0}, {1, 2, 3, 40, 50, 60}}, 3, {40, 50, 60, 1, 2, 3}},
        {"palette with transparency", {2, 1, 8, 3, {1, 0}, {1, 2, 3, 40, 50, 60}, {0, 128}}, 4,
         {40, 50, 60, 128, 1, 2, 3, 0}},
        {"RGB 16-bit", {1, 1, 16, 2, {0x12, 0x12, 0xAB, 0xAB, 0xFF, 0xFF}}, 3, {0x12, 0xAB, 0xFF}},
        {"RGBA 16-bit", {1, 1, 16, 6, {0, 0, 0x34, 0x34, 0x80, 0x80, 0xFF, 0xFF}}, 4, {0, 0x34, 0x80, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::LogCapture capture;
        const auto decoded = plat::DecodePng(MakePng(c.spec));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->channels, c.channels);
        EXPECT_EQ(decoded->pixels, c.pixels);
        EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
    }
}

TEST(Png, RequestedChannelsAddOpaqueAlphaOrDropIt) {
    const auto rgb = plat::EncodePng(plat::Image{2, 1, 3, {1, 2, 3, 4, 5, 6}});
    const auto rgba = plat::EncodePng(plat::Image{2, 1, 4, {1, 2, 3, 9, 4, 5, 6, 0}});
    ASSERT_TRUE(rgb && rgba);
    const auto widened = plat::DecodePng(*rgb, 4);
    const auto narrowed = plat::DecodePng(*rgba, 3);
    ASSERT_TRUE(widened && narrowed);
    EXPECT_EQ(widened->channels, 4);
    EXPECT_EQ(widened->pixels, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    EXPECT_EQ(narrowed->channels, 3);
    EXPECT_EQ(narrowed->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));

    plat::LogCapture capture;
    EXPECT_FALSE(plat::DecodePng(*rgb, 2).has_value());
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);
}

TEST(Png, ImagesThatCannotBeEncodedAreRefused) {
    const std::vector<std::pair<const char*, plat::Image>> cases = {
        {"two channels", {1, 1, 2, {0, 0}}},
        {"no width", {0, 1, 3, {}}},
        {"negative height", {1, -1, 3, {}}},
        {"too wide", {plat::kMaxPngSide + 1, 1, 3, std::vector<std::uint8_t>((plat::kMaxPngSide + 1) * 3)}},
        {"buffer too small", {2, 2, 4, std::vector<std::uint8_t>(15)}},
        {"buffer too large", {2, 2, 3, std::vector<std::uint8_t>(13)}},
    };
    for (const auto& [name, image] : cases) {
        SCOPED_TRACE(name);
        plat::LogCapture capture;
        EXPECT_FALSE(plat::EncodePng(image).has_value());
        EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);
    }
}

TEST(Png, AbsurdSizesAreRefusedBeforeDecoding) {
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {100000, 100000}, {plat::kMaxPngSide + 1, 1}, {1, plat::kMaxPngSide + 1}, {16384, 16384},
        {9000, 8000},     {0x7fffffff, 1},            {0, 10},                    {0xffffffff, 0xffffffff},
        {8192, 8192},  // within the limits, but the data cannot hold that many pixels
    };
    for (const auto& [width, height] : sizes) {
        ExpectDecodeFails(MakeHeaderOnlyPng(width, height), std::to_string(width) + " x " + std::to_string(height));
    }
}

// The decoder's limit is the texture's: a picture it returns always fits a texture. Whole,
// valid files just over the limit are refused, the largest side allowed decodes.
TEST(Png, PicturesOverTheTextureLimitAreRefusedAndTheLimitItselfDecodes) {
    const std::pair<std::uint32_t, std::uint32_t> over[] = {{8200, 1}, {1, 9000}};
    for (const auto& [width, height] : over) {
        PngSpec spec{width, height, 8, 2, std::vector<std::uint8_t>(std::size_t{width} * height * 3, 5)};
        ExpectDecodeFails(MakePng(spec), std::to_string(width) + " x " + std::to_string(height));
    }
    PngSpec edge{plat::kMaxImageSide, 1, 8, 2, std::vector<std::uint8_t>(plat::kMaxImageSide * 3, 5)};
    const auto decoded = plat::DecodePng(MakePng(edge));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, plat::kMaxImageSide);
}

// A file of about 200 KB that claims 16384 x 4096 pixels is refused on its header, by its size,
// before any pixels are allocated for it (its data would be long enough to be tried).
TEST(Png, AnOversizedHeaderIsRefusedForItsSizeWhateverFollows) {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::vector<std::uint8_t> header = {0, 0, 0x40, 0, 0, 0, 0x10, 0, 8, 2, 0, 0, 0};
    const auto ihdr = storage_test::Chunk("IHDR", header);
    const auto idat = storage_test::Chunk("IDAT", std::vector<std::uint8_t>(205 * 1024, 0x55));
    const auto iend = storage_test::Chunk("IEND", {});
    for (const auto* part : {&ihdr, &idat, &iend}) file.insert(file.end(), part->begin(), part->end());
    plat::LogCapture capture;
    EXPECT_FALSE(plat::DecodePng(file).has_value());
    EXPECT_EQ(capture.CountContaining("16384 x 4096 is too large"), 1);
}

TEST(Png, DamagedOrTruncatedDataIsRefused) {
    const auto good = plat::EncodePng(RandomImage(64, 48, 4, 7));
    ASSERT_TRUE(good.has_value());
    ExpectDecodeFails({}, "empty");
    ExpectDecodeFails({0x89, 'P', 'N', 'G'}, "part of the signature");
    const std::string text = "this is not a picture at all, just some words";
    ExpectDecodeFails({text.begin(), text.end()}, "text");
    std::vector<std::uint8_t> wrongChunk = *good;
    wrongChunk[12] = 'X';  // the first chunk is no longer IHDR
    ExpectDecodeFails(wrongChunk, "no header chunk");

    for (const std::size_t keep : {std::size_t{8}, std::size_t{20}, std::size_t{33}, std::size_t{41}, good->size() / 3,
                                   good->size() / 2, good->size() - 40}) {
        ExpectDecodeFails({good->begin(), good->begin() + static_cast<std::ptrdiff_t>(keep)},
                          "truncated to " + std::to_string(keep));
    }
}

// Found by fuzzing: a 16-bit grey file with a damaged checksum that stb gives up on without
// giving a reason. On a thread that has seen no decode failure yet that reason is a null pointer,
// which must be logged as a refusal, not crash.
TEST(Png, AFailureWithoutAReasonOnAFreshThreadIsStillARefusal) {
    const std::vector<std::uint8_t> file = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x10, 0x00, 0x00, 0x00, 0x00, 0x07, 0x4d, 0x8e,
        0x00, 0xbb, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x10, 0x32, 0xf9, 0xff,
        0x9f, 0x81, 0x81, 0xa1, 0x81, 0x01, 0x00, 0x10, 0x3f, 0x02, 0xc5, 0x89, 0xde, 0xdb, 0x5f, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::thread fresh([&] { ExpectDecodeFails(file, "16-bit grey with a damaged checksum"); });
    fresh.join();
}

#ifdef FACETTA_PNG_STB
// Found by fuzzing: stb grows its buffer to the length a chunk claims before reading it, so a
// 60-byte file claiming a 2 GB chunk made it ask for 2 GB. Such files are refused beforehand.
TEST(Png, AChunkClaimingMoreThanTheDataIsRefusedBeforeDecoding) {
    const auto good = MakePng({2, 2, 8, 2, std::vector<std::uint8_t>(12, 7)});
    ASSERT_TRUE(plat::DecodePng(good).has_value());
    std::vector<std::uint8_t> huge = good;
    huge[33] = 0x7f;  // the pixel chunk's length, just after the header chunk
    plat::LogCapture capture;
    EXPECT_FALSE(plat::DecodePng(huge).has_value());
    EXPECT_EQ(capture.CountContaining("a chunk runs past the end of the data"), 1);
}
#endif

#ifndef FACETTA_PNG_STB
// The strips are joined into one zlib stream; libpng checks both its checksum and the CRCs.
TEST(Png, StripEncoderJoinsAnyNumberOfStrips) {
    for (const int threads : {1, 2, 3, 4, 9}) {
        for (const int height : {1, 64, 65, 129, 255, 700}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, height " + std::to_string(height));
            const plat::Image image = RandomImage(37, height, height % 2 == 0 ? 4 : 3, static_cast<unsigned>(height));
            plat::Image smooth = image;  // long runs too, not only noise
            for (std::size_t i = 0; i < smooth.pixels.size() / 2; ++i) smooth.pixels[i] = 7;
            for (const plat::Image* input : {&image, static_cast<const plat::Image*>(&smooth)}) {
                const auto encoded = plat::png_detail::EncodeInStrips(*input, threads);
                ASSERT_TRUE(encoded.has_value());
                const auto decoded = plat::DecodePng(*encoded);
                ASSERT_TRUE(decoded.has_value());
                EXPECT_EQ(decoded->pixels, input->pixels);
            }
        }
    }
}

TEST(Png, LibpngFastSettingsRoundTrip) {
    const plat::Image image = RandomImage(50, 40, 4, 3);
    const auto encoded = plat::png_detail::EncodeWithLibpng(image, plat::PngCompression::Fast);
    ASSERT_TRUE(encoded.has_value());
    const auto decoded = plat::DecodePng(*encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, image.pixels);
}

// libpng checks the checksums; stb does not (one more reason it serves only the browser).
TEST(Png, ChecksumErrorsAreRefused) {
    const auto good = plat::EncodePng(RandomImage(64, 48, 3, 9));
    ASSERT_TRUE(good.has_value());
    std::vector<std::uint8_t> flipped = *good;
    flipped[flipped.size() / 2] ^= 0x10;  // inside the pixel data
    ExpectDecodeFails(flipped, "flipped bit in the pixel data");
    ExpectDecodeFails({good->begin(), good->end() - 4}, "end chunk cut");
}
#endif

// Never a crash (the sanitizer build watches memory too): each mutated file either decodes to
// a consistent image or is refused with an error.
TEST(Png, RandomlyDamagedFilesNeverCrash) {
    const auto good = plat::EncodePng(RandomImage(40, 30, 4, 11));
    ASSERT_TRUE(good.has_value());
    std::mt19937 random(5);
    int refused = 0;
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<std::uint8_t> data = *good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) {
            data[random() % data.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        }
        plat::LogCapture capture;
        const auto decoded = plat::DecodePng(data);
        if (decoded) {
            EXPECT_EQ(decoded->pixels.size(),
                      static_cast<std::size_t>(decoded->width) * decoded->height * decoded->channels);
        } else {
            ++refused;
            EXPECT_GE(capture.CountAtLevel(plat::LogLevel::Error), 1);
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
