// World queries: nearest ray hits with distances, masks and mesh texture coordinates; box
// overlaps that count touching; closest points inside and outside.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_builders.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Places colliders in a scene and asks the physics world about them: ray hits, box overlaps,
// closest points and distances to a 2D edge. The helpers create a named object, set its place and
// layer, and return its collider, so that a test can go on to move, resize or disable it. Hits are
// recognised by object name, which is why names differ within a test. No simulated time is run,
// apart from one frame after an object is destroyed, so queries have to reflect changes to the
// scene by themselves.
class PhysicsQueries : public test::EngineFixture {
protected:
    PhysicsWorld& world() { return engine().Service<PhysicsWorld>(); }

    BoxCollider* Box(const char* name, Vec3 pos, Vec3 size, int layer = 0) {
        GameObject* go = engine().CreateObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    SphereCollider* Sphere(const char* name, Vec3 pos, float radius, int layer = 0) {
        GameObject* go = engine().CreateObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    MeshCollider* MeshObj(const char* name, Mesh mesh, Vec3 pos, bool convex, int layer = 0) {
        GameObject* go = engine().CreateObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        auto* c = go->AddComponent<MeshCollider>();
        c->convex = convex;
        // The mesh came in by value and is moved into shared ownership, so a caller that passes a
        // named mesh keeps a separate copy.
        c->SetSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
        return c;
    }
};

TEST_F(PhysicsQueries, RaysFindTheNearestHitWithinDistanceAndMask) {
    // Along the z axis the front faces are at 4.5 for the near box and 9.5 for the far one, and
    // the sphere on layer 8 is in front of both at 1.5. The last box is off the axis and is met
    // only by the sideways ray, at x = 2.5.
    Box("near", {0, 0, 5}, Vec3(1));
    Box("far", {0, 0, 10}, Vec3(1));
    Sphere("masked", {0, 0, 2}, 0.5f, 8);
    Box("beside", {3, 0, 1}, Vec3(1));
    struct Case {
        const char* name;
        Vec3 origin, dir;
        float maxDistance;
        LayerMask mask;
        const char* expected;  // nullptr: no hit
        // Measured in world units along the normalised direction, so a direction of length 7 still
        // gives 4.5. This and the normal are not looked at when no hit is expected.
        float distance;
        Vec3 normal;
    } cases[] = {
        {"nearest of several", {0, 0, 0}, {0, 0, 1}, 100, LayerBit(0), "near", 4.5f, {0, 0, -1}},
        {"mask admits the sphere", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, "masked", 1.5f,
         {0, 0, -1}},
        {"just short of the box", {0, 0, 0}, {0, 0, 1}, 4.49f, LayerBit(0), nullptr, 0, {}},
        {"exactly at max distance", {0, 0, 0}, {0, 0, 1}, 4.5f, LayerBit(0), "near", 4.5f,
         {0, 0, -1}},
        {"a miss", {0, 2, 0}, {0, 0, 1}, 100, kAllLayers, nullptr, 0, {}},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, LayerBit(0), "near", 4.5f,
         {0, 0, -1}},
        {"from inside a box skips it", {0, 0, 5}, {0, 0, 1}, 100, LayerBit(0), "far", 4.5f,
         {0, 0, -1}},
        {"sideways", {0, 0, 1}, {1, 0, 0}, 100, kAllLayers, "beside", 2.5f, {-1, 0, 0}},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, 100, 0u, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool found = world().Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask);
        // An ASSERT, because the lines below compare the name with the expected string and that
        // must not be null once a hit was found.
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-5f) << c.name;
        // The point and the distance are reported separately, so this checks that they describe
        // the same place on the ray.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.dir) * c.distance)), 0.0f,
                    1e-5f)
            << c.name;
    }
}

TEST_F(PhysicsQueries, DisabledAndInactiveCollidersAreNotHit) {
    BoxCollider* near = Box("near", {0, 0, 5}, Vec3(1));
    Box("far", {0, 0, 10}, Vec3(1));
    RaycastHit hit;
    near->SetEnabled(false);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    // Enabled again before the object is made inactive, so that each of the two switches is shown
    // to hide the collider on its own.
    near->SetEnabled(true);
    near->gameObject().SetActive(false);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    near->gameObject().SetActive(true);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    engine().Destroy(&near->gameObject());
    // The frame lets the destruction take effect before the next cast; the pointer to the near box
    // must not be used from here on.
    RunFrames(1);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
}

