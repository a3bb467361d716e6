// Filled, sliced and aspect-kept image geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image_geometry.h"
#include "platform/ui/sprite.h"

namespace plat {
namespace {

const UiRect kRect{-100, -50, 200, 100};
const UiRect kUv{0, 0, 1, 1};

struct Bounds {
    Vec2 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const UiMesh& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

TEST(ImageGeometry, StraightFillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 min, max;
    } cases[] = {
        {FillMethod::Horizontal, int(FillOrigin::Left), 0.5f, {-100, -50}, {0, 50}},
        {FillMethod::Horizontal, int(FillOrigin::Right), 0.25f, {50, -50}, {100, 50}},
        {FillMethod::Vertical, int(FillOrigin::Bottom), 0.3f, {-100, -50}, {100, -20}},
        {FillMethod::Vertical, int(FillOrigin::Top), 1.0f, {-100, -50}, {100, 50}},
        {FillMethod::Horizontal, int(FillOrigin::Left), 1.7f, {-100, -50}, {100, 50}},  // clamped
    };
    for (const Case& c : cases) {
        UiMesh m;
        BuildFilledImage(m, kRect, kUv, Color::White(), c.method, c.origin, c.amount, true);
        Bounds b = BoundsOf(m);
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
        // Texture coordinates cut the same share: the image is cropped, not squeezed.
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y - kRect.y) / kRect.height, 1e-4f);
        }
    }
    UiMesh empty;
    BuildFilledImage(empty, kRect, kUv, Color::White(), FillMethod::Horizontal, 0, 0.0f, true);
    EXPECT_TRUE(empty.vertices.empty());
}

