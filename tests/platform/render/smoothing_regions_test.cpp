// The screen regions the edge smoothing is kept to: spheres seen through the camera, merged
// rectangles, and which items count.
#include <gtest/gtest.h>

#include "platform/render/smoothing_regions.h"
#include "render_test_support.h"

namespace plat {
namespace {

CameraFrame Camera100() {
    CameraFrame camera;
    camera.position = {0, 0, -10};
    camera.lens.fieldOfView = 60;
    camera.pixelRect = {0, 0, 100, 100};
    return camera;
}

bool Inside(const RectInt& outer, float x, float y) {
    return x >= outer.x && y >= outer.y && x <= outer.x + outer.width && y <= outer.y + outer.height;
}

TEST(SmoothingRegions, SphereRectHoldsItsOutlineOrTheWholeViewOrNothing) {
    const CameraFrame camera = Camera100();
    const Mat4 viewProj = camera.ViewProjection();
    const RectInt whole{0, 0, 100, 100};
    // In sight: the rectangle holds the sphere's centre and the points of its outline, and is
    // much smaller than the view.
    const RectInt r = SphereScreenRect(camera, viewProj, {2, 1, 0}, 0.5f, 2);
    const Vec3 c = camera.WorldToScreenPoint({2, 1, 0});
    for (Vec3 edge : {Vec3(2.5f, 1, 0), Vec3(1.5f, 1, 0), Vec3(2, 1.5f, 0), Vec3(2, 0.5f, 0)}) {
        const Vec3 s = camera.WorldToScreenPoint(edge);
        EXPECT_TRUE(Inside(r, s.x, s.y)) << s.x << "," << s.y;
    }
    EXPECT_TRUE(Inside(r, c.x, c.y));
    EXPECT_LT(r.width * r.height, 30 * 30);
    // Reaching behind the eye: anywhere. Off to the side or behind: nowhere.
    EXPECT_EQ(SphereScreenRect(camera, viewProj, {0, 0, -10}, 1.0f, 2), whole);
    EXPECT_EQ(SphereScreenRect(camera, viewProj, {40, 0, 0}, 1.0f, 2).width, 0);
    EXPECT_EQ(SphereScreenRect(camera, viewProj, {0, 0, -30}, 1.0f, 2).width, 0);
    // Far beyond the view's edge (huge screen coordinates) stays clipped to the view.
    const RectInt big = SphereScreenRect(camera, viewProj, {0, 0, 0}, 9.0f, 2);
    EXPECT_EQ(big, whole);
}

// A flat stone close to the camera: its box seen through the camera holds every corner of it
// and covers far fewer pixels than the cube around its bounding sphere.
TEST(SmoothingRegions, MeshBoxIsTighterThanItsSphereAndHoldsTheMesh) {
    CameraFrame camera = Camera100();
    camera.position = {0, 0, -3};
    const Mat4 viewProj = camera.ViewProjection();
    Bounds local;
    local.center = {0, 0, 0};
    local.extents = {1.0f, 0.3f, 0.6f};
    const Mat4 model = test::Translate({0.2f, 0.1f, 0});
    const RectInt box = BoxScreenRect(camera, viewProj, model, local, 1);
    const RectInt sphere = SphereScreenRect(camera, viewProj, {0.2f, 0.1f, 0}, glm::length(local.extents), 1);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = Vec3(0.2f, 0.1f, 0) + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 at = camera.WorldToScreenPoint(corner);
        EXPECT_TRUE(Inside(box, at.x, at.y)) << "corner " << i;
    }
    EXPECT_LT(box.width * box.height * 2, sphere.width * sphere.height);
}

TEST(SmoothingRegions, OverlappingRectanglesMergeUntilNoneMeet) {
    struct Case {
        const char* what;
        std::vector<RectInt> in, out;
    };
    const Case cases[] = {
        {"apart stay apart", {{0, 0, 10, 10}, {20, 0, 5, 5}}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        // c meets neither a nor b, but the rectangle round a and b holds it.
        {"a joined pair meets a third", {{0, 0, 4, 30}, {20, 20, 5, 5}, {3, 0, 30, 4}}, {{0, 0, 33, 30}}},
        {"a joined one meets a later one", {{0, 0, 10, 10}, {9, 0, 10, 30}, {18, 25, 20, 10}}, {{0, 0, 38, 35}}},
        {"empty ones go", {{0, 0, 0, 10}, {3, 3, 4, 0}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<RectInt> rects = c.in;
        MergeOverlapping(rects);
        EXPECT_EQ(rects, c.out) << c.what;
    }
}

TEST(SmoothingRegions, GemsAndOutlinedItemsInSightCount) {
    RenderView view;
    view.camera = Camera100();
    auto item = [](ShaderKind kind, Vec3 at) {
        DrawItem i = test::Item(test::MakeQuad(0.5f), Material::Create(kind), test::Translate(at));
        i.boundsRadius = 0.5f;
        return i;
    };
    view.items.push_back(item(ShaderKind::Lit, {0, 0, 0}));   // plain: not counted
    view.items.push_back(item(ShaderKind::Gem, {3, 0, 0}));
    DrawItem hidden = item(ShaderKind::Gem, {-3, 0, 0});
    hidden.inView = false;  // drawn in the shadow pass only
    view.items.push_back(hidden);
    DrawItem outlined = item(ShaderKind::Lit, {0, 3, 0});
    outlined.outlined = true;
    outlined.outline.width = 6;
    view.items.push_back(outlined);
    const std::vector<RectInt> rects = SmoothingRegions(view, 2);
    ASSERT_EQ(rects.size(), 2u);
    const Vec3 gem = view.camera.WorldToScreenPoint({3, 0, 0});
    const Vec3 ring = view.camera.WorldToScreenPoint({0, 3, 0});
    const Vec3 plain = view.camera.WorldToScreenPoint({0, 0, 0});
    const Vec3 off = view.camera.WorldToScreenPoint({-3, 0, 0});
    auto covered = [&](Vec3 p) {
        return std::any_of(rects.begin(), rects.end(), [&](const RectInt& r) { return Inside(r, p.x, p.y); });
    };
    EXPECT_TRUE(covered(gem));
    EXPECT_TRUE(covered(ring));
    EXPECT_FALSE(covered(plain));
    EXPECT_FALSE(covered(off));
    // The outline's width widens its rectangle beyond the gem's of the same size.
    const RectInt& a = Inside(rects[0], gem.x, gem.y) ? rects[0] : rects[1];
    const RectInt& b = Inside(rects[0], gem.x, gem.y) ? rects[1] : rects[0];
    EXPECT_GE(b.width, a.width + 2 * 6 - 2);
    // An item of unknown size could be anywhere: the whole view.
    DrawItem unknown = item(ShaderKind::Gem, {0, -3, 0});
    unknown.mesh = nullptr;  // geometry made each frame, no mesh box
    unknown.dynamic = std::make_shared<DynamicGeometry>();
    unknown.boundsRadius = -1;
    view.items.push_back(unknown);
    EXPECT_EQ(SmoothingRegions(view, 2), (std::vector<RectInt>{{0, 0, 100, 100}}));
}

}  // namespace
}  // namespace plat
