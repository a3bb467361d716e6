#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "art/textures/surfaces.h"
#include "art/textures/textures.h"

namespace art {
namespace {

struct Made {
    std::string what;
    std::function<plat::TexturePtr(int size, std::uint64_t seed)> make;
    bool tiles;
};

std::vector<Made> AllTextures() {
    std::vector<Made> all;
    for (int i = 0; i < kWallpaperPatternCount; ++i) {
        const auto p = static_cast<WallpaperPattern>(i);
        all.push_back({"wallpaper_" + std::string(WallpaperPatternName(p)),
                       [p, i](int s, std::uint64_t seed) { return MakeWallpaper(p, PastelPalette(i), s, seed); }, true});
    }
    for (int i = 0; i < kFloorPatternCount; ++i) {
        const auto p = static_cast<FloorPattern>(i);
        all.push_back({"floor_" + std::string(FloorPatternName(p)),
                       [p, i](int s, std::uint64_t seed) { return MakeFloor(p, PastelPalette(i), s, seed); }, true});
    }
    all.push_back({"wood_grain", [](int s, std::uint64_t seed) { return MakeWoodGrain(s, seed); }, true});
    all.push_back({"dust", [](int s, std::uint64_t seed) { return MakeDustTexture(s, seed); }, true});
    all.push_back({"rough_stone", [](int s, std::uint64_t seed) { return MakeRoughStoneSkin(s, seed); }, true});
    all.push_back({"fresh_cut", [](int s, std::uint64_t seed) { return MakeFreshCutSkin(s, seed); }, true});
    all.push_back({"stone_glitter", [](int s, std::uint64_t seed) { return MakeStoneGlitter(s, seed); }, true});
    all.push_back({"leather_mat", [](int s, std::uint64_t seed) { return MakeLeatherMat(s, seed); }, false});
    all.push_back({"sparkle", [](int s, std::uint64_t) { return MakeSparkleSprite(s); }, false});
    all.push_back({"soft_particle", [](int s, std::uint64_t) { return MakeSoftParticle(s); }, false});
    return all;
}

glm::vec4 At(const plat::Texture& t, int x, int y) {
    const plat::Color c = t.GetPixel(x, y);
    return {c.r, c.g, c.b, c.a};
}

float Diff(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = glm::abs(a - b);
    return d.r + d.g + d.b + d.a;
}

TEST(Textures, HaveTheirSizeFormatNameAndWrap) {
    for (const Made& m : AllTextures()) {
        for (int size : {64, 256}) {
            const plat::TexturePtr t = m.make(size, 1);
            ASSERT_TRUE(t) << m.what;
            EXPECT_EQ(t->width(), size) << m.what;
            EXPECT_EQ(t->height(), size) << m.what;
            EXPECT_EQ(t->format(), plat::TextureFormat::RGBA32) << m.what;
            EXPECT_EQ(t->name(), m.what);
            EXPECT_EQ(t->wrapMode(), m.tiles ? plat::WrapMode::Repeat : plat::WrapMode::Clamp) << m.what;
            EXPECT_GT(t->appliedVersion(), 0u) << m.what << ": pixels reach the GPU copy";
        }
    }
    // Sizes are kept in a sane range.
    EXPECT_EQ(MakeSoftParticle(2)->width(), 16);
    EXPECT_EQ(MakeDustTexture(100000)->width(), 2048);
}

TEST(Textures, AreNotFlatColour) {
    for (const Made& m : AllTextures()) {
        const plat::TexturePtr t = m.make(128, 1);
        std::set<std::uint32_t> colours;
        double sum = 0, sumSq = 0;
        for (const plat::Color32& c : t->GetPixels32()) {
            colours.insert(c.r | (c.g << 8) | (c.b << 16) | (static_cast<std::uint32_t>(c.a) << 24));
            const double l = (c.r + c.g + c.b + c.a) / 1020.0;
            sum += l;
            sumSq += l * l;
        }
        const double n = 128.0 * 128.0, mean = sum / n;
        EXPECT_GT(colours.size(), 20u) << m.what;
        EXPECT_GT(std::sqrt(std::max(0.0, sumSq / n - mean * mean)), 0.01) << m.what;
    }
}

TEST(Textures, TilingOnesHaveNoSeam) {
    // Across the wrap the texture changes no more than between neighbouring texels inside.
    for (const Made& m : AllTextures()) {
        if (!m.tiles) continue;
        const plat::TexturePtr t = m.make(128, 3);
        const int n = t->width();
        double seamX = 0, seamY = 0, inside = 0;
        for (int i = 0; i < n; ++i) {
            seamX += Diff(At(*t, 0, i), At(*t, n - 1, i));
            seamY += Diff(At(*t, i, 0), At(*t, i, n - 1));
            for (int k = 1; k < n; k += 7) inside += (Diff(At(*t, k, i), At(*t, k - 1, i)) + Diff(At(*t, i, k), At(*t, i, k - 1))) * 0.5;
        }
        const double perTexel = inside / (n * ((n - 1) / 7 + 1));
        EXPECT_LT(seamX / n, perTexel * 2.5 + 0.01) << m.what;
        EXPECT_LT(seamY / n, perTexel * 2.5 + 0.01) << m.what;
    }
}

TEST(Textures, SeedsRepeatAndDiffer) {
    for (const Made& m : AllTextures()) {
        const auto a = m.make(64, 9)->GetPixels32();
        EXPECT_EQ(a, m.make(64, 9)->GetPixels32()) << m.what;
    }
    EXPECT_NE(MakeDustTexture(64, 1)->GetPixels32(), MakeDustTexture(64, 2)->GetPixels32());
    EXPECT_NE(MakeWoodGrain(64, 1)->GetPixels32(), MakeWoodGrain(64, 2)->GetPixels32());
    EXPECT_NE(MakeFloor(FloorPattern::HexTiles, PastelPalette(0), 64, 1)->GetPixels32(),
              MakeFloor(FloorPattern::HexTiles, PastelPalette(0), 64, 2)->GetPixels32());
}

TEST(Textures, WallpapersAreLightPastels) {
    for (int i = 0; i < kWallpaperPatternCount; ++i) {
        for (int p = 0; p < kPastelPaletteCount; ++p) {
            const auto px = MakeWallpaper(static_cast<WallpaperPattern>(i), PastelPalette(p), 64)->GetPixels32();
            double sum = 0;
            for (const auto& c : px) sum += (c.r + c.g + c.b) / 765.0;
            EXPECT_GT(sum / static_cast<double>(px.size()), 0.72) << i << " " << p;
        }
    }
    EXPECT_EQ(PastelPalette(kPastelPaletteCount + 1).base, PastelPalette(1).base);
    EXPECT_EQ(PastelPalette(-1).base, PastelPalette(kPastelPaletteCount - 1).base);
}

TEST(DustTexture, NoTexelStartsPolished) {
    // The polishing brush paints (1, 1, 1, 0); counters with threshold 0 must see every dust
    // texel as different, so the cleaned share starts at 0.
    const auto px = MakeDustTexture(256, 4)->GetPixels32();
    for (const plat::Color32& c : px) {
        ASSERT_GE(c.a, 150);
        ASSERT_FALSE(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 0);
    }
}

TEST(Sprites, BrightInTheMiddleClearAtTheEdgesAndSymmetric) {
    for (const plat::TexturePtr& t : {MakeSparkleSprite(64), MakeSoftParticle(64)}) {
        const int n = t->width();
        EXPECT_GT(t->GetPixel(n / 2, n / 2).a, 0.9f) << t->name();
        for (int k : {0, n - 1}) {
            EXPECT_LT(t->GetPixel(k, k).a, 0.01f) << t->name();
            EXPECT_LT(t->GetPixel(k, n - 1 - k).a, 0.01f) << t->name();
            EXPECT_LT(t->GetPixel(k, n / 2).a, 0.05f) << t->name();
        }
        for (int y = 0; y < n; y += 5)
            for (int x = 0; x < n; x += 5) {
                EXPECT_NEAR(t->GetPixel(x, y).a, t->GetPixel(n - 1 - x, y).a, 0.01f) << t->name();
                EXPECT_NEAR(t->GetPixel(x, y).a, t->GetPixel(y, x).a, 0.01f) << t->name();
            }
    }
    // The sparkle is a star, not a disc: its rays reach farther along the axes than diagonally.
    const plat::TexturePtr s = MakeSparkleSprite(64);
    EXPECT_GT(s->GetPixel(32 + 20, 32).a, s->GetPixel(32 + 14, 32 + 14).a * 2.0f);
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// The stone skins multiply the stone's colour: a dark texel would turn the chosen colour muddy,
// and the fresh cut must read brighter than the rough skin around it.
TEST(StoneSkins, StayLightAndTheCutIsTheBrighter) {
    const plat::TexturePtr rough = MakeRoughStoneSkin(128, 5), cut = MakeFreshCutSkin(128, 3);
    auto mean = [](const plat::Texture& t, float& lowest) {
        float sum = 0;
        lowest = 1;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const plat::Color c = t.GetPixel(x, y);
                const float k = (c.r + c.g + c.b) / 3;
                sum += k;
                lowest = std::min(lowest, k);
                EXPECT_FLOAT_EQ(c.a, 1.0f);
            }
        return sum / float(t.width() * t.height());
    };
    float roughLow = 0, cutLow = 0;
    const float roughMean = mean(*rough, roughLow), cutMean = mean(*cut, cutLow);
    EXPECT_GE(roughLow, 0.44f);
    EXPECT_GT(roughMean, 0.65f);
    EXPECT_GE(cutLow, 0.69f);
    EXPECT_GT(cutMean, roughMean + 0.08f);
}

// The mat's seam runs round it inside the border: thread-coloured texels near every edge, none
// in the middle where the stone stands.
TEST(LeatherMat, StitchedRoundTheEdgeAndPlainInTheMiddle) {
    const plat::Color thread = plat::Color::FromBytes(236, 214, 178);
    const plat::TexturePtr mat = MakeLeatherMat(256, 9, plat::Color::FromBytes(70, 82, 98), thread);
    auto threadLike = [&](int x, int y) {
        const plat::Color c = mat->GetPixel(x, y);
        return c.r > 0.7f && c.g > 0.6f;
    };
    const int n = mat->width();
    const int seam = int(0.055f * float(n));
    int left = 0, right = 0, bottom = 0, top = 0, middle = 0;
    for (int i = 0; i < n; ++i) {
        for (int d = -2; d <= 2; ++d) {
            left += threadLike(seam + d, i);
            right += threadLike(n - 1 - seam + d, i);
            bottom += threadLike(i, seam + d);
            top += threadLike(i, n - 1 - seam + d);
        }
    }
    for (int y = n / 4; y < 3 * n / 4; ++y)
        for (int x = n / 4; x < 3 * n / 4; ++x) middle += threadLike(x, y);
    EXPECT_GT(left, n / 3);
    EXPECT_GT(right, n / 3);
    EXPECT_GT(bottom, n / 3);
    EXPECT_GT(top, n / 3);
    EXPECT_EQ(middle, 0);
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// The stone skins and the dust are seen magnified on a stone that fills half the screen: a
// speck painted as a hard-edged texel square shows there as a blocky, pixelated fleck. Every
// change from one texel to the next stays small, at the sizes the game makes them; and they are
// sampled smoothly (mipmaps, trilinear), never with the nearest texel. (The hard-edged specks
// these had before stepped by 0.24 to 0.28 from one texel to the next.)
TEST(StoneSkins, AreSoftFromTexelToTexelAndSampledSmoothly) {
    struct Case {
        const char* what;
        plat::TexturePtr texture;
    };
    const Case cases[] = {{"rough stone", MakeRoughStoneSkin(512, 5)},
                          {"dust", MakeDustTexture(512, 7)}};
    for (const Case& c : cases) {
        const plat::Texture& t = *c.texture;
        auto luma = [&t](int x, int y) {
            const plat::Color p = t.GetPixel(x, y);
            return (p.r + p.g + p.b) / 3.0f;
        };
        float steepest = 0;
        for (int y = 0; y + 1 < t.height(); ++y)
            for (int x = 0; x + 1 < t.width(); ++x)
                steepest = std::max({steepest, std::fabs(luma(x + 1, y) - luma(x, y)),
                                     std::fabs(luma(x, y + 1) - luma(x, y))});
        EXPECT_LT(steepest, 0.12f) << c.what;
        EXPECT_TRUE(t.mipmaps()) << c.what;
        EXPECT_EQ(t.filterMode(), plat::FilterMode::Trilinear) << c.what;
    }
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// The glitter is added to a raw stone's light: a few small glints on black. A haze over much of
// the texture would wash the stone's colour out; none at all would leave it matte.
TEST(StoneGlitter, AFewBrightGlintsOnBlack) {
    const plat::TexturePtr t = MakeStoneGlitter(512, 8);
    int lit = 0, bright = 0;
    for (const plat::Color32& c : t->GetPixels32()) {
        if (c.r > 20) ++lit;
        if (c.r > 200) ++bright;
    }
    const double n = 512.0 * 512.0;
    EXPECT_GT(bright, 20);
    EXPECT_LT(lit / n, 0.03);
}

}  // namespace
}  // namespace art
