// Painting: stamps reach their colour, only changed rectangles are reported, and the counter
// kept by span deltas always equals a full recount over the uv mask.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/texel_counter.h"

namespace plat {
namespace {

constexpr Texel kReference{255, 255, 255, 0};
constexpr Texel kDirty{90, 60, 40, 255};

// A triangle covering the lower-left half of uv space.
Mesh LowerLeftTriangle() {
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.uv = {{0, 0}, {0, 1}, {1, 0}};
    m.subMeshes.push_back({0, 1, 2});
    return m;
}

TEST(PaintCounter, FullyDifferentCoverGivesOneAndHalfPaintedGivesHalf) {
    PaintCanvas canvas(TextureData(64, 64, kDirty));
    const Mesh quad = MakeQuad({1, 1});
    TexelCounter counter(BuildUvCoverageMask(quad, 0, 64, 64), kReference, 0.0f);
    counter.Recount(canvas.texture());
    canvas.AddListener(&counter);
    EXPECT_EQ(counter.total(), 64 * 64);
    EXPECT_FLOAT_EQ(counter.Ratio(), 1.0f);
    canvas.FillRect({0, 0, 32, 64}, kReference);
    EXPECT_FLOAT_EQ(counter.Ratio(), 0.5f);
    canvas.FillRect({32, 0, 32, 64}, kReference);
    EXPECT_FLOAT_EQ(counter.Ratio(), 0.0f);
    canvas.RemoveListener(&counter);
}

TEST(PaintCounter, TexelsOutsideTheMaskNeverCount) {
    const int n = 32;
    PaintCanvas canvas(TextureData(n, n, kDirty));
    TexelCounter counter(BuildUvCoverageMask(LowerLeftTriangle(), 0, n, n), kReference, 0.0f);
    counter.Recount(canvas.texture());
    canvas.AddListener(&counter);
    int expected = 0;  // texel centres with u + v <= 1
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) expected += (x + 0.5f) / n + (y + 0.5f) / n <= 1.0f;
    EXPECT_EQ(counter.total(), expected);
    EXPECT_FLOAT_EQ(counter.Ratio(), 1.0f);
    // Painting the upper-right corner (outside the triangle) changes nothing counted.
    BrushStamp s;
    s.uv = {0.95f, 0.95f};
    s.radius = 3.0f;
    s.color = kReference;
    EXPECT_FALSE(canvas.Stamp(s).empty());
    EXPECT_FLOAT_EQ(counter.Ratio(), 1.0f);
    // Painting inside it does.
    s.uv = {0.2f, 0.2f};
    canvas.Stamp(s);
    EXPECT_LT(counter.Ratio(), 1.0f);
    canvas.RemoveListener(&counter);

    // Nothing covered counts as 0 rather than dividing by zero.
    TexelCounter none(BuildUvCoverageMask(Mesh{}, 0, n, n), kReference, 0.0f);
    none.Recount(canvas.texture());
    EXPECT_EQ(none.total(), 0);
    EXPECT_EQ(none.Ratio(), 0.0f);
}

TEST(PaintCounter, IncrementalCountEqualsAFullRecountAfterRandomStrokes) {
    const int w = 128, h = 96;
    PaintCanvas canvas(TextureData(w, h, kDirty));
    const Mesh sphere = MakeSphere(1.0f, 12, 8);
    TexelCounter exact(BuildUvCoverageMask(sphere, 0, w, h), kReference, 0.0f);
    TexelCounter loose(BuildUvCoverageMask(LowerLeftTriangle(), -1, w, h), kReference, 0.2f);
    TexelCounter everything({}, Texel{90, 60, 40, 255}, 0.0f);
    TexelCounter* counters[] = {&exact, &loose, &everything};
    for (TexelCounter* c : counters) {
        c->Recount(canvas.texture());
        canvas.AddListener(c);
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-0.1f, 1.1f);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 400; ++i) {
        BrushStamp s;
        s.uv = {u(rng), u(rng)};
        s.radius = 1.0f + 12.0f * std::abs(u(rng));
        s.hardness = std::clamp(u(rng), 0.0f, 1.0f);
        s.opacity = std::clamp(u(rng) + 0.2f, 0.05f, 1.0f);
        s.color = i % 3 == 0 ? kReference
                             : Texel{static_cast<std::uint8_t>(byte(rng)),
                                     static_cast<std::uint8_t>(byte(rng)), 255,
                                     static_cast<std::uint8_t>(byte(rng))};
        canvas.Stamp(s);
        if (i % 50 == 49) {
            for (TexelCounter* c : counters) {
                TexelCounter fresh = *c;
                fresh.Recount(canvas.texture());
                ASSERT_EQ(c->differing(), fresh.differing()) << "after stamp " << i;
                ASSERT_EQ(c->total(), fresh.total());
            }
        }
    }
    for (TexelCounter* c : counters) canvas.RemoveListener(c);
    EXPECT_GT(exact.Ratio(), 0.0f);
    EXPECT_LT(exact.Ratio(), 1.0f);
}

TEST(PaintCanvas, SoftStampsReachTheColourAndReportOnlyWhatChanged) {
    PaintCanvas canvas(TextureData(64, 64, kDirty));
    canvas.mutableTexture().TakeDirtyRect();
    BrushStamp s;
    s.uv = {0.5f, 0.5f};
    s.radius = 6.0f;
    s.hardness = 0.0f;
    s.opacity = 0.1f;
    s.color = kReference;
    for (int i = 0; i < 200; ++i) canvas.Stamp(s);
    // The centre converged exactly; texels beyond the radius are untouched.
    EXPECT_EQ(canvas.texture().GetPixel(31, 31), kReference);
    EXPECT_EQ(canvas.texture().GetPixel(31, 40), kDirty);
    const PixelRect dirty = canvas.mutableTexture().TakeDirtyRect();
    EXPECT_GE(dirty.x, 31 - 6);
    EXPECT_LE(dirty.x + dirty.width, 32 + 6);
    EXPECT_GE(dirty.y, 31 - 6);
    EXPECT_LE(dirty.y + dirty.height, 32 + 6);
    // Stamping the same colour again changes nothing and reports nothing.
    s.hardness = 1.0f;
    s.opacity = 1.0f;
    s.radius = 3.0f;
    canvas.Stamp(s);
    canvas.mutableTexture().TakeDirtyRect();
    EXPECT_TRUE(canvas.Stamp(s).empty());
    EXPECT_TRUE(canvas.texture().dirtyRect().empty());
    // Stamps off the texture or at nonsense coordinates paint nothing.
    s.color = kDirty;
    for (glm::vec2 uv : {glm::vec2(5.0f, 0.5f), glm::vec2(-3.0f, -3.0f),
                         glm::vec2(std::nanf(""), 0.5f), glm::vec2(1e30f, 1e30f)}) {
        s.uv = uv;
        EXPECT_TRUE(canvas.Stamp(s).empty());
    }
}

}  // namespace
}  // namespace plat
