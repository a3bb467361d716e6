/*
 * Builds the primitives, the room, the furniture, the tools and the jewellery, and checks their
 * geometry without drawing anything. Most tests first pass each part to ExpectSolid, then compare
 * bounds, pivots and places with one another, because moving parts come as separate meshes that
 * are put together by a pivot or an offset. Parts are therefore moved into their parent's space
 * before they are compared with it. The last test turns to the shared closedness check itself and
 * feeds it damaged meshes, so that a pass elsewhere means something.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "art/meshes/jewellery.h"
#include "art/meshes/mesh_builder.h"
#include "art/meshes/stones.h"
#include "art/meshes/workshop.h"
#include "mesh_checks.h"

namespace art {
namespace {

constexpr float kPiF = 3.14159265f;

// Empties the index lists of the other sub-meshes but keeps their slots, so sub-mesh numbers stay
// the same. Positions, normals and bounds are left as they were, so the bounds still describe the
// whole mesh.
plat::Mesh OnlySubMeshes(const plat::Mesh& m, std::initializer_list<int> keep) {
    plat::Mesh out = m;
    for (std::size_t s = 0; s < out.subMeshes.size(); ++s) {
        bool wanted = false;
        for (int k : keep) wanted = wanted || static_cast<int>(s) == k;
        if (!wanted) out.subMeshes[s].clear();
    }
    return out;
}

// Compares mesh volumes with the formulas for the smooth shapes. Flat facets make a difference
// that the relative tolerance has to absorb: a 48-sided polygon with its corners on the circle has
// about 0.3% less area than the circle, well within the 1% given to the cylinder.
TEST(Primitives, AreClosedOutwardWithTheExpectedVolume) {
    struct Case {
        plat::Mesh mesh;
        double volume;
        double tolerance;  // relative
    };
    const float r = 0.1f;
    // A volume of -1 marks a shape without an expected value, as for the two tubes, which are
    // checked as solids only. For the rounded box the inner sides are 0.3, 0.1 and 0.2, so the sum
    // is 0.006 + 0.011 + 0.0047 + 0.0005, about 0.0222 against 0.024 for the sharp box.
    const Case cases[] = {
        {MakeRoundedBox({0.4f, 0.2f, 0.3f}, 0.0f), 0.4 * 0.2 * 0.3, 1e-4},
        // A rounded box is its inner box grown by a ball: for inner sides A, B, C and radius r,
        // ABC + 2(AB + BC + CA)r + pi r^2 (A + B + C) + 4/3 pi r^3.
        {MakeRoundedBox({0.4f, 0.2f, 0.3f}, 0.05f, 3),
         0.006 + 2 * (0.03 + 0.02 + 0.06) * 0.05 + kPiF * 0.0025 * 0.6 + 4.0 / 3.0 * kPiF * 0.000125, 0.01},
        {MakeBall(r, 24, 16), 4.0 / 3.0 * kPiF * r * r * r, 0.04},
        {MakeRing(0.2f, 0.05f, 48, 16), 2 * kPiF * kPiF * 0.2 * 0.05 * 0.05, 0.04},
        {MakeRoundedCylinder(0.1f, 0.3f, 0.0f, 48), kPiF * 0.01 * 0.3, 0.01},
        {MakeCone(0.1f, 0.3f, 48), kPiF * 0.01 * 0.3 / 3.0, 0.01},
        {MakeTube({{0, 0, 0}, {0.1f, 0.05f, 0}, {0.2f, 0, 0.05f}}, 0.01f, 12, false), -1, 0},
        {MakeTube({{0.1f, 0, 0}, {0, 0.1f, 0.02f}, {-0.1f, 0, 0}, {0, -0.1f, -0.02f}}, 0.01f, 10, true), -1, 0},
    };
    for (const Case& c : cases) {
        test::ExpectSolid(c.mesh);
        if (c.volume > 0) {
            EXPECT_NEAR(plat::MeshVolume(c.mesh), c.volume, c.volume * c.tolerance) << c.mesh.name;
        }
    }
}

TEST(MeshBuilderAppend, MirroredTransformsKeepTheWindingOutward) {
    MeshBuilder b("mirror");
    // A scale of -1 on one axis turns every triangle inside out. Append has to reverse the winding
    // to make up for it, otherwise the volume comes out negative and ExpectSolid fails.
    b.Append(MakeRoundedBox({0.2f, 0.1f, 0.1f}, 0.02f), Place({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}));
    const plat::Mesh m = b.Build();
    test::ExpectSolid(m);
}

TEST(Room, ShellFacesInwardAndTrimIsSolid) {
    RoomDef def;
    const plat::Mesh room = MakeRoomShell(def);
    ASSERT_EQ(room.subMeshCount(), 4u);
    const glm::vec3 inside(0, def.size.y * 0.5f, 0);
    // Sub-meshes 0 to 2 are the shell, seen from inside, so they must face the middle of the room;
    // sub-mesh 3 is the trim and is checked as a solid below.
    for (int s = 0; s < 3; ++s) {
        ASSERT_FALSE(room.subMeshes[static_cast<std::size_t>(s)].empty());
        const auto& list = room.subMeshes[static_cast<std::size_t>(s)];
        for (std::size_t t = 0; t < list.size(); t += 3) {
            const glm::vec3 a = room.positions[list[t]];
            const glm::vec3 n = plat::TriangleCross(a, room.positions[list[t + 1]], room.positions[list[t + 2]]);
            // Just the sign matters, so the normal is not scaled to unit length. A triangle
            // without area gives 0 and fails as well.
            EXPECT_GT(glm::dot(n, inside - a), 0.0f) << "sub-mesh " << s;
        }
    }
    // The inward shell would spoil the volume and edge checks, so it is emptied first.
    test::ExpectSolid(OnlySubMeshes(room, {3}));
    EXPECT_NEAR(room.bounds.size().x, def.size.x, 1e-4f);
    EXPECT_NEAR(room.bounds.max().y, def.size.y, 1e-4f);
    // The door opening is open: no wall triangle covers its middle.
    const glm::vec3 doorway(def.doorCentreX, def.doorHeight * 0.5f, -def.size.z * 0.5f);
    const auto& walls = room.subMeshes[1];
    for (std::size_t t = 0; t < walls.size(); t += 3) {
        const glm::vec3 a = room.positions[walls[t]], b = room.positions[walls[t + 1]],
                        c = room.positions[walls[t + 2]];
        float dist = 0, u = 0, v = 0;
        // The ray starts 0.5 inside the room and runs along -Z through the middle of the opening,
        // so a wall triangle left across the doorway would be hit.
        EXPECT_FALSE(plat::RayTriangle(doorway + glm::vec3(0, 0, 0.5f), {0, 0, -1}, a, b, c, 1.0f, dist, u, v));
    }
}

TEST(GlassDoor, PanesMeetWhenClosedAndTheDoorHasItsSize) {
    const GlassDoorParts door = MakeGlassDoor(2.4f);
    test::ExpectSolid(door.frame);
    test::ExpectSolid(door.leftPane);
    test::ExpectSolid(door.rightPane);
    // closedX is half a pane's width: a pane centred there reaches from 0 to 2 * closedX, and its
    // mirror image meets it at 0. Both panes together span 4 * closedX, which is 2 metres after
    // scaling.
    EXPECT_NEAR(door.leftPane.bounds.size().x, door.closedX * 2.0f, 0.01f);
    EXPECT_NEAR(door.leftPane.bounds.size().y * door.metresPerUnit, 2.4f, 0.01f);
    EXPECT_NEAR(door.closedX * 4.0f * door.metresPerUnit, 2.0f, 1e-4f);
    EXPECT_GT(door.openX, door.closedX);
}

TEST(Furniture, EveryPieceIsSolid) {
    test::ExpectSolid(MakeCounter());
    test::ExpectSolid(MakeWorkTable());
    const DisplayHolderParts holder = MakeDisplayHolder();
    test::ExpectSolid(holder.body);
    test::ExpectSolid(holder.door);
    test::ExpectSolid(MakeShelfWall().frame);
    const DrawerChestParts chest = MakeDrawerChest();
    test::ExpectSolid(chest.chest);
    test::ExpectSolid(chest.drawer);
    const LidBoxParts box = MakeJewelleryBox();
    test::ExpectSolid(box.base);
    test::ExpectSolid(box.lid);
    const GiftBoxParts gift = MakeGiftBox();
    test::ExpectSolid(gift.base);
    test::ExpectSolid(gift.lid);
    const LaserDeviceParts laser = MakeLaserDevice();
    test::ExpectSolid(laser.body);
    test::ExpectSolid(laser.arm);
    test::ExpectSolid(laser.nozzle);
    const PolisherParts polisher = MakePolisher();
    test::ExpectSolid(polisher.body);
    test::ExpectSolid(polisher.head);
}

TEST(Furniture, TablesAndCountersHaveTheirSize) {
    const plat::Mesh counter = MakeCounter({2.4f, 1.0f, 0.6f});
    EXPECT_NEAR(counter.bounds.max().y, 1.0f, 1e-4f);
    EXPECT_NEAR(counter.bounds.min().y, 0.0f, 1e-4f);
    // The counter is 0.06 wider than the size asked for, while the table below keeps its 1.4
    // exactly.
    EXPECT_NEAR(counter.bounds.size().x, 2.46f, 1e-3f);
    const plat::Mesh table = MakeWorkTable({1.4f, 0.8f, 0.8f});
    EXPECT_NEAR(table.bounds.min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(table.bounds.size().x, 1.4f, 1e-3f);
    EXPECT_GT(table.bounds.max().y, 0.8f);  // the mat lies on the top
    EXPECT_LT(table.bounds.max().y, 0.81f);
}

TEST(DisplayHolder, EveryStoneFitsAndTheDoorSwingsOutward) {
    const DisplayHolderParts h = MakeDisplayHolder();
    // The hinge is the front right edge; the door spans -X from it.
    EXPECT_NEAR(h.doorHinge.x, h.size.x * 0.5f, 1e-5f);
    // The front of the holder is at -Z, so the hinge has the lowest z of the box.
    EXPECT_NEAR(h.doorHinge.z, -h.size.z * 0.5f, 1e-5f);
    EXPECT_LE(h.door.bounds.max().x, 1e-4f);
    EXPECT_NEAR(h.door.bounds.size().x, h.size.x, 0.01f);
    // Opened as the choosing step does, the door ends up in front of the box.
    const plat::Mat4 open = Place(h.doorHinge, {0, -110, 0});
    // Door points are relative to the hinge. Turned by 110 degrees, the free edge of a door 0.3
    // wide ends about 0.28 in front of the hinge and 0.10 beyond it to the side. The 0.02 leaves
    // room for the door's thickness near the hinge.
    for (const glm::vec3& p : h.door.positions) {
        const glm::vec3 q(open * glm::vec4(p, 1.0f));
        EXPECT_LT(q.z, -h.size.z * 0.5f + 0.02f);
    }
    // Closed, it covers the front opening.
    EXPECT_LT(h.door.bounds.max().z, 1e-4f);
    // Every kind's stone at the diamond place stays inside the glass walls.
    for (GemKind kind : kAllGemKinds) {
        const StoneSet set = MakeStoneSet(kind, 5, 0.2f);
        // The stone is moved but neither turned nor scaled, so shifting its bounds is exact.
        const glm::vec3 lo = set.stone.bounds.min() + h.diamondPos;
        const glm::vec3 hi = set.stone.bounds.max() + h.diamondPos;
        EXPECT_GT(lo.y, 0.05f) << GemKindName(kind);          // above the base
        EXPECT_LT(hi.y, h.size.y - 0.035f) << GemKindName(kind);  // below the cap
        EXPECT_GT(lo.x, -h.size.x * 0.5f + 0.018f) << GemKindName(kind);
        EXPECT_LT(hi.x, h.size.x * 0.5f - 0.018f) << GemKindName(kind);
        // No margin is needed at the front, since the closed door lies outside this plane.
        EXPECT_GT(lo.z, -h.size.z * 0.5f) << GemKindName(kind);
        EXPECT_LT(hi.z, h.size.z * 0.5f - 0.02f) << GemKindName(kind);
    }
}

TEST(ShelfWall, HoldsAtLeastSixteenHoldersWithoutOverlap) {
    const glm::vec3 holder(0.32f, 0.34f, 0.3f);
    const ShelfWallParts wall = MakeShelfWall(6, 4, holder);
    ASSERT_EQ(wall.slots.size(), 24u);
    for (std::size_t i = 0; i < wall.slots.size(); ++i) {
        for (std::size_t j = i + 1; j < wall.slots.size(); ++j) {
            // Two holders of equal size are clear of each other once their places differ by a full
            // width in x or a full height in y. Two in the same column have d.x near 0 and so need
            // d.y of at least 0.34.
            const glm::vec3 d = glm::abs(wall.slots[i] - wall.slots[j]);
            EXPECT_TRUE(d.x >= holder.x || d.y >= holder.y) << i << " " << j;
        }
        // The holder stands inside the frame, in front of the back panel.
        const glm::vec3 lo = wall.slots[i] - glm::vec3(holder.x * 0.5f, 0, holder.z * 0.5f);
        // A slot is the middle of the holder's underside: x and z extend half a size each way, y
        // the full height upwards.
        const glm::vec3 hi = wall.slots[i] + glm::vec3(holder.x * 0.5f, holder.y, holder.z * 0.5f);
        EXPECT_TRUE(wall.frame.bounds.Contains(lo) && wall.frame.bounds.Contains(hi)) << i;
        EXPECT_LT(hi.z, -0.02f);
    }
    // Slots run row by row from the bottom, left to right.
    EXPECT_LT(wall.slots[0].x, wall.slots[1].x);
    // With 6 columns, index 6 is the first slot of the second row.
    EXPECT_LT(wall.slots[0].y, wall.slots[6].y);
}

TEST(DrawerChest, DrawersSlideOutAlongZAndStayInTheirRunners) {
    const DrawerChestParts chest = MakeDrawerChest(3);
    ASSERT_EQ(chest.drawerPlaces.size(), 3u);
    for (const glm::vec3& place : chest.drawerPlaces) {
        // All drawers share one mesh, so its bounds are shifted to each place in turn.
        const glm::vec3 lo = chest.drawer.bounds.min() + place, hi = chest.drawer.bounds.max() + place;
        EXPECT_GE(lo.x, chest.chest.bounds.min().x);
        EXPECT_LE(hi.x, chest.chest.bounds.max().x);
        EXPECT_LE(hi.y, chest.chest.bounds.max().y);
        // Open, the drawer's back is still inside the chest.
        EXPECT_LT(lo.z + chest.openZ, chest.chest.bounds.max().z);
    }
    // Places run upwards, and the lowest drawer may reach at most 0.02 above the origin of the
    // next.
    EXPECT_LT(chest.drawerPlaces[0].y + chest.drawer.bounds.max().y, chest.drawerPlaces[1].y + 0.02f);
}

TEST(Boxes, LidsHingeAndRestOnTheirBase) {
    const LidBoxParts box = MakeJewelleryBox();
    // The accepted hinge height runs from 0.021 below the top of the base to 0.001 above it.
    EXPECT_NEAR(box.lidHinge.y, box.base.bounds.max().y - 0.01f, 0.011f);
    EXPECT_NEAR(box.lidHinge.z, box.base.bounds.max().z, 1e-4f);
    // The open lid swings up over the hinge.
    const plat::Mat4 open = Place(box.lidHinge, box.openAngle);
    for (const glm::vec3& p : box.lid.positions) EXPECT_GT(glm::vec3(open * glm::vec4(p, 1.0f)).y, box.lidHinge.y - 0.03f);
    const GiftBoxParts gift = MakeGiftBox();
    // The lid is wider than the base and its closed position is below the base's top, so it fits
    // over the base instead of standing on it.
    EXPECT_GT(gift.lid.bounds.size().x, gift.base.bounds.size().x);
    EXPECT_LT(gift.lidClosedPos.y, gift.base.bounds.max().y);
}

TEST(Tools, PivotsSitOnTheirParents) {
    const LaserDeviceParts laser = MakeLaserDevice();
    EXPECT_TRUE(laser.body.bounds.Contains(laser.armPivot));
    // The pivot may lie right at the arm's underside, so the point tested is 0.02 higher.
    EXPECT_TRUE(laser.arm.bounds.Contains(laser.nozzlePivot + glm::vec3(0, 0.02f, 0)));
    // The beam has to leave at or below the nozzle's tip; starting higher, it would run through
    // the nozzle's own mesh.
    EXPECT_LT(laser.beamOrigin.y, laser.nozzle.bounds.min().y + 0.001f);
    EXPECT_NEAR(glm::length(laser.beamDirection), 1.0f, 1e-6f);
    const PolisherParts polisher = MakePolisher();
    EXPECT_NEAR(polisher.headPivot.y, polisher.body.bounds.min().y, 1e-3f);
    EXPECT_GT(polisher.head.bounds.size().x, polisher.body.bounds.size().x);
}

class JewelleryTest : public ::testing::TestWithParam<int> {};

TEST_P(JewelleryTest, IsSolidWithNamedAttachPointsOnThePiece) {
    const auto kind = static_cast<JewelleryKind>(GetParam());
    const JewelleryPiece piece = MakeJewellery(kind);
    EXPECT_EQ(piece.name, JewelleryKindName(kind));
    test::ExpectSolid(piece.mesh);
    ASSERT_FALSE(piece.attachPoints.empty());
    std::set<std::string> names;
    for (const AttachPoint& a : piece.attachPoints) {
        // insert reports false for a name already present, which would make Find ambiguous.
        EXPECT_TRUE(names.insert(a.name).second) << a.name;
        EXPECT_NEAR(glm::length(a.up), 1.0f, 1e-5f);
        EXPECT_GT(a.gemSize, 0.0f);
        plat::Bounds near = piece.mesh.bounds;
        // A gem sits above its setting, so its point may be outside the metal's bounds by up to
        // one gem size.
        near.Expand(a.gemSize);
        EXPECT_TRUE(near.Contains(a.position)) << a.name;
        // A prong tip lies within the gem's reach of the point.
        float nearest = 1e9f;
        // Measures to vertices, not to surfaces: a gem of size 0.01 needs a vertex closer than
        // 0.006.
        for (const glm::vec3& p : piece.mesh.positions) nearest = std::min(nearest, glm::length(p - a.position));
        EXPECT_LT(nearest, a.gemSize * 0.6f) << a.name;
        // Compares addresses, so Find must return the element inside the piece and the loop must
        // take it by reference.
        EXPECT_EQ(piece.Find(a.name), &a);
    }
    EXPECT_EQ(piece.Find("no such point"), nullptr);
    // The main stone is the biggest.
    for (const AttachPoint& a : piece.attachPoints) EXPECT_LE(a.gemSize, piece.attachPoints.front().gemSize);
}

// Range leaves out its end value, so the last kind tested is kJewelleryKindCount - 1.
INSTANTIATE_TEST_SUITE_P(AllKinds, JewelleryTest, ::testing::Range(0, kJewelleryKindCount),
                         [](const auto& p) { return std::string(JewelleryKindName(static_cast<JewelleryKind>(p.param))); });

}  // namespace
}  // namespace art

namespace art {
namespace {

TEST(MeshChecks, CatchHolesAndFlippedTriangles) {
    const plat::Mesh box = MakeRoundedBox({0.2f, 0.2f, 0.2f}, 0.03f);
    // The undamaged box must pass first, or the failures below would prove nothing.
    ASSERT_TRUE(test::IsClosedAndConsistent(box));
    plat::Mesh holed = box;
    // Dropping three indices removes one triangle, which leaves its neighbours' edges without a
    // run the other way.
    holed.subMeshes[0].resize(holed.subMeshes[0].size() - 3);
    EXPECT_FALSE(test::IsClosedAndConsistent(holed));
    plat::Mesh flipped = box;
    // Indices 3 to 5 form the second triangle. Swapping two of them reverses it, so its edges run
    // twice in one direction and never in the other.
    std::swap(flipped.subMeshes[0][4], flipped.subMeshes[0][5]);
    EXPECT_FALSE(test::IsClosedAndConsistent(flipped));
}

}  // namespace
}  // namespace art
