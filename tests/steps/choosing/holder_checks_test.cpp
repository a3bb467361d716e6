// A display holder's own checks: which cut guide faces the vertical, and when a cut stone
// counts as the ideal shape.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_builders.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "steps/choosing/DiamondHolder.h"
#include "tests/harness/engine_fixture.h"

namespace {

class HolderChecksTest : public plat::test::EngineFixture {
protected:
    plat::GameObject* Box(const char* name, plat::Vec3 size, plat::Vec3 at, plat::GameObject* parent) {
        plat::GameObject* o = engine().CreateObject(name, parent);
        o->transform().SetPosition(at);
        o->AddComponent<plat::MeshFilter>(std::make_shared<plat::Mesh>(plat::MakeBox(size)));
        o->AddComponent<plat::MeshRenderer>();
        return o;
    }
    DiamondHolder& Make() {
        plat::GameObject* root = engine().CreateObject("Holder");
        holder = root->AddComponent<DiamondHolder>();
        holder->stone = Box("Stone", {1, 1, 1}, {0, 0, 0}, root);
        holder->originalDiamond = Box("Ideal", {0.8f, 0.8f, 0.8f}, {0, 0, 0}, root);
        for (auto* g : {&holder->topGuid, &holder->sideGuid, &holder->upperGuid})
            *g = engine().CreateObject("Guide", root);
        holder->targetScale = 1;
        return *holder;
    }
    DiamondHolder* holder = nullptr;
};

TEST_F(HolderChecksTest, CheckGuidsShowsTheFirstGuideFacingTheVertical) {
    DiamondHolder& h = Make();
    // top faces forward, side faces up, upper faces up too: side comes first in the order.
    h.sideGuid->transform().SetEulerAngles({-90, 0, 0});
    h.upperGuid->transform().SetEulerAngles({90, 0, 0});
    h.CheckGuids();
    EXPECT_FALSE(h.topGuid->activeSelf());
    EXPECT_TRUE(h.sideGuid->activeSelf());
    EXPECT_FALSE(h.upperGuid->activeSelf());
    // Tilted past the cone (|f.up| = cos 30 < 0.9): none.
    h.sideGuid->transform().SetEulerAngles({-60, 0, 0});
    h.upperGuid->transform().SetEulerAngles({60, 0, 0});
    h.CheckGuids();
    EXPECT_FALSE(h.topGuid->activeSelf());
    EXPECT_FALSE(h.sideGuid->activeSelf());
    EXPECT_FALSE(h.upperGuid->activeSelf());
    // Just inside the cone (cos 25 > 0.9), top first.
    h.topGuid->transform().SetEulerAngles({65, 0, 0});
    h.CheckGuids();
    EXPECT_TRUE(h.topGuid->activeSelf());
    EXPECT_FALSE(h.sideGuid->activeSelf());
}

TEST_F(HolderChecksTest, IdealShapeCheckCases) {
    struct Case {
        const char* what;
        plat::Vec3 stoneSize, stoneAt;
        bool ideal;
    };
    const Case cases[] = {
        {"within tolerance and larger", {0.9f, 0.9f, 0.9f}, {0, 0, 0}, true},
        {"equal", {0.8f, 0.8f, 0.8f}, {0, 0, 0}, true},
        {"smaller on one axis, within tolerance", {0.9f, 0.78f, 0.9f}, {0, 0, 0}, false},
        {"too large", {1.2f, 0.9f, 0.9f}, {0, 0, 0}, false},
        {"shifted", {0.9f, 0.9f, 0.9f}, {0.2f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        DiamondHolder& h = Make();
        h.stone->transform().SetLocalScale(c.stoneSize);
        h.stone->transform().SetPosition(c.stoneAt);
        EXPECT_EQ(h.CheckOriginalDiamondAppear(0.125f), c.ideal) << c.what;
    }
}

}  // namespace
