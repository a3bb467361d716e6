// The cutting step's use of the facilities end to end: a stone on a table is cut, each piece
// gets a convex mesh collider, the piece farther from the diamond's centre gets a body and an
// explosion push, falls off the table and comes to rest on the floor; the kept piece stays.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_access.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/slicing/slice_cutter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

class CutPiece : public test::EngineFixture {};

TEST_F(CutPiece, TheKnockedOffPieceFallsOffTheTableAndRestsOnTheFloor) {
    ResetMeshAccess();
    GameObject* floor = engine().CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize(Vec3(20, 1, 20));
    GameObject* table = engine().CreateObject("table");
    table->transform().SetPosition({0, 0.5f, 0});
    table->AddComponent<BoxCollider>()->SetSize(Vec3(1, 1, 1));  // top at y = 1, edge at x = 0.5

    GameObject* stone = engine().CreateObject("stone");
    stone->SetTag("stone");
    stone->transform().SetPosition({0.35f, 1.1f, 0});
    stone->AddComponent<MeshSlot>()->mesh = std::make_shared<Mesh>(MakeSphere(0.1f, 12, 8));
    auto* target = stone->AddComponent<SliceTarget>();
    auto* cutter = engine().CreateObject("cutter")->AddComponent<SliceCutter>();
    cutter->asynchronous = false;
    const Vec3 diamondCentre(0.3f, 1.1f, 0);

    GameObject* kept = nullptr;
    GameObject* falling = nullptr;
    cutter->onPieces = [&](const std::vector<GameObject*>& items) {
        ASSERT_EQ(items.size(), 2u);
        float d[2];
        for (int i = 0; i < 2; ++i) {
            GameObject* first = items[i]->children()[0];
            auto* mc = first->AddComponent<MeshCollider>();
            mc->convex = true;
            d[i] = glm::length(PhysicsWorld::ClosestPoint(diamondCentre, *mc) - diamondCentre);
        }
        kept = items[d[0] <= d[1] ? 0 : 1]->children()[0];
        falling = items[d[0] <= d[1] ? 1 : 0]->children()[0];
        auto* body = falling->AddComponent<Rigidbody>();
        const Vec3 from = PhysicsWorld::ClosestPoint(diamondCentre, *kept->GetComponent<MeshCollider>());
        body->AddExplosionForce(5.0f, from, 1.0f);
    };
    // A vertical cut at x = 0.4: the outer cap of the stone is knocked off.
    ASSERT_TRUE(cutter->Cut(*target, {0.4f, 1.1f, 0}, {1, 0, 0},
                            [](const CutInfo& info, const CreatedPieces& created) {
                                SliceCutter::TranslateCreatedObjects(info, created, 0.02f);
                            }));
    ASSERT_NE(falling, nullptr);
    const Vec3 keptAt = kept->transform().position();
    RunSeconds(4.0);
    float lowest = 1e9f;
    for (const Vec3& v : falling->GetComponent<MeshCollider>()->shape()->vertices)
        lowest = std::min(lowest, falling->transform().TransformPoint(v).y);
    EXPECT_NEAR(lowest, 0.0f, 0.01f) << "resting on the floor, not through it";
    EXPECT_GT(falling->transform().position().x, 0.5f) << "off the table";
    EXPECT_EQ(kept->transform().position(), keptAt) << "the kept piece has no body and stays";
}

}  // namespace
}  // namespace plat
