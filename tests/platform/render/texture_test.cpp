// Texture pixel access: formats, bounds, bulk access and what Apply publishes; materials;
// textures to images and PNG.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/render/texture_image.h"

namespace plat {
namespace {

TEST(Texture, SetGetPixelPerFormat) {
    struct Case {
        TextureFormat format;
        Color32 written, readBack;
    };
    const Case cases[] = {
        {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::RGB24, {10, 20, 30, 40}, {10, 20, 30, 255}},  // no alpha stored
        {TextureFormat::Alpha8, {10, 20, 30, 40}, {255, 255, 255, 40}},
    };
    for (const Case& k : cases) {
        Texture t(4, 3, k.format, false);
        // The last texel of a 4x3 texture, so a wrong row or pixel stride would show up here. With
        // no mipmaps, the size check below also rules out row padding: RGB24 takes 4 * 3 * 3 = 36
        // bytes.
        t.SetPixel32(3, 2, k.written);
        EXPECT_EQ(t.GetPixel32(3, 2), k.readBack) << static_cast<int>(k.format);
        EXPECT_EQ(t.data().size(), 4u * 3u * BytesPerPixel(k.format));
    }
}

TEST(Texture, FloatColoursRoundToBytes) {
    Texture t(2, 2);
    // 0.5 * 255 = 127.5 rounds up to 128, and 2.0 is held to 255. The float read back is therefore
    // 128/255, about 0.502, not the 0.5 written.
    t.SetPixel(0, 0, Color(1.0f, 0.5f, 0.0f, 2.0f));
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
    const Color c = t.GetPixel(0, 0);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
}

TEST(Texture, OutOfRangeReadsClampAndWritesAreIgnored) {
    Texture t(2, 2);
    t.SetPixel32(1, 1, {1, 2, 3, 4});
    // If writes clamped as reads do, this one would land on (1, 1) and the next on (0, 0); the two
    // reads below would then return nines.
    t.SetPixel32(5, 5, {9, 9, 9, 9});
    t.SetPixel32(-1, 0, {9, 9, 9, 9});
    EXPECT_EQ(t.GetPixel32(7, 9), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture, BulkPixelsAreRowsFromTheBottom) {
    Texture t(3, 2, TextureFormat::RGBA32, false);
    std::vector<Color32> pixels(6);
    // Each red value is the pixel's own index, y * 3 + x, so index 2 ends the bottom row at (2, 0)
    // and index 3 starts the next at (0, 1). Unequal sides expose swapped rows and columns.
    for (int i = 0; i < 6; ++i) pixels[i] = {static_cast<std::uint8_t>(i), 0, 0, 255};
    t.SetPixels32(pixels);
    EXPECT_EQ(t.GetPixel32(2, 0).r, 2);
    EXPECT_EQ(t.GetPixel32(0, 1).r, 3);
    EXPECT_EQ(t.GetPixels32(), pixels);
}

TEST(Texture, WrongSizedBulkWriteLogsAndChangesNothing) {
    Texture t(2, 2);
    LogCapture log;
    // One short of the four pixels a 2x2 texture needs. A partial copy would turn (0, 0) red, so
    // the zero read back shows that the write is refused whole.
    std::vector<Color32> few(3, Color32{255, 0, 0, 255});
    t.SetPixels32(few);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture, ApplyPublishesAVersionAndTheTouchedRegion) {
    Texture t(16, 16);
    // Gives a known starting point, so that the region checked later comes from the two writes
    // alone.
    t.Apply();
    const auto v = t.appliedVersion();
    t.SetPixel32(3, 4, {1, 1, 1, 1});
    t.SetPixel32(6, 9, {1, 1, 1, 1});
    EXPECT_EQ(t.appliedVersion(), v);  // nothing published before Apply
    t.Apply();
    EXPECT_EQ(t.appliedVersion(), v + 1);
    // The smallest rectangle round both texels, ends included: x from 3 to 6 is 4 wide, y from 4
    // to 9 is 6 high.
    EXPECT_EQ(t.appliedRegion(), (RectInt{3, 4, 4, 6}));
    // Nothing was written since the last Apply, so the region must come back empty instead of
    // repeating the old one.
    t.Apply();
    EXPECT_EQ(t.appliedRegion().width, 0);
}

TEST(Texture, MipmapCountAndRefusedSizes) {
    // The longer side sets the count: 256 halves down to 1 in nine levels, where 64 alone would
    // give seven.
    EXPECT_EQ(Texture(256, 64, TextureFormat::RGBA32, true).mipmapCount(), 9);
    EXPECT_EQ(Texture(256, 64, TextureFormat::RGBA32, false).mipmapCount(), 1);
    LogCapture log;
    // One bad side discards both: the valid height of 10 also becomes 1, and a single error is
    // logged.
    Texture bad(0, 10);
    EXPECT_EQ(bad.width(), 1);
    EXPECT_EQ(bad.height(), 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
}

TEST(Texture, BilinearSampleBlendsNeighbours) {
    Texture t(2, 1, TextureFormat::RGBA32, false);
    // Matters for the sample at u = 0: with a repeating texture, the white texel at the far end
    // could blend into the black edge.
    t.SetWrapMode(WrapMode::Clamp);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST(Material, NamedPropertiesAndCopies) {
    auto m = Material::Create(ShaderKind::Lit, Color::Red());
    m->SetColor("_EmissionColor", Color::Green());
    EXPECT_EQ(m->GetColor("_Color"), Color::Red());
    EXPECT_EQ(m->emissionColor(), Color::Green());
    LogCapture log;
    // A colour name the material doesn't know is reported with one warning and is not fatal.
    m->SetColor("_Glow", Color::Blue());
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
    // Texture slots: offset and scale per name; missing names read as none.
    m->SetTextureOffset(kMainTex, {0.25f, 0.5f});
    EXPECT_EQ(m->mainTextureOffset(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(m->GetTextureScale(kEmissionMap), Vec2(1, 1));
    EXPECT_EQ(m->GetTexture(kEmissionMap), nullptr);
    // A clone is a separate material that starts equal.
    auto copy = m->Clone();
    EXPECT_NE(copy->id(), m->id());
    // Changing the copy must not reach the original, which stays red, while the texture offset set
    // before cloning is carried over.
    copy->SetColor(Color::Blue());
    EXPECT_EQ(m->color(), Color::Red());
    EXPECT_EQ(copy->mainTextureOffset(), Vec2(0.25f, 0.5f));
    EXPECT_TRUE(Material::Create(ShaderKind::Sprite)->isTransparent());
    EXPECT_FALSE(Material::Create(ShaderKind::Gem)->isTransparent());
}

}  // namespace
}  // namespace plat


namespace plat {
namespace {

TEST(TextureImage, ImageRowsRunFromTheTopAndPngRoundTrips) {
    Texture t(3, 2, TextureFormat::RGBA32, false);
    t.SetPixel32(0, 0, {255, 0, 0, 255});   // lower-left
    t.SetPixel32(2, 1, {0, 0, 255, 100});   // upper-right
    const Image image = TextureToImage(t);
    // The byte offsets below assume four channels, so the test stops here if there are fewer.
    ASSERT_EQ(image.channels, 4);
    // The image's first row is the texture's top row.
    EXPECT_EQ(image.pixels[2 * 4 + 2], 255);  // (2, top) blue
    EXPECT_EQ(image.pixels[2 * 4 + 3], 100);
    // Offsets are (row * width + column) * channels + channel, here (1 * 3 + 0) * 4 + 0 = 12.
    // Texture row 0 has become image row 1.
    EXPECT_EQ(image.pixels[(1 * 3 + 0) * 4 + 0], 255);  // (0, bottom) red

    auto png = EncodeTextureToPng(t);
    ASSERT_TRUE(png);
    // Starts null, so the loader has to make the texture itself.
    TexturePtr loaded;
    ASSERT_TRUE(LoadPngIntoTexture(*png, loaded));
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->format(), TextureFormat::RGBA32);
    // Equal pixels show that loading undoes the row flip made by encoding, and that the blue texel
    // keeps its alpha of 100.
    EXPECT_EQ(loaded->GetPixels32(), t.GetPixels32());

    // RGB textures give RGB images; damaged data leaves the texture alone.
    EXPECT_EQ(TextureToImage(Texture(2, 2, TextureFormat::RGB24)).channels, 3);
    LogCapture log;
    // Shorter than the eight-byte PNG signature, so it can't pass as a picture.
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(LoadPngIntoTexture(junk, loaded));
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_GE(log.CountAtLevel(LogLevel::Error), 1);
}

// Pictures over the texture limit once became a 1x1 texture that every row was then copied
// into; they are refused whole now, and the limit is the decoder's.
TEST(TextureImage, PicturesOverTheLimitAreRefusedWithoutTouchingAnyTexture) {
    // Too wide, too high, and far too wide. The other side stays tiny, which keeps the buffers
    // small and shows that a single side over the limit is enough.
    const struct {
        int width, height;
    } sizes[] = {{kMaxImageSide + 8, 1}, {1, kMaxImageSide + 808}, {2 * kMaxImageSide, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The buffer matches the stated size exactly, so a refusal can't be blamed on missing
        // pixel data.
        Image image{size.width, size.height, 3,
                    std::vector<std::uint8_t>(std::size_t(size.width) * size.height * 3, 7)};
        // Made anew for each size, so the count of one below belongs to this picture alone.
        LogCapture log;
        EXPECT_EQ(TextureFromImage(image), nullptr);
        EXPECT_EQ(log.CountContaining("outside the picture limit"), 1);
    }
    // The largest side allowed still makes its texture.
    Image edge{kMaxImageSide, 1, 4, std::vector<std::uint8_t>(std::size_t(kMaxImageSide) * 4, 9)};
    TexturePtr texture = TextureFromImage(edge);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), kMaxImageSide);
    // Reads beyond the edge clamp, so a narrower texture would also give 9 here; the width check
    // before it rules that out.
    EXPECT_EQ(texture->GetPixel32(kMaxImageSide - 1, 0).a, 9);
    // With a larger decoder limit, a PNG could decode and then be refused as a texture.
    EXPECT_EQ(kMaxPngSide, kMaxImageSide) << "one limit for decoding and textures";
}

}  // namespace
}  // namespace plat
