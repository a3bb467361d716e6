// The screen's lower edge: a trigger line tagged "end" along the bottom of the main camera's view
// at its near plane; without a main camera nothing is made and it is said.
#include <gtest/gtest.h>

#include "platform/physics/edge_collider_2d.h"
#include "platform/render/camera.h"
#include "presentation/effects/ScreenEdgeColliders.h"
#include "tests/harness/engine_fixture.h"

namespace {

// The first test projects the finished edge back through the camera, so it checks where the line
// appears on screen and not its raw coordinates. The camera has to exist and carry its tag before
// ScreenEdgeColliders is added, because the edge is looked up right after the adding, with no
// frame run. The second test adds the component with no camera and expects a warning and no child
// object.
class ScreenEdgeCollidersTest : public plat::test::EngineFixture {};

TEST_F(ScreenEdgeCollidersTest, TheLowerEdgeRunsAlongTheBottomOfTheView) {
    plat::GameObject* cameraObject = engine().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<plat::Camera>();
    // Away from the origin, the camera's own position has to enter into the placing of the edge.
    cameraObject->transform().SetPosition({0, 1, -10});
    plat::GameObject* o = engine().CreateObject("Edges");
    o->AddComponent<ScreenEdgeColliders>();
    plat::Transform* edge = o->transform().Find("lowerEdge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->gameObject().tag(), "end");
    auto* collider = edge->gameObject().GetComponent<plat::EdgeCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    ASSERT_EQ(collider->points.size(), 2u);
    // In viewport coordinates (0, 0) is the lower left corner and (1, 0) the lower right, so the
    // order of the collider's points matters too.
    const plat::Vec2 ends[2] = {{0, 0}, {1, 0}};
    for (int i = 0; i < 2; ++i) {
        const plat::Vec2 p = collider->points[size_t(i)];
        // Collider points are local to the edge object and flat, so they get a depth of 0 and go
        // through its transform before the camera sees them.
        const plat::Vec3 world = edge->TransformPoint({p.x, p.y, 0});
        const plat::Vec3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(viewport.x, ends[i].x, 1e-3f) << "end " << i;
        EXPECT_NEAR(viewport.y, ends[i].y, 1e-3f) << "end " << i;
        // A viewport point's z is its distance in front of the camera, which here has to equal the
        // near plane's.
        EXPECT_NEAR(viewport.z, camera->nearClipPlane(), 1e-3f) << "end " << i;
    }
}

TEST_F(ScreenEdgeCollidersTest, WithoutAMainCameraNothingIsMade) {
    plat::GameObject* o = engine().CreateObject("Edges");
    o->AddComponent<ScreenEdgeColliders>();
    EXPECT_EQ(o->transform().childCount(), 0);
    EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "ScreenEdgeColliders: no main camera"));
}

}  // namespace
