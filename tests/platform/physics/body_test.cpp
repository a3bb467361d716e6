// Bodies under gravity and forces: resting on a floor without sinking or drifting, a piece
// tumbling off a table edge and landing on the floor, explosion forces falling off to zero.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/mesh_slicer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Each test builds a small scene, lets the engine simulate it for some seconds and then checks
// where the bodies ended up. The falling-piece tests share a room whose floor and table carry
// colliders but no Rigidbody, and a half cube with a convex mesh collider. Landing is judged by
// the lowest transformed vertex, because a transform's position says nothing about how the piece
// is turned. The explosion test needs no simulation: it reads the velocity right after the push.
class Bodies : public test::EngineFixture {
protected:
    // Floor top at y = 0; a table 1 high whose top spans x in [-1, 1], z in [-1, 1].
    void BuildRoom() {
        GameObject* floor = engine().CreateObject("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize(Vec3(20, 1, 20));
        GameObject* table = engine().CreateObject("table");
        table->transform().SetPosition({0, 0.5f, 0});
        table->AddComponent<BoxCollider>()->SetSize(Vec3(2, 1, 2));
    }
    // A convex piece: a 0.2 cube cut diagonally, as the slicer makes it.
    GameObject* Piece(Vec3 position) {
        Mesh a, b;
        // The plane passes through the cube's centre and runs along z, so each half is a
        // triangular prism. The check is an EXPECT because gtest's ASSERT macros cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(SliceMesh(MakeBox(Vec3(0.2f)), Plane(glm::normalize(Vec3(1, 1, 0)), Vec3(0)),
                              a, b));
        GameObject* go = engine().CreateObject("piece");
        go->transform().SetPosition(position);
        auto* c = go->AddComponent<MeshCollider>();
        c->convex = true;
        c->SetSharedMesh(std::make_shared<Mesh>(std::move(b)));
        go->AddComponent<Rigidbody>();
        return go;
    }
    // Lowest point of a body's mesh in the world.
    static float LowestPoint(const GameObject& go) {
        // The shape's vertices are in the object's own space, so each goes through the transform
        // before the heights are compared.
        const auto* c = go.GetComponent<MeshCollider>();
        float lowest = std::numeric_limits<float>::max();
        for (const Vec3& v : c->shape()->vertices)
            lowest = std::min(lowest, go.transform().TransformPoint(v).y);
        return lowest;
    }
};

TEST_F(Bodies, FallFreelyUnderGravityInFixedSteps) {
    GameObject* go = engine().CreateObject("ball");
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    go->transform().SetPosition({0, 100, 0});
    RunSeconds(1.0);
    // 50 fixed steps of 0.02 s, semi-implicit Euler.
    EXPECT_NEAR(body->velocity.y, -9.81f, 0.2f);
    // Fifty such steps fall 9.81 * 0.02 * 0.02 * (50 * 51 / 2) = 5.00, against 4.905 from the
    // exact formula; the tolerance covers that difference.
    EXPECT_NEAR(go->transform().position().y, 100.0f - 0.5f * 9.81f, 0.25f);
}

