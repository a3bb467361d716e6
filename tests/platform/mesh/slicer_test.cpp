// Plane slicing: closed pieces whose volumes add up, outward caps, convex pieces of convex
// meshes, attributes carried over, and the cases that must give no cut.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/core/log.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/mesh_slicer.h"
#include "tests/platform/mesh/mesh_checks.h"

namespace plat {
namespace {

using test::ConvexityViolation;
using test::OpenEdgeCount;

// The result of one cut. Both meshes are meaningful only when cut is true; after a plane that
// gives no cut they hold no triangles.
struct Pieces {
    Mesh positive, negative;
    bool cut = false;
};

// Goes through the free function, so no state is shared between calls. Tests about reuse hold a
// MeshSlicer of their own instead. Callers pass a unit normal, and the positive piece lies on the
// side it points to.
Pieces Cut(const Mesh& m, const glm::vec3& normal, const glm::vec3& point) {
    Pieces p;
    p.cut = SliceMesh(m, Plane(normal, point), p.positive, p.negative);
    return p;
}

// Every cap triangle faces away from its piece: along -n for the positive piece.
void ExpectCapFacing(const Mesh& piece, const glm::vec3& outward) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run.
    ASSERT_GE(piece.subMeshCount(), 2u);
    // The cap is the last sub-mesh; the ones before it hold the original faces.
    const auto& cap = piece.subMeshes.back();
    ASSERT_FALSE(cap.empty());
    float area = 0.0f;
    for (std::size_t i = 0; i < cap.size(); i += 3) {
        // The direction comes from the order of the corners, so this tests the winding. The stored
        // normals are separate data and are tested on their own below.
        const glm::vec3 n = TriangleCross(piece.positions[cap[i]], piece.positions[cap[i + 1]],
                                          piece.positions[cap[i + 2]]);
        // The small negative allowance lets triangles of almost no area pass despite rounding.
        EXPECT_GE(glm::dot(n, outward), -1e-9f) << "cap triangle " << i / 3 << " faces inward";
        area += glm::dot(n, outward);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(glm::dot(piece.normals[cap[i + k]], outward), 1.0f, 1e-5f);
            const glm::vec2 uv = piece.uv[cap[i + k]];
            EXPECT_TRUE(uv.x >= -1e-5f && uv.x <= 1.00001f && uv.y >= -1e-5f && uv.y <= 1.00001f);
        }
    }
    // Triangles of zero area pass the check above, so the sum must show that the cap really covers
    // something.
    EXPECT_GT(area, 0.0f);
}

TEST(MeshSlicer, BoxCutThroughCentreGivesTwoClosedHalves) {
    const Mesh box = MakeBox(glm::vec3(1.0f));
    ASSERT_NEAR(MeshVolume(box), 1.0, 1e-6);
    // The box spans -0.5 to 0.5, so a plane at x = 0.2 leaves 0.5 - 0.2 = 0.3 on the positive side
    // and 0.7 on the other.
    const Pieces p = Cut(box, {1, 0, 0}, {0.2f, 0, 0});
    ASSERT_TRUE(p.cut);
    EXPECT_NEAR(MeshVolume(p.positive), 0.3, 1e-5);
    EXPECT_NEAR(MeshVolume(p.negative), 0.7, 1e-5);
    EXPECT_EQ(OpenEdgeCount(p.positive), 0);
    EXPECT_EQ(OpenEdgeCount(p.negative), 0);
    EXPECT_EQ(p.positive.subMeshCount(), 2u);  // original faces + cap
    ExpectCapFacing(p.positive, {-1, 0, 0});
    ExpectCapFacing(p.negative, {1, 0, 0});
    EXPECT_LT(ConvexityViolation(p.positive), 1e-5f);
    EXPECT_LT(ConvexityViolation(p.negative), 1e-5f);
    for (const auto& q : p.positive.positions) EXPECT_GE(q.x, 0.2f - 1e-6f);
    // The bounds must be those of the piece: a box copied from the whole mesh would start at -0.5.
    EXPECT_NEAR(p.positive.bounds.min().x, 0.2f, 1e-6f);
}

