// Anchors, pivot, size and anchored position give the rectangles and world corners they should,
// at several screen sizes and scale factors.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

using test::ExpectNear;

// Checks the arithmetic that turns anchors, pivot, size delta and anchored position into
// rectangles, in three spaces: canvas units, the parent's space and screen pixels. The scale
// factor is tested first as a plain function, since the pixel values expected later are canvas
// units multiplied by it. The other tests set properties on elements under the fixture's canvas
// and read the corners back. None of them runs a frame: GetWorldCorners lays out its own chain
// when called, so a setter's effect shows at once.
TEST(CanvasScale, FollowsTheScreenFromThePortraitReference) {
    struct Case {
        Vec2 screen;
        // Weights the width ratio against the height ratio: 0 uses width alone, 1 height alone. At
        // 0.5 the result is their geometric mean, so the landscape case gives sqrt(1.778 * 0.5625)
        // = 1.
        float match;
        float expected;
    } cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{2160, 3840}, 0.0f, 2.0f},
        {{1080, 2340}, 0.0f, 1.0f},                        // tall phone, match width
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},           // match height
        {{1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920.0f)},  // between, in log space
        {{1920, 1080}, 0.5f, std::sqrt((1920.0f / 1080.0f) * (1080.0f / 1920.0f))},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // A screen with no width has no usable ratio; the factor must then be exactly 1, not 0.
    EXPECT_EQ(CanvasScaleFactor({0, 100}, {1080, 1920}, 0.5f), 1.0f);
}

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, RootCanvasCoversTheScreen) {
    ui().SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform().size(), Vec2(1080, 1920));  // units stay the reference
    auto c = canvas->rectTransform().GetWorldCorners();
    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    // The other tests index them in this order.
    ExpectNear(c[0], {0, 0});
    ExpectNear(c[1], {0, 960});
    ExpectNear(c[2], {540, 960});
    ExpectNear(c[3], {540, 0});
}