TEST_F(PhysicsQueries, MeshHitsGiveTriangleBarycentricsAndTextureCoordinates) {
    // A 2 x 2 quad facing -Z, turned and scaled: the uv under the ray follows the transform.
    MeshCollider* quad = MeshObj("quad", MakeQuad({2, 2}), {1, 0, 4}, false);
    quad->transform().SetLocalScale({2, 1, 1});
    quad->transform().SetRotation(AngleAxis(30.0f, {0, 1, 0}));
    // The quad spans -1 to 1 on both axes, so u = (0.5 + 1) / 2 and v = (-0.25 + 1) / 2.
    const Vec3 local(0.5f, -0.25f, 0);  // uv (0.75, 0.375)
    const Vec3 target = quad->transform().TransformPoint(local);
    // The start is 3 units out on the side the quad faces. The direction passed to the cast is
    // then 3 long as well, and the distance must still come out as 3 units.
    const Vec3 origin = target - quad->transform().forward() * 3.0f;
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(origin, target - origin, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - target), 0.0f, 1e-4f);
    // The chosen point lies on neither diagonal of the quad, so it belongs to just one of the two
    // triangles and the index is not a matter of rounding.
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.375f, 1e-5f);
    EXPECT_NEAR(glm::dot(hit.normal, -quad->transform().forward()), 1.0f, 1e-5f);
    // From behind, the one-sided surface lets the ray through.
    const Vec3 behind = target + quad->transform().forward() * 3.0f;
    EXPECT_FALSE(world().Raycast(behind, target - behind, hit, 10.0f));
}

TEST_F(PhysicsQueries, RaysSeeCollidersWhereTheyAreNowNotWhereTheyWereLastCast) {
    // The world keeps its ray tree between casts; every kind of change must reach it.
    BoxCollider* box = Box("box", {0, 0, 5}, Vec3(1));
    SphereCollider* ball = Sphere("ball", {3, 0, 5}, 0.5f);
    Mesh quadMesh = MakeQuad({2, 2});
    MeshCollider* quad = MeshObj("quad", quadMesh, {-3, 0, 5}, false);
    GameObject* holder = engine().CreateObject("holder");
    RaycastHit hit;
    // Casts along +Z and leaves the result in the shared hit, so each distance check that follows
    // refers to the latest cast.
    auto hits = [&](Vec3 origin, const char* name) {
        const bool found = world().Raycast(origin, {0, 0, 1}, hit, 20.0f);
        return found && hit.collider->gameObject().name() == name;
    };
    // This first cast comes before any change, so the world already holds a ray tree that the
    // changes below could leave out of date.
    ASSERT_TRUE(hits({0, 0, 0}, "box"));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);

    // Moved directly: hit at the new place, and no longer at the old one.
    box->transform().SetPosition({0, 2, 8});
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    ASSERT_TRUE(hits({0, 2, 0}, "box"));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);

    // Moved through a parent.
    box->transform().SetParent(&holder->transform(), true);
    // Only the parent is moved here. The box goes from z = 8 to z = 6 in the world, which puts its
    // front face at 5.5.
    holder->transform().SetPosition({0, 0, -2});
    ASSERT_TRUE(hits({0, 2, 0}, "box"));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-5f);

    // A shape setting changed (no transform moved).
    ASSERT_TRUE(hits({3, 0, 0}, "ball"));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ball->SetRadius(1.5f);
    ASSERT_TRUE(hits({3, 0, 0}, "ball"));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    // A ray 1.2 above the centre passes inside the new radius of 1.5 but would miss the old one of
    // 0.5, so the bounds used to find the ball must have grown too.
    EXPECT_TRUE(hits({3, 1.2f, 0}, "ball"));

    // A mesh edited in place and marked changed.
    ASSERT_TRUE(hits({-3, 0, 0}, "quad"));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    // The collider has its own copy of the quad, so the edit has to go through its shared mesh,
    // which is handed out as const. The positions change first, then the bounds are worked out
    // from them, and then the mesh is marked.
    auto edited = std::const_pointer_cast<Mesh>(quad->sharedMesh());
    for (auto& p : edited->positions) p += Vec3(0, 0, 2);
    edited->RecalculateBounds();
    edited->MarkChanged();
    ASSERT_TRUE(hits({-3, 0, 0}, "quad"));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);

    // Added after the last cast, then disabled, then moved while disabled and enabled again.
    Box("late", {0, 0, 2}, Vec3(1));
    ASSERT_TRUE(hits({0, 0, 0}, "late"));
    // The collider in the hit is the late box, found by the cast just above. With it disabled
    // nothing is left on this line, since the first box is now up at y = 2.
    hit.collider->SetEnabled(false);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    Collider* late = engine().Find("late")->GetComponent<BoxCollider>();
    late->transform().SetPosition({3, 0, 1});
    late->SetEnabled(true);
    // The ball is also on this line, with its front at 3.5, so the late box is reported only if
    // its new place at 0.5 is known.
    ASSERT_TRUE(hits({3, 0, 0}, "late"));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
}