TEST(MeshSlicer, CutEdgesKeepInterpolatedNormalsAndTextureCoordinates) {
    // On the box's -Z face uv = (x + 0.5, y + 0.5); new vertices there must follow the same rule.
    const Mesh box = MakeBox(glm::vec3(1.0f));
    // The tilted plane crosses the -Z face: at z = -0.5 it meets the top edge y = 0.5 at x = -0.1,
    // where the new vertex must get uv (0.4, 1).
    const Pieces p = Cut(box, glm::normalize(glm::vec3(1, 0.7f, 0.3f)), {0.1f, 0, 0});
    ASSERT_TRUE(p.cut);
    int checked = 0;
    for (const Mesh* m : {&p.positive, &p.negative}) {
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uv.size(), m->positions.size());
        for (std::uint32_t i : m->subMeshes[0]) {
            // The other faces map their coordinates differently, so vertices are picked by normal.
            // This relies on the cut keeping the normals of a flat face unchanged.
            if (glm::dot(m->normals[i], glm::vec3(0, 0, -1)) < 0.999f) continue;
            const glm::vec3 q = m->positions[i];
            EXPECT_NEAR(m->uv[i].x, q.x + 0.5f, 1e-5f);
            EXPECT_NEAR(m->uv[i].y, q.y + 0.5f, 1e-5f);
            ++checked;
        }
    }
    // Without this the test would pass if the filter skipped everything. It counts index uses, not
    // distinct vertices, so more than 8 takes at least three triangles.
    EXPECT_GT(checked, 8);
}

// Also used by the tests whose planes do cut; name only labels failures.
struct NoCutCase {
    const char* name;
    glm::vec3 normal, point;
};