TEST_F(Bodies, ABoxRestsOnTheFloorWithoutSinkingOrDrifting) {
    BuildRoom();
    GameObject* go = engine().CreateObject("crate");
    // The crate's underside starts at 0.8 - 0.25 = 0.55, well clear of the table, and at rest its
    // centre must be half its size above the floor, at 0.25.
    go->transform().SetPosition({5, 0.8f, 5});
    go->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
    auto* body = go->AddComponent<Rigidbody>();
    RunSeconds(3.0);
    const Vec3 p = go->transform().position();
    EXPECT_NEAR(p.y, 0.25f, 0.01f);
    EXPECT_NEAR(p.x, 5.0f, 0.01f);
    EXPECT_NEAR(p.z, 5.0f, 0.01f);
    EXPECT_LT(Angle(go->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f);
    EXPECT_LT(glm::length(body->velocity), 0.05f);
}

// A prism's centroid lies a third of 0.1 from the cube's centre in x, so starting at 1.06 puts it
// at 1.027 or 1.093, beyond the edge whichever half is used.
TEST_F(Bodies, APieceOverTheTableEdgeTumblesOffAndLandsOnTheFloor) {
    BuildRoom();
    // Its centre of mass hangs past the table's edge at x = 1.
    GameObject* go = Piece({1.06f, 1.0f + 0.1f + 0.002f, 0});
    RunSeconds(4.0);
    const Vec3 p = go->transform().position();
    EXPECT_GT(p.x, 1.0f);                 // left the table
    EXPECT_LT(p.y, 0.3f);                 // came down...
    EXPECT_GT(p.y, -0.01f);               // ...onto the floor, not through it
    EXPECT_GT(LowestPoint(*go), -0.01f);
}

TEST_F(Bodies, APieceOnTheTableStaysThereUntilAnExplosionKnocksItOff) {
    BuildRoom();
    GameObject* go = Piece({0.7f, 1.0f + 0.1f + 0.002f, 0});
    RunSeconds(1.5);
    const Vec3 rest = go->transform().position();
    EXPECT_GT(rest.y, 0.99f) << "still on the table";
    EXPECT_NEAR(rest.x, 0.7f, 0.02f);
    auto* body = go->GetComponent<Rigidbody>();
    // The explosion's centre is 0.15 to the left of the piece, outside the cube's half width of
    // 0.1, so the push points towards the edge at x = 1.
    body->AddExplosionForce(5.0f, rest - Vec3(0.15f, 0, 0), 1.0f, 0.0f, ForceMode::Impulse);
    RunSeconds(3.0);
    const Vec3 p = go->transform().position();
    EXPECT_GT(p.x, 1.0f);
    EXPECT_LT(p.y, 0.3f);
    EXPECT_GT(LowestPoint(*go), -0.01f);
    EXPECT_LT(LowestPoint(*go), 0.01f);
}

TEST_F(Bodies, ABodyLandsOnStaticMeshCollidersConvexOrNot) {
    // Both grounds stay in the scene, so they stand 20 apart in x; each is 4 wide and has its top
    // at -0.5 + 0.5 = 0.
    for (bool convex : {true, false}) {
        GameObject* ground = engine().CreateObject(convex ? "solid ground" : "ground shell");
        ground->transform().SetPosition({convex ? 10.0f : -10.0f, -0.5f, 0});
        auto* mc = ground->AddComponent<MeshCollider>();
        mc->convex = convex;
        mc->SetSharedMesh(std::make_shared<Mesh>(MakeBox(Vec3(4, 1, 4))));
        GameObject* go = Piece({convex ? 10.0f : -10.0f, 0.5f, 0});
        RunSeconds(2.0);
        EXPECT_NEAR(LowestPoint(*go), 0.0f, 0.01f) << ground->name();
        EXPECT_NEAR(go->transform().position().x, convex ? 10.0f : -10.0f, 0.05f) << ground->name();
    }
}

TEST_F(Bodies, ExplosionForceFallsOffLinearlyToZeroAtTheRadius) {
    auto impulseAt = [&](float distance) {
        GameObject* go = engine().CreateObject("probe");
        go->transform().SetPosition({distance, 50, 0});
        go->AddComponent<BoxCollider>()->SetSize(Vec3(0.0f));  // a point: the distance is exact
        auto* body = go->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->AddExplosionForce(10.0f, {0, 50, 0}, 2.0f, 0.0f, ForceMode::VelocityChange);
        // Copied before the object is destroyed, since the body belongs to it.
        const Vec3 v = body->velocity;
        engine().Destroy(go);
        return v;
    };
    // The speed is 10 * (1 - distance / 2): 0.5 gives 7.5, 1.0 gives 5 and 1.999 gives 0.005.
    // Beyond the radius it must be exactly zero.
    EXPECT_NEAR(impulseAt(0.5f).x, 7.5f, 1e-4f);
    EXPECT_NEAR(impulseAt(1.0f).x, 5.0f, 1e-4f);
    EXPECT_NEAR(impulseAt(1.999f).x, 0.005f, 1e-3f);
    EXPECT_EQ(impulseAt(2.5f), Vec3(0.0f));
    EXPECT_NEAR(glm::length(impulseAt(1.0f)), 5.0f, 1e-4f);  // pushed straight away
}

TEST_F(Bodies, KinematicBodiesAndDisabledBodiesDoNotMove) {
    GameObject* a = engine().CreateObject("kinematic");
    a->AddComponent<BoxCollider>();
    a->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* b = engine().CreateObject("disabled");
    b->AddComponent<BoxCollider>();
    b->AddComponent<Rigidbody>()->SetEnabled(false);
    RunSeconds(0.5);
    // Half a second of free fall would be about 1.2 down. The two boxes also share one place, so
    // overlapping must not push them apart either.
    EXPECT_EQ(a->transform().position(), Vec3(0.0f));
    EXPECT_EQ(b->transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace plat
