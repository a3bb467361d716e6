// The paint cover's atlas: every flat face gets a chart of its own, charts never share texels,
// even a sliver of a face owns texels, and a stamp clipped to a chart stays inside it.
#include <gtest/gtest.h>

#include <set>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_atlas.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/texel_counter.h"

namespace plat {
namespace {

// A box with one corner cut off by a plane that only grazes it: a tiny triangular face.
Mesh GrazedBox() {
    Mesh m = MakeBox({1, 1, 1});
    // Move one corner of the box a hair inward along the diagonal, splitting its three faces'
    // corner triangles off the planes: those become small faces of their own.
    for (glm::vec3& p : m.positions)
        if (p.x > 0.49f && p.y > 0.49f && p.z > 0.49f) p -= glm::vec3(0.004f);
    m.RecalculateBounds();
    return m;
}

// Texel masks of every face of an atlas, by the triangles it lists per face.
std::vector<std::vector<std::uint8_t>> FaceMasks(const PaintAtlas& atlas, int side) {
    std::vector<std::vector<std::uint8_t>> masks;
    for (std::size_t f = 0; f < atlas.charts.size(); ++f) {
        Mesh face;
        face.positions = atlas.mesh.positions;
        face.uv = atlas.mesh.uv;
        face.subMeshes.assign(1, {});
        const auto& idx = atlas.mesh.subMeshes[0];
        for (std::size_t t = 0; t < atlas.faceOfTriangle.size(); ++t)
            if (atlas.faceOfTriangle[t] == int(f))
                face.subMeshes[0].insert(face.subMeshes[0].end(), {idx[3 * t], idx[3 * t + 1], idx[3 * t + 2]});
        masks.push_back(BuildUvCoverageMask(face, 0, side, side));
    }
    return masks;
}

TEST(PaintAtlas, EveryFaceOwnsTexelsAndNoTwoShareAny) {
    struct Case {
        const char* name;
        Mesh mesh;
        std::size_t faces;
    };
    Case cases[] = {{"box", MakeBox({1, 2, 0.5f}), 6}, {"grazed box", GrazedBox(), 0}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintAtlasDef def;
        def.textureSize = 256;
        const PaintAtlas atlas = BuildPaintAtlas(c.mesh, def);
        ASSERT_TRUE(atlas.mesh.IsValid());
        ASSERT_EQ(atlas.mesh.subMeshCount(), 1u);
        EXPECT_EQ(atlas.mesh.TriangleCount(), c.mesh.TriangleCount());
        if (c.faces) {
            EXPECT_EQ(atlas.charts.size(), c.faces);
        }
        std::vector<int> owner(256 * 256, -1);
        const auto masks = FaceMasks(atlas, 256);
        for (std::size_t f = 0; f < masks.size(); ++f) {
            int own = 0;
            for (std::size_t i = 0; i < masks[f].size(); ++i)
                if (masks[f][i]) {
                    EXPECT_EQ(owner[i], -1) << "faces " << owner[i] << " and " << f;
                    owner[i] = int(f);
                    ++own;
                }
            EXPECT_GE(own, 1) << "face " << f << " owns no texel";
        }
        // Charts lie inside the texture and apart from each other.
        for (std::size_t a = 0; a < atlas.charts.size(); ++a) {
            const PixelRect& r = atlas.charts[a];
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 256);
            EXPECT_LE(r.y + r.height, 256);
            for (std::size_t b = a + 1; b < atlas.charts.size(); ++b) {
                const PixelRect& o = atlas.charts[b];
                const bool apart = r.x + r.width < o.x || o.x + o.width < r.x ||
                                   r.y + r.height < o.y || o.y + o.height < r.y;
                EXPECT_TRUE(apart) << a << " and " << b;
            }
        }
    }
}

TEST(PaintAtlas, TheSliversOfAGrazedCornerAreFacesOfTheirOwn) {
    const Mesh m = GrazedBox();
    const PaintAtlas atlas = BuildPaintAtlas(m, {});
    EXPECT_GT(atlas.charts.size(), 6u);
    for (const PixelRect& r : atlas.charts) {
        EXPECT_GE(r.width, PaintAtlasDef{}.minChartTexels);
        EXPECT_GE(r.height, PaintAtlasDef{}.minChartTexels);
    }
}

TEST(PaintAtlas, DegenerateTrianglesAreDroppedAndAnEmptyMeshGivesNothing) {
    Mesh m = MakeBox({1, 1, 1});
    m.subMeshes[0].insert(m.subMeshes[0].end(), {0, 0, 1});  // a line, not a triangle
    const PaintAtlas atlas = BuildPaintAtlas(m, {});
    EXPECT_EQ(atlas.mesh.TriangleCount(), MakeBox({1, 1, 1}).TriangleCount());
    const PaintAtlas none = BuildPaintAtlas(Mesh{}, {});
    EXPECT_TRUE(none.charts.empty());
    EXPECT_EQ(none.mesh.TriangleCount(), 0u);
}

TEST(PaintCanvasClip, AClippedStampChangesOnlyTexelsInsideItsRectangle) {
    PaintCanvas canvas(TextureData(64, 64, {10, 20, 30, 255}));
    BrushStamp s;
    s.uv = {0.5f, 0.5f};
    s.radius = 20;
    s.clip = {28, 24, 10, 12};
    const PixelRect changed = canvas.Stamp(s);
    EXPECT_FALSE(changed.empty());
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool in = x >= 28 && x < 38 && y >= 24 && y < 36;
            const bool painted = canvas.texture().GetPixel(x, y).a != 255;
            if (!in) {
                EXPECT_FALSE(painted) << x << ", " << y;
            }
            inside += painted;
        }
    EXPECT_EQ(inside, 10 * 12);
    // A rectangle outside the texture paints nothing.
    s.clip = {70, 70, 5, 5};
    EXPECT_TRUE(canvas.Stamp(s).empty());
}

}  // namespace
}  // namespace plat