TEST(MeshSlicer, PlanesThatDoNotPassThroughGiveNoCut) {
    const Mesh box = MakeBox(glm::vec3(1.0f));
    // The box ends at 0.5 on each axis. Planes on a face, an edge or a corner leave no volume on
    // one side, and the sliver case leaves a slab of 4e-6, under the 1e-5 limit.
    const NoCutCase cases[] = {
        {"misses", {0, 1, 0}, {0, 2, 0}},
        {"along a face", {0, 1, 0}, {0, 0.5f, 0}},
        {"along a face, normal inward", {0, -1, 0}, {0, -0.5f, 0}},
        {"sliver thinner than 1e-5", {0, 1, 0}, {0, 0.5f - 4e-6f, 0}},
        {"touching a corner", glm::normalize(glm::vec3(1, 1, 1)), {0.5f, 0.5f, 0.5f}},
        {"touching an edge", glm::normalize(glm::vec3(1, 1, 0)), {0.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        const Pieces p = Cut(box, c.normal, c.point);
        EXPECT_FALSE(p.cut) << c.name;
        // When nothing is cut, both outputs stay empty; the whole mesh is not handed back as the
        // piece on its side.
        EXPECT_EQ(p.positive.TriangleCount(), 0u) << c.name;
        EXPECT_EQ(p.negative.TriangleCount(), 0u) << c.name;
    }
}

TEST(MeshSlicer, PlanesThroughVerticesAndEdgesGiveClosedPieces) {
    const Mesh box = MakeBox(glm::vec3(1.0f));
    // The diagonal x = y contains two whole edges of the box, so existing vertices lie on the
    // plane. The last case leaves a slab of 1e-3, well above the 1e-5 below which no cut is made.
    const NoCutCase cases[] = {
        {"diagonal through two edges", glm::normalize(glm::vec3(1, -1, 0)), {0, 0, 0}},
        {"through one corner", glm::normalize(glm::vec3(1, 1, 1)), {0.5f, -0.5f, 0.5f}},
        {"through three corners", glm::normalize(glm::vec3(1, 1, 1)), {0.5f, -0.5f, -0.5f}},
        {"just inside a face", {0, 1, 0}, {0, 0.5f - 1e-3f, 0}},
    };
    for (const auto& c : cases) {
        const Pieces p = Cut(box, c.normal, c.point);
        ASSERT_TRUE(p.cut) << c.name;
        EXPECT_NEAR(MeshVolume(p.positive) + MeshVolume(p.negative), 1.0, 1e-5) << c.name;
        // The sum alone would also hold if one piece were the whole box and the other empty.
        EXPECT_GT(MeshVolume(p.positive), 0.0) << c.name;
        EXPECT_GT(MeshVolume(p.negative), 0.0) << c.name;
        EXPECT_EQ(OpenEdgeCount(p.positive), 0) << c.name;
        EXPECT_EQ(OpenEdgeCount(p.negative), 0) << c.name;
        EXPECT_LT(ConvexityViolation(p.positive), 1e-5f) << c.name;
        EXPECT_LT(ConvexityViolation(p.negative), 1e-5f) << c.name;
    }
}

TEST(MeshSlicer, APlaneRunningAlongEdgesStillCuts) {
    // x = 0 runs along two meridians of the sphere: no triangle crosses it, yet it cuts.
    const Mesh sphere = MakeSphere(0.1f, 16, 10);
    const Pieces p = Cut(sphere, {1, 0, 0}, {0, 0, 0});
    // Treating the lack of crossed triangles as a miss would fail here. The cap's outline has to
    // come from mesh edges that already lie on the plane.
    ASSERT_TRUE(p.cut);
    EXPECT_NEAR(MeshVolume(p.positive), MeshVolume(p.negative), 1e-7);
    EXPECT_EQ(OpenEdgeCount(p.positive), 0);
    EXPECT_EQ(OpenEdgeCount(p.negative), 0);
    ExpectCapFacing(p.positive, {-1, 0, 0});
}

TEST(MeshSlicer, RandomCutsOfASphereStayClosedConvexAndAddUp) {
    const Mesh sphere = MakeSphere(0.5f, 16, 10);
    const double whole = MeshVolume(sphere);
    ASSERT_GT(whole, 0.0);
    // The fixed seed repeats the generator's sequence, but the distribution may differ between
    // standard libraries, so the tests below hold for whatever planes come out.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    MeshSlicer slicer;
    int cuts = 0;
    for (int i = 0; i < 40; ++i) {
        // The small offset keeps a draw of three zeros from being normalised, which would divide
        // by zero.
        const glm::vec3 n = glm::normalize(glm::vec3(u(rng), u(rng), u(rng)) + glm::vec3(1e-3f));
        // Points fill a cube of half-width 0.45, whose corners lie about 0.78 from the centre,
        // beyond the radius of 0.5. Some planes therefore miss the sphere, and the loop skips
        // those.
        const glm::vec3 point = glm::vec3(u(rng), u(rng), u(rng)) * 0.45f;
        Mesh a, b;
        if (!slicer.Slice(sphere, Plane(n, point), a, b)) continue;
        ++cuts;
        EXPECT_NEAR(MeshVolume(a) + MeshVolume(b), whole, 1e-5 * whole) << "cut " << i;
        EXPECT_EQ(OpenEdgeCount(a), 0) << "cut " << i;
        EXPECT_EQ(OpenEdgeCount(b), 0) << "cut " << i;
        EXPECT_LT(ConvexityViolation(a), 1e-4f) << "cut " << i;
        EXPECT_LT(ConvexityViolation(b), 1e-4f) << "cut " << i;
        EXPECT_EQ(slicer.openLoops(), 0);
        // Cutting a piece again works too (the cap sub-mesh is reused).
        Mesh c, d;
        SliceOptions reuse;
        // Piece a has the original faces in sub-mesh 0 and its cap in 1. Naming 1 puts the new cap
        // faces there too, so the pieces keep two sub-meshes instead of three.
        reuse.capSubMesh = 1;
        // Swapping components and flipping a sign keeps the length, so this normal is a unit
        // vector without normalising again.
        if (slicer.Slice(a, Plane(glm::vec3(n.y, n.z, -n.x), point), c, d, reuse)) {
            EXPECT_EQ(c.subMeshCount(), 2u);
            EXPECT_NEAR(MeshVolume(c) + MeshVolume(d), MeshVolume(a), 1e-5 * whole);
            EXPECT_EQ(OpenEdgeCount(c), 0);
            EXPECT_EQ(OpenEdgeCount(d), 0);
        }
    }
    // Guards against the skip above hiding a slicer that hardly ever cuts.
    EXPECT_GT(cuts, 20);
}

TEST(MeshSlicer, ACutThroughATorusCapsARingWithAHole) {
    const Mesh torus = MakeTorus(0.4f, 0.15f, 32, 16);
    const double whole = MeshVolume(torus);
    ASSERT_GT(whole, 0.0);
    // Through the tube's middle: the section is two circles, one inside the other.
    const Pieces p = Cut(torus, {0, 1, 0}, {0, 0.01f, 0});
    // With a ring radius of 0.4 and a tube radius of 0.15, a plane 0.01 above the middle gives
    // circles of about 0.25 and 0.55. The cap may fill only the band between them, hence the limit
    // of 0.2 below.
    ASSERT_TRUE(p.cut);
    EXPECT_NEAR(MeshVolume(p.positive) + MeshVolume(p.negative), whole, 1e-5 * whole);
    EXPECT_EQ(OpenEdgeCount(p.positive), 0);
    EXPECT_EQ(OpenEdgeCount(p.negative), 0);
    ExpectCapFacing(p.positive, {0, -1, 0});
    ExpectCapFacing(p.negative, {0, 1, 0});
    // The hole stays open: no cap point lies near the centre.
    for (std::uint32_t i : p.positive.subMeshes.back())
        EXPECT_GT(glm::length(glm::vec2(p.positive.positions[i].x, p.positive.positions[i].z)),
                  0.2f);
    // Across the ring: two separate tube sections.
    const Pieces q = Cut(torus, {1, 0, 0}, {0.3f, 0, 0});
    ASSERT_TRUE(q.cut);
    EXPECT_NEAR(MeshVolume(q.positive) + MeshVolume(q.negative), whole, 1e-5 * whole);
    EXPECT_EQ(OpenEdgeCount(q.positive), 0);
    EXPECT_EQ(OpenEdgeCount(q.negative), 0);
}

TEST(MeshSlicer, OpenOrMalformedMeshesNeverCrash) {
    Mesh quad = MakeQuad({1, 1});
    Mesh a, b;
    MeshSlicer slicer;
    // An open sheet is split; its cut edge has no loop to cap.
    EXPECT_TRUE(slicer.Slice(quad, Plane({1, 0, 0}, {0, 0, 0}), a, b));
    // The cap sub-mesh is still added, only empty: otherwise back() would be the sheet's own
    // triangles.
    EXPECT_EQ(a.subMeshes.back().size(), 0u);
    Mesh broken = quad;
    // Three indices are added so that the list still divides into triangles, and the mesh is
    // refused for index 99 being out of range rather than for its length.
    broken.subMeshes[0].push_back(99);
    broken.subMeshes[0].push_back(0);
    broken.subMeshes[0].push_back(1);
    EXPECT_FALSE(slicer.Slice(broken, Plane({1, 0, 0}, {0, 0, 0}), a, b));
    EXPECT_FALSE(slicer.Slice(Mesh{}, Plane({1, 0, 0}, {0, 0, 0}), a, b));
}

// Each set of attributes a mesh can carry is copied by its own loop; every one must reach both
// pieces, with the blended values of cut edges where they belong.
TEST(MeshSlicer, EveryAttributeSetIsCarriedToBothPieces) {
    struct Case {
        const char* name;
        bool normals, uv, colors;
    };
    const Case cases[] = {
        {"positions only", false, false, false}, {"normals", true, false, false},
        {"uv", false, true, false},              {"colours", false, false, true},
        {"normals and colours", true, false, true}, {"everything", true, true, true},
    };
    // Colours follow position linearly, so blending along an edge must keep them on the rule.
    auto colourAt = [](const glm::vec3& q) { return glm::vec4(q + 0.5f, 1.0f); };
    for (const auto& c : cases) {
        Mesh box = MakeBox(glm::vec3(1.0f));
        // MakeBox supplies normals and texture coordinates but no colours, so the first two are
        // taken away where a case lacks them and colours are added where it has them.
        if (!c.normals) box.normals.clear();
        if (!c.uv) box.uv.clear();
        if (c.colors)
            for (const auto& q : box.positions) box.colors.push_back(colourAt(q));
        const Pieces p = Cut(box, glm::normalize(glm::vec3(1, 0.7f, 0.3f)), {0.1f, 0, 0});
        ASSERT_TRUE(p.cut) << c.name;
        EXPECT_NEAR(MeshVolume(p.positive) + MeshVolume(p.negative), 1.0, 1e-5) << c.name;
        for (const Mesh* m : {&p.positive, &p.negative}) {
            const std::size_t n = m->positions.size();
            EXPECT_EQ(OpenEdgeCount(*m), 0) << c.name;
            // A set the source lacks must stay empty in the pieces, not be padded to the vertex
            // count; a set it has must match that count exactly.
            EXPECT_EQ(m->normals.size(), c.normals ? n : 0u) << c.name;
            EXPECT_EQ(m->uv.size(), c.uv ? n : 0u) << c.name;
            EXPECT_EQ(m->colors.size(), c.colors ? n : 0u) << c.name;
            for (std::uint32_t i : m->subMeshes[0]) {
                if (c.normals) {
                    EXPECT_NEAR(glm::length(m->normals[i]), 1.0f, 1e-5f) << c.name;
                }
                if (!c.colors) continue;
                // For example, a vertex made at (0, 0.5, -0.5), halfway along an edge, must have
                // colour (0.5, 1, 0, 1), the average of the two ends.
                const glm::vec4 want = colourAt(m->positions[i]);
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(m->colors[i][k], want[k], 1e-5f) << c.name;
            }
        }
    }
}

// Compares floats exactly and in order, which works because both pieces come from the same
// arithmetic on the same input. Colours are not compared.
bool SamePieces(const Mesh& a, const Mesh& b) {
    return a.positions == b.positions && a.normals == b.normals && a.uv == b.uv &&
           a.subMeshes == b.subMeshes;
}

// The slicer keeps its tables between cuts and grows them when a mesh needs more: one that has
// cut smaller and bigger meshes before must give exactly what a fresh one gives.
TEST(MeshSlicer, AReusedSlicerCutsLikeAFreshOne) {
    // The order matters: the 160 x 80 sphere forces the tables to grow, and the smaller meshes
    // after it would show entries left over from it. The last mesh equals the first, now cut with
    // used tables.
    const Mesh meshes[] = {MakeSphere(0.5f, 8, 5), MakeSphere(0.5f, 160, 80), MakeBox(glm::vec3(1.0f)),
                           MakeTorus(0.4f, 0.15f, 32, 16), MakeSphere(0.5f, 8, 5)};
    const Plane planes[] = {
        Plane(glm::normalize(glm::vec3(1, 0.3f, -0.2f)), glm::vec3(0.05f, 0, 0)),
        Plane(glm::normalize(glm::vec3(1, 1, 1)), glm::vec3(0.5f, -0.5f, -0.5f)),  // box corners
        Plane(glm::vec3(0, 1, 0), glm::vec3(0, 0.01f, 0)),
    };
    MeshSlicer reused;
    int cuts = 0;
    for (std::size_t m = 0; m < std::size(meshes); ++m)
        for (std::size_t k = 0; k < std::size(planes); ++k) {
            // Fresh outputs for each pair, so nothing from the previous round can make the pieces
            // look alike.
            Mesh a, b, c, d;
            const bool again = reused.Slice(meshes[m], planes[k], a, b);
            const bool fresh = SliceMesh(meshes[m], planes[k], c, d);
            ASSERT_EQ(again, fresh) << "mesh " << m << " plane " << k;
            EXPECT_TRUE(SamePieces(a, c)) << "mesh " << m << " plane " << k;
            EXPECT_TRUE(SamePieces(b, d)) << "mesh " << m << " plane " << k;
            cuts += again;
        }
    // Of the 5 * 3 = 15 pairs at least 13 must cut, since two misses would also compare equal and
    // prove nothing.
    EXPECT_GE(cuts, 13);
}

// Indices are checked while the triangles are sorted: a broken mesh is reported, leaves both
// outputs empty whether or not the plane passes through it, and the slicer cuts on normally.
TEST(MeshSlicer, ABrokenMeshIsReportedAndLeavesNoPieces) {
    const Mesh box = MakeBox(glm::vec3(1.0f));
    Mesh broken = box;
    // The bad index is the very last one, so it is found only if the check runs through all the
    // triangles.
    broken.subMeshes[0].back() = 99;
    const NoCutCase cases[] = {
        {"through corners", glm::normalize(glm::vec3(1, 1, 1)), {0.5f, -0.5f, -0.5f}},
        {"through the middle", {1, 0, 0}, {0.1f, 0, 0}},
        {"missing it", {0, 1, 0}, {0, 2, 0}},
    };
    MeshSlicer slicer;
    for (const auto& c : cases) {
        const Plane plane(c.normal, c.point);
        Mesh a, b;
        // A good cut first fills a and b. That they are empty later then shows that the failing
        // call cleared them, not that they were never written.
        ASSERT_TRUE(slicer.Slice(box, Plane({0, 0, 1}, {0, 0, 0.2f}), a, b));
        // Opened after the good cut and anew in each round, so the count of one belongs to the
        // broken mesh alone.
        LogCapture log;
        EXPECT_FALSE(slicer.Slice(broken, plane, a, b)) << c.name;
        EXPECT_EQ(log.CountContaining("malformed"), 1) << c.name;
        EXPECT_TRUE(a.positions.empty() && b.positions.empty()) << c.name;
        EXPECT_EQ(a.TriangleCount() + b.TriangleCount(), 0u) << c.name;
        Mesh e, f, g, h;
        // The slicer that has just failed is compared with a fresh one on the intact box. For the
        // plane that misses, both must return false and leave matching empty pieces.
        EXPECT_EQ(slicer.Slice(box, plane, e, f), SliceMesh(box, plane, g, h)) << c.name;
        EXPECT_TRUE(SamePieces(e, g) && SamePieces(f, h)) << c.name;
    }
}

}  // namespace
}  // namespace plat
