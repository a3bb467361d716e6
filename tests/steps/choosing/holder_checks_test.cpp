// A display holder's own checks: which cut guide faces the vertical, and when a cut stone
// counts as the ideal shape.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_builders.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/mesh/slicing/slice_target.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/outline.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/choosing/DrawerHolder.h"
#include "tests/harness/engine_fixture.h"

namespace {

// Holders are built here from plain boxes, without the workshop scene, so that sizes and angles
// are known exactly. Make fills in the references the holder's checks read, and a test then poses
// the parts, calls one method and looks at what was switched on or replaced. The paint tests reuse
// the same setup and add the colliders, slice target and outline that the swap to a paintable
// stone touches. Drawers are tested on their own, by time.
class HolderChecksTest : public plat::test::EngineFixture {
protected:
    // The size goes into the mesh and the transform keeps scale 1, so a scale set later multiplies
    // this size.
    plat::GameObject* Box(const char* name, plat::Vec3 size, plat::Vec3 at, plat::GameObject* parent) {
        plat::GameObject* o = engine().CreateObject(name, parent);
        o->transform().SetPosition(at);
        o->AddComponent<plat::MeshFilter>(std::make_shared<plat::Mesh>(plat::MakeBox(size)));
        o->AddComponent<plat::MeshRenderer>();
        return o;
    }
    // Every call builds a new holder and points the member at it; earlier ones stay in the engine.
    // The stone is a unit box, so its local scale is also its size, and the ideal is a 0.8 cube
    // around the same centre.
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
    // Turns of -90 and 90 about x point the guide's forward in opposite directions along the
    // vertical. Both count because the absolute value is compared, so only the order decides
    // between them.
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
    // With a tolerance of 0.125, a 0.9 stone is 0.1 larger than the ideal and passes. At 0.78 the
    // difference is just 0.02, but a stone smaller than the ideal is refused. The shifted stone
    // has a good size, yet its right side lies at 0.65 against 0.4, which is 0.25 off.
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

namespace {

class HolderPaintTest : public HolderChecksTest {};

TEST_F(HolderPaintTest, AFirstLevelCutRevealsTheIdealShapeWithAPaintCover) {
    DiamondHolder& h = Make();
    h.gameObject().AddComponent<plat::BoxCollider>();
    // The ideal shape sits under a parent that is switched off, so revealing it has to switch on
    // that parent and not merely the shape.
    plat::GameObject* idealParent = engine().CreateObject("IdealParent", &h.gameObject());
    h.originalDiamond->transform().SetParent(idealParent);
    idealParent->SetActive(false);
    h.cuttableMeshTarget = h.stone->AddComponent<plat::SliceTarget>();
    plat::GameObject* outline = engine().CreateObject("Outline", &h.gameObject());
    h.diamondOutline = outline->AddComponent<plat::Outline>();

    h.AddPaintableObj(nullptr, true);
    // Destruction may be carried out later than it is asked for, so a frame passes before the
    // components are looked up.
    RunFrames(1);
    EXPECT_TRUE(h.isRealStoneSelected);
    EXPECT_TRUE(idealParent->activeSelf());
    EXPECT_FALSE(h.stone->activeSelf());
    EXPECT_NE(h.originalDiamond->GetComponent<plat::MeshCollider>(), nullptr);
    // The diamond reference follows whichever body is to be painted: the ideal here, the cut stone
    // after a poor cut.
    EXPECT_EQ(h.diamond.get(), h.originalDiamond.get());
    EXPECT_FALSE(h.gameObject().GetComponent<plat::BoxCollider>()->enabled());
    EXPECT_FALSE(outline->activeSelf());
    plat::GameObject* cover = h.paintCover.get();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->parent(), h.originalDiamond.get());
    EXPECT_EQ(cover->layer(), 11);
    // The ideal's size is in its mesh and its scale is 1, so 1.01 means a cover one percent
    // larger. At equal size the two surfaces would coincide and flicker.
    EXPECT_NEAR(cover->transform().lossyScale().x, 1.01f, 1e-4f);
    EXPECT_EQ(cover->GetComponent<plat::SliceTarget>(), nullptr);
}

TEST_F(HolderPaintTest, APoorCutKeepsTheStoneAndMakesItUncuttable) {
    DiamondHolder& h = Make();
    // Half a unit against 0.8 is smaller on all axes, so the check fails whatever tolerance the
    // holder uses.
    h.stone->transform().SetLocalScale({0.5f, 0.5f, 0.5f});  // smaller than the ideal
    h.cuttableMeshTarget = h.stone->AddComponent<plat::SliceTarget>();
    h.AddPaintableObj(nullptr, false);
    RunFrames(1);
    EXPECT_FALSE(h.isRealStoneSelected);
    EXPECT_EQ(h.diamond.get(), h.stone.get());
    EXPECT_TRUE(h.stone->activeSelf());
    EXPECT_EQ(h.stone->GetComponent<plat::SliceTarget>(), nullptr);
    ASSERT_TRUE(h.paintCover);
    EXPECT_EQ(h.paintCover->parent(), h.stone.get());
}

TEST_F(HolderPaintTest, DrawersSlideOutThenLidsOpen) {
    plat::GameObject* chest = engine().CreateObject("Chest");
    auto* drawers = chest->AddComponent<DrawerHolder>();
    plat::GameObject* drawer = engine().CreateObject("Drawer", chest);
    plat::GameObject* lid = engine().CreateObject("Lid", chest);
    drawers->drawers.push_back(drawer);
    // The lid's target is given in Euler degrees, here 100 about x.
    drawers->boxOpeners.push_back(Openers{lid, {100, 0, 0}});
    drawers->OpenDrawers();
    RunSeconds(0.18);
    // Exact equality works because nothing may have moved the drawer yet: the slide has a delay of
    // its own.
    EXPECT_EQ(drawer->transform().localPosition().z, 0.0f);
    RunSeconds(0.44);  // 0.62 s: sliding; the lids wait for 0.65 s
    EXPECT_GT(drawer->transform().localPosition().z, 0.1f);
    EXPECT_LT(drawer->transform().localPosition().z, 0.347f);
    // The lid must not have started while the drawer is still between 0.1 and 0.347, or it would
    // open inside the chest.
    EXPECT_LT(plat::Angle(lid->transform().localRotation(), plat::IdentityQuat()), 0.01f);
    RunSeconds(0.21);  // 0.83 s: out
    EXPECT_NEAR(drawer->transform().localPosition().z, 0.347f, 1e-4f);
    RunSeconds(0.2);  // 1.03 s: open
    EXPECT_LT(plat::Angle(lid->transform().localRotation(), plat::Euler(100, 0, 0)), 0.01f);
}

}  // namespace