TEST_F(RectTransformTest, AnchorSetupsGiveTheirWorldCorners) {
    // The tall phone's scale at an even match, about 1.104: a 10 unit offset lands near pixel
    // 11.04.
    const float s2340 = std::sqrt(2340.0f / 1920.0f);
    struct Case {
        const char* name;
        // sizeDelta is added to the span between the anchors. With both anchors together it is the
        // size itself; stretched across 1080 units, -100 leaves 980, from 50 to 1030.
        Vec2 screen, anchorMin, anchorMax, pivot, sizeDelta, position;
        Vec2 lowerLeft, upperRight;  // expected, screen pixels
    } cases[] = {
        {"centred", {1080, 1920}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0},
         {440, 910}, {640, 1010}},
        {"centred, half-size screen", {540, 960}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100},
         {0, 0}, {220, 455}, {320, 505}},
        {"stretched with insets", {1080, 1920}, {0, 0}, {1, 1}, {.5f, .5f}, {-100, -200}, {0, 0},
         {50, 100}, {1030, 1820}},
        {"upper-right corner", {1080, 1920}, {1, 1}, {1, 1}, {1, 1}, {300, 150}, {-20, -40},
         {760, 1730}, {1060, 1880}},
        {"lower-left on a tall phone", {1080, 2340}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 20},
         {10 * s2340, 20 * s2340}, {110 * s2340, 120 * s2340}},
        {"horizontal band, bottom pivot", {1080, 1920}, {0, .5f}, {1, .5f}, {.5f, 0}, {-40, 80},
         {0, 100}, {20, 1060}, {1060, 1140}},
        {"stretched on landscape", {1920, 1080}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
         {1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().SetScreenSize(c.screen);
        RectTransform* r = CreateElement(root(), c.name, c.sizeDelta, c.position, c.anchorMin,
                                         c.anchorMax);
        // The anchored position places the pivot, so both must be set before the corners are read.
        // Pivot (1, 1) at (-20, -40) from the corner (1080, 1920) puts the rectangle's upper right
        // at (1060, 1880).
        r->SetPivot(c.pivot);
        r->SetAnchoredPosition(c.position);
        auto w = r->GetWorldCorners();
        ExpectNear(w[0], c.lowerLeft);
        ExpectNear(w[1], {c.lowerLeft.x, c.upperRight.y});
        ExpectNear(w[2], c.upperRight);
        ExpectNear(w[3], {c.upperRight.x, c.lowerLeft.y});
        // Reads back in canvas units, so the value stays as set whatever the screen's scale.
        EXPECT_NEAR(r->anchoredPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(r->anchoredPosition().y, c.position.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, ChildAnchorsFollowTheParentAndScreenChanges) {
    RectTransform* panel = CreateElement(root(), "Panel", {300, 150}, {-20, -40}, {1, 1}, {1, 1});
    panel->SetPivot({1, 1});
    panel->SetAnchoredPosition({-20, -40});
    RectTransform* left = CreateElement(panel->gameObject(), "LeftHalf", {0, 0}, {0, 0}, {0, 0},
                                        {0.5f, 1});
    auto c = left->GetWorldCorners();
    ExpectNear(c[0], {760, 1730});
    ExpectNear(c[2], {910, 1880});
    EXPECT_EQ(left->rect().size(), Vec2(150, 150));

    // The parent grows: the child's rectangle grows with it, at once.
    panel->SetSizeDelta({400, 150});
    // The panel's pivot is its upper-right corner, so the extra 100 units go left: it spans 660 to
    // 1060 and its left half ends at 860.
    c = left->GetWorldCorners();
    ExpectNear(c[0], {660, 1730});
    ExpectNear(c[2], {860, 1880});

    // A smaller screen: everything scales about the screen's origin.
    ui().SetScreenSize({540, 960});
    c = left->GetWorldCorners();
    ExpectNear(c[0], {330, 865});
    ExpectNear(c[2], {430, 940});
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheCorners) {
    RectTransform* r = CreateElement(root(), "Turned", {200, 100});
    r->transform().SetLocalEulerAngles({0, 0, 90});
    auto c = r->GetWorldCorners();
    // Lower-left (-100, -50) turned a quarter counter-clockwise is (50, -100).
    ExpectNear(c[0], {540 + 50, 960 - 100});
    ExpectNear(c[2], {540 - 50, 960 + 100});
    // Undone first, so that the scale is checked alone. Half extents of 100 and 50 become 200 and
    // 25 about the centre (540, 960).
    r->transform().SetLocalEulerAngles({0, 0, 0});
    r->transform().SetLocalScale({2, 0.5f, 1});
    c = r->GetWorldCorners();
    ExpectNear(c[0], {340, 935});
    ExpectNear(c[2], {740, 985});
    // The rectangle itself and its place in the parent ignore rotation and scale.
    EXPECT_EQ(r->rect(), (UiRect{-100, -50, 200, 100}));
    EXPECT_EQ(r->RectInParent(), (UiRect{-100, -50, 200, 100}));
}

TEST_F(RectTransformTest, SizeAndRectInParentWithStretchedAnchors) {
    RectTransform* r = CreateElement(root(), "Band", {0, 0}, {0, 0}, {0, 0.25f}, {1, 0.75f});
    EXPECT_EQ(r->size(), Vec2(1080, 960));
    r->SetSize({1000, 900});
    // SetSize keeps the anchors and solves for the delta: 1000 - 1080 = -80 and 900 - 960 = -60.
    EXPECT_EQ(r->sizeDelta(), Vec2(-80, -60));
    EXPECT_EQ(r->size(), Vec2(1000, 900));
    r->SetAnchoredPosition({10, 0});
    // Measured from the parent's centre: the pivot is at x = 10, and half the width to its left is
    // -490.
    EXPECT_EQ(r->RectInParent(), (UiRect{-490, -450, 1000, 900}));
    r->StretchToParent(10, 20, 30, 40);
    // The insets are given as left, bottom, right, top.
    auto c = r->GetWorldCorners();
    ExpectNear(c[0], {10, 20});  // the whole parent now, less the insets
    ExpectNear(c[2], {1080 - 30, 1920 - 40});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* r = CreateElement(root(), "Moved", {100, 100}, {30, 40}, {0, 0}, {0, 0});
    Vec3 p = r->transform().localPosition();
    r->transform().SetLocalPosition(p + Vec3(5, -7, 0));  // as a tween of the transform does
    // Local position and anchored position have different origins, but a move shifts both equally:
    // 30 + 5 = 35 and 40 - 7 = 33.
    EXPECT_NEAR(r->anchoredPosition().x, 35, 1e-4f);
    EXPECT_NEAR(r->anchoredPosition().y, 33, 1e-4f);
    // A parent re-layout keeps the moved place.
    canvas->rectTransform().Apply();
    EXPECT_NEAR(r->anchoredPosition().x, 35, 1e-4f);
    // With the pivot in the middle, the corner lies half the size below and left of (35, 33),
    // which is off the screen.
    ExpectNear(r->GetWorldCorners()[0], {35 - 50, 33 - 50});
}

}  // namespace
}  // namespace plat
