// The zlib-free run-length PNG encoder (the browser's photo encoder), read back by the desktop
// decoder (libpng): every kind of content comes back exactly, and flat pictures shrink.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/storage/png_codec.h"
#include "platform/storage/png_run_length.h"

namespace {

using plat::Image;

Image Make(int w, int h, int channels, const std::function<std::uint8_t(int x, int y, int c)>& at) {
    Image image{w, h, channels, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) image.pixels.push_back(at(x, y, c));
    return image;
}

TEST(PngRunLength, EveryKindOfContentRoundTripsExactly) {
    std::mt19937 random(7);
    struct Case {
        const char* name;
        Image image;
    } cases[] = {
        // Runs far longer than one match (258 bytes), across row ends.
        {"flat", Make(300, 5, 4, [](int, int, int c) { return std::uint8_t(c == 3 ? 255 : 90 + c); })},
        {"vertical gradient, rgb", Make(64, 80, 3, [](int, int y, int c) { return std::uint8_t(y * 3 + c); })},
        // Two colours in turn: the pixel one back never repeats, the pixel two back does.
        {"stripes", Make(50, 9, 4, [](int x, int, int c) { return std::uint8_t((x % 2) ? 200 - c : 10 + c); })},
        {"repeated pixel, rgb", Make(41, 3, 3, [](int, int y, int c) { return std::uint8_t(40 * c + y); })},
        // Literals of every value, short and long codes alike.
        {"noise", Make(37, 29, 4, [&](int, int, int) { return std::uint8_t(random()); })},
        {"one pixel", Make(1, 1, 3, [](int, int, int c) { return std::uint8_t(250 - c); })},
        {"one column", Make(1, 300, 4, [](int, int y, int c) { return std::uint8_t(y / 7 + c); })},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto encoded = plat::png_detail::EncodeRunLength(test.image);
        ASSERT_TRUE(encoded);
        const auto decoded = plat::DecodePng(*encoded, test.image.channels);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, test.image.width);
        EXPECT_EQ(decoded->height, test.image.height);
        EXPECT_EQ(decoded->pixels, test.image.pixels);
    }
}

TEST(PngRunLength, FlatAndSmoothPicturesShrink) {
    const Image flat = Make(1000, 1000, 4, [](int, int, int c) { return std::uint8_t(c == 3 ? 255 : 200); });
    const Image smooth = Make(1000, 1000, 4, [](int x, int y, int c) {
        return std::uint8_t(c == 3 ? 255 : (x / 4 + y / 3 + 30 * c) & 0xFF);
    });
    const auto flatPng = plat::png_detail::EncodeRunLength(flat);
    const auto smoothPng = plat::png_detail::EncodeRunLength(smooth);
    ASSERT_TRUE(flatPng && smoothPng);
    EXPECT_LT(flatPng->size(), flat.pixels.size() / 100);
    EXPECT_LT(smoothPng->size(), smooth.pixels.size() / 4);
}

TEST(PngRunLength, ImagesThatCannotBeEncodedAreRefused) {
    Image wrongChannels{2, 2, 2, std::vector<std::uint8_t>(8, 0)};
    Image shortBuffer{4, 4, 4, std::vector<std::uint8_t>(10, 0)};
    Image empty{0, 0, 4, {}};
    for (const Image* image : {&wrongChannels, &shortBuffer, &empty})
        EXPECT_FALSE(plat::png_detail::EncodeRunLength(*image));
}

}  // namespace