TEST_F(PhysicsQueries, OverlapBoxCountsTouchingShapes) {
    Box("box", {0, 0, 0}, Vec3(1), 3);
    Sphere("sphere", {3, 0, 0}, 0.5f, 3);
    MeshObj("gem", MakeBox(Vec3(1)), {0, 0, 3}, true, 3);
    Box("other layer", {0, 0, -3}, Vec3(1), 4);
    const LayerMask mask = LayerBit(3);
    struct Case {
        const char* name;
        // The second vector holds half extents: a box centred at x = 1 with half size 0.5 reaches
        // exactly to the face at 0.5, while one at 1.001 leaves a gap of 0.001.
        Vec3 center, half;
        Quat rotation;
        std::vector<std::string> expected;
    } cases[] = {
        {"face on the box", {1.0f, 0, 0}, Vec3(0.5f), Quat(1, 0, 0, 0), {"box"}},
        {"a hair from the box", {1.001f, 0, 0}, Vec3(0.5f), Quat(1, 0, 0, 0), {}},
        {"touching the sphere", {2.0f, 0, 0}, Vec3(0.5f), Quat(1, 0, 0, 0), {"sphere"}},
        {"spanning box and sphere", {1.5f, 0, 0}, Vec3(1.0f, 0.1f, 0.1f), Quat(1, 0, 0, 0),
         {"box", "sphere"}},
        {"face on the mesh", {0, 0, 2.0f}, Vec3(0.5f), Quat(1, 0, 0, 0), {"gem"}},
        {"edge of a turned box on the mesh", {0, 0, 3.5f + 0.5f * std::sqrt(2.0f)}, Vec3(0.5f),
         AngleAxis(45.0f, {0, 1, 0}), {"gem"}},
        {"inside the mesh", {0, 0, 3}, Vec3(0.1f), Quat(1, 0, 0, 0), {"gem"}},
        {"apart from the mesh", {0, 0, 2.0f - 0.01f}, Vec3(0.5f), Quat(1, 0, 0, 0), {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (Collider* col : world().OverlapBox(c.center, c.half, c.rotation, mask))
            names.push_back(col->gameObject().name());
        // The vectors are compared element by element, so the order counts as well: the box is
        // expected before the sphere.
        EXPECT_EQ(names, c.expected) << c.name;
    }
}

TEST_F(PhysicsQueries, ClosestPointIsThePointItselfInsideSolidShapes) {
    BoxCollider* box = Box("box", {0, 0, 0}, Vec3(2));
    SphereCollider* sphere = Sphere("sphere", {5, 0, 0}, 1.0f);
    MeshCollider* gem = MeshObj("gem", MakeBox(Vec3(2)), {0, 0, 5}, true);
    // The same box mesh as the gem, but not convex, so it has a surface and no inside.
    MeshCollider* shell = MeshObj("shell", MakeBox(Vec3(2)), {0, 5, 0}, false);
    auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({0.5f, 0.2f, 0}, *box), {0.5f, 0.2f, 0}));
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({3, 0.5f, 0}, *box), {1, 0.5f, 0}));
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({5.2f, 0, 0}, *sphere), {5.2f, 0, 0}));
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({8, 0, 0}, *sphere), {6, 0, 0}));
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({0.3f, 0, 5.1f}, *gem), {0.3f, 0, 5.1f}));
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({0.3f, 0, 9}, *gem), {0.3f, 0, 6}));
    // Outside on all three axes, so the answer is a corner of the gem, which spans -1 to 1 in x
    // and y and 4 to 6 in z.
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({3, 3, 8}, *gem), {1, 1, 6}));
    // A non-convex mesh is a surface: its closest point from inside lies on a face.
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({0.1f, 5.8f, 0}, *shell), {0.1f, 6, 0}));
    // Scaled and turned: still the exact point.
    gem->transform().SetLocalScale({1, 3, 1});
    gem->transform().SetRotation(AngleAxis(90.0f, {0, 0, 1}));
    // The scale makes the gem 3 long each way in its own y, and the quarter turn lays that axis
    // along world x. It now spans -3 to 3 in x and -1 to 1 in y, so only x is pulled in, from -8
    // to -3.
    EXPECT_TRUE(near(PhysicsWorld::ClosestPoint({-8, 0.2f, 5}, *gem), {-3, 0.2f, 5}));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(PhysicsQueries, AnEdgeTriggerMeasuresDistanceInItsPlane) {
    GameObject* go = engine().CreateObject("lowerEdge");
    go->transform().SetPosition({0, -2, 0});
    auto* edge = go->AddComponent<EdgeCollider2D>();
    edge->isTrigger = true;
    // The points are relative to the object, so the edge lies at y = -2 from x = -3 to 3.
    edge->points = {{-3, 0}, {3, 0}};
    EXPECT_NEAR(edge->Distance2D({1, -1}), 1.0f, 1e-6f);
    EXPECT_NEAR(edge->Distance2D({5, -2}), 2.0f, 1e-6f);  // past the end
    // The circle reaches down to -1.5 - 0.5 = -2 and just touches the edge, which counts; from
    // -1.4 it stops 0.1 short.
    EXPECT_TRUE(edge->OverlapsCircle({0, -1.5f}, 0.5f));
    EXPECT_FALSE(edge->OverlapsCircle({0, -1.4f}, 0.5f));
    // 2D edges take no part in 3D queries.
    RaycastHit hit;
    // The ray gets to z = 0 after 5 units of z, at y = -0.4 * 5 = -2, so it passes right through
    // the edge and must still report nothing.
    EXPECT_FALSE(world().Raycast({0, 0, -5}, {0, -0.4f, 1}, hit));
}

}  // namespace
}  // namespace plat