TEST(ImageGeometry, RadialFillAreaAndDirection) {
    const float full = kRect.width * kRect.height;
    for (float amount : {0.05f, 0.125f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        UiMesh m;
        BuildFilledImage(m, kRect, kUv, Color::White(), FillMethod::Radial360,
                         int(RadialOrigin::Bottom), amount, true);
        // In the rectangle's normalised square equal angles sweep equal areas only per octant;
        // at octant boundaries (k/8) the area is exactly that share.
        if (std::fmod(amount * 8, 1.0f) == 0) {
            EXPECT_NEAR(m.Area(), full * amount, 1e-2f);
        }
        Bounds b = BoundsOf(m);
        EXPECT_GE(b.min.x, kRect.xMin() - 1e-3f);
        EXPECT_LE(b.max.x, kRect.xMax() + 1e-3f);
        EXPECT_GE(b.min.y, kRect.yMin() - 1e-3f);
        EXPECT_LE(b.max.y, kRect.yMax() + 1e-3f);
    }
    // Clockwise from the bottom (y up on the screen) a quarter fills the lower-left quarter.
    UiMesh q;
    BuildFilledImage(q, kRect, kUv, Color::White(), FillMethod::Radial360,
                     int(RadialOrigin::Bottom), 0.25f, true);
    Bounds b = BoundsOf(q);
    EXPECT_NEAR(b.max.x, 0, 1e-3f);
    EXPECT_NEAR(b.max.y, 0, 1e-3f);
    EXPECT_NEAR(q.Area(), full / 4, 1e-2f);
    // Counter-clockwise, the lower-right one.
    UiMesh ccw;
    BuildFilledImage(ccw, kRect, kUv, Color::White(), FillMethod::Radial360,
                     int(RadialOrigin::Bottom), 0.25f, false);
    b = BoundsOf(ccw);
    EXPECT_NEAR(b.min.x, 0, 1e-3f);
    EXPECT_NEAR(b.max.y, 0, 1e-3f);
    // From the top, half clockwise is the right half.
    UiMesh half;
    BuildFilledImage(half, kRect, kUv, Color::White(), FillMethod::Radial360,
                     int(RadialOrigin::Top), 0.5f, true);
    b = BoundsOf(half);
    EXPECT_NEAR(b.min.x, 0, 1e-3f);
    EXPECT_NEAR(half.Area(), full / 2, 1e-2f);
}

TEST(ImageGeometry, SlicedCornersKeepTheirSize) {
    UiMesh m;
    Vec4 border(20, 10, 30, 40), uvBorder(0.2f, 0.1f, 0.3f, 0.4f);
    BuildSlicedImage(m, kRect, kUv, border, uvBorder, Color::White());
    EXPECT_EQ(m.vertices.size(), 9u * 4u);
    EXPECT_NEAR(m.Area(), kRect.width * kRect.height, 1e-2f);
    // The lower-left patch is exactly the border's size with the border's texture share.
    const UiMeshVertex& ll = m.vertices[0];
    const UiMeshVertex& ur = m.vertices[2];
    EXPECT_EQ(ll.position, Vec2(-100, -50));
    EXPECT_EQ(ur.position, Vec2(-80, -40));
    EXPECT_NEAR(ur.uv.x, 0.2f, 1e-6f);
    EXPECT_NEAR(ur.uv.y, 0.1f, 1e-6f);

    // Too small for its borders: they shrink in proportion and nothing turns inside out.
    UiMesh small;
    BuildSlicedImage(small, {0, 0, 25, 100}, kUv, border, uvBorder, Color::White());
    Bounds b = BoundsOf(small);
    EXPECT_NEAR(b.max.x, 25, 1e-4f);
    EXPECT_NEAR(small.Area(), 25 * 100, 1e-2f);
}

// A rounded bar filled part way keeps its round ends: the filled part is the sliced image of
// that part (corners whole, not a cropped or squeezed picture), never shorter than its borders.
TEST(ImageGeometry, StraightFillsOfSlicedSpritesKeepTheirEnds) {
    const Vec4 border(30, 20, 30, 20), uvBorder(0.3f, 0.2f, 0.3f, 0.2f);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        UiRect part;  // empty: nothing drawn
    } cases[] = {
        {FillMethod::Horizontal, int(FillOrigin::Left), 0.5f, {-100, -50, 100, 100}},
        {FillMethod::Horizontal, int(FillOrigin::Right), 0.75f, {-50, -50, 150, 100}},
        {FillMethod::Horizontal, int(FillOrigin::Left), 0.05f, {-100, -50, 60, 100}},  // a dot of both ends
        {FillMethod::Vertical, int(FillOrigin::Bottom), 0.6f, {-100, -50, 200, 60}},
        {FillMethod::Vertical, int(FillOrigin::Top), 0.1f, {-100, 10, 200, 40}},
        {FillMethod::Horizontal, int(FillOrigin::Left), 1.4f, kRect},
        {FillMethod::Horizontal, int(FillOrigin::Left), 0.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << "/" << c.origin << " at " << c.amount);
        UiMesh filled, sliced;
        BuildFilledSlicedImage(filled, kRect, kUv, border, uvBorder, Color::White(), c.method, c.origin, c.amount);
        if (c.part.width > 0) BuildSlicedImage(sliced, c.part, kUv, border, uvBorder, Color::White());
        ASSERT_EQ(filled.vertices.size(), sliced.vertices.size());
        for (size_t i = 0; i < filled.vertices.size(); ++i) {
            EXPECT_NEAR(glm::distance(filled.vertices[i].position, sliced.vertices[i].position), 0.0f, 1e-3f) << i;
            EXPECT_NEAR(glm::distance(filled.vertices[i].uv, sliced.vertices[i].uv), 0.0f, 1e-5f) << i;
        }
    }
}

TEST(ImageGeometry, PreserveAspectFitsInsideByThePivot) {
    EXPECT_EQ(AspectFitRect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}), (UiRect{50, 0, 100, 100}));
    EXPECT_EQ(AspectFitRect({0, 0, 200, 100}, {50, 50}, {0, 0}), (UiRect{0, 0, 100, 100}));
    EXPECT_EQ(AspectFitRect({0, 0, 100, 200}, {40, 20}, {0.5f, 1}), (UiRect{0, 150, 100, 50}));
    EXPECT_EQ(AspectFitRect({0, 0, 100, 200}, {0, 20}, {0.5f, 0.5f}), (UiRect{0, 0, 100, 200}));
}

TEST(RoundedSprite, IsOpaqueInsideClearAtTheCornersAndSliced) {
    SpritePtr s = RoundedRectSprite(16, 1.5f);
    ASSERT_TRUE(s && s->texture);
    const Texture& t = *s->texture;
    EXPECT_EQ(t.width(), t.height());
    EXPECT_GT(SpriteBorder(*s).x, 16.0f);
    EXPECT_FLOAT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 1.0f);
    EXPECT_FLOAT_EQ(t.GetPixel(0, 0).a, 0.0f);                      // outside the round corner
    EXPECT_FLOAT_EQ(t.GetPixel(t.width() / 2, 5).a, 1.0f);          // the straight edge is solid
    float edge = t.GetPixel(t.width() / 2, 3).a;                    // and its rim is soft
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    EXPECT_EQ(RoundedRectSprite(16, 1.5f), s);  // cached
}

}  // namespace
}  // namespace plat
