// The painting components together: a brush ray over a paintable quad lowers the change
// counter's ratio, joins a fast stroke, writes only into the cloned texture, and the counter
// agrees with a full recount.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_access.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_atlas.h"
#include "platform/mesh/painting/change_counter.h"
#include "platform/mesh/painting/material_cloner.h"
#include "platform/mesh/painting/paint_brush.h"
#include "platform/mesh/painting/paintable.h"
#include "platform/mesh/painting/paintable_texture.h"
#include "platform/physics/mesh_collider.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

constexpr Texel kCover{120, 110, 100, 255};

class Painting : public test::EngineFixture {
protected:
    Painting() {
        ResetMeshAccess();
        shared = std::make_shared<TextureData>(64, 64, kCover);
        // A 2 x 2 quad at z = 5 facing the camera at the origin, on layer 11.
        cover = engine().CreateObject("cover");
        cover->SetLayer(11);
        cover->transform().SetPosition({0, 0, 5});
        auto* slot = cover->AddComponent<MeshSlot>();
        slot->mesh = std::make_shared<Mesh>(MakeQuad({2, 2}));
        slot->textures = {{{"_MainTex", shared}}};
        cover->AddComponent<MeshCollider>();
        cover->AddComponent<Paintable>();
        cover->AddComponent<MaterialCloner>(0);
        texture = cover->AddComponent<PaintableTexture>(0, "_MainTex");
        counter = cover->AddComponent<ChangeCounter>();
        counter->paintableTexture = texture;
        counter->mask = slot->mesh;
        counter->maskSubMesh = 0;
        counter->SetEnabled(false);  // settings above take effect when it is enabled
        counter->SetEnabled(true);
        brush = engine().CreateObject("brush")->AddComponent<PaintBrush>();
        brush->layers = LayerBit(11);
        brush->radius = 0.05f;
        brush->hardness = 1.0f;
    }
    // The ray from the origin through the quad's point with texture coordinate uv.
    static Vec3 Through(Vec2 uv) { return Vec3(uv.x * 2 - 1, uv.y * 2 - 1, 5); }

    std::shared_ptr<TextureData> shared;
    GameObject* cover = nullptr;
    PaintableTexture* texture = nullptr;
    ChangeCounter* counter = nullptr;
    PaintBrush* brush = nullptr;
};

TEST_F(Painting, TheBrushPaintsWhereTheRayHitsAndTheRatioFalls) {
    EXPECT_FLOAT_EQ(counter->Ratio(), 1.0f);
    EXPECT_EQ(counter->total(), 64 * 64);
    ASSERT_TRUE(brush->PaintRay(Vec3(0), Through({0.25f, 0.75f})));
    const Texel painted = texture->canvas().texture().Sample({0.25f, 0.75f});
    EXPECT_EQ(painted, (Texel{255, 255, 255, 0}));
    EXPECT_EQ(texture->canvas().texture().Sample({0.75f, 0.25f}), kCover);
    EXPECT_LT(counter->Ratio(), 1.0f);
    EXPECT_GT(counter->Ratio(), 0.9f);
    // A ray that misses the layer paints nothing.
    brush->EndStroke();
    const float before = counter->Ratio();
    brush->layers = LayerBit(3);
    EXPECT_FALSE(brush->PaintRay(Vec3(0), Through({0.75f, 0.25f})));
    EXPECT_FLOAT_EQ(counter->Ratio(), before);
}

TEST_F(Painting, AFastStrokeLeavesNoGaps) {
    brush->PaintRay(Vec3(0), Through({0.1f, 0.5f}));
    brush->PaintRay(Vec3(0), Through({0.9f, 0.5f}));  // one frame later, far away
    for (float u = 0.1f; u <= 0.9f; u += 1.0f / 64.0f)
        EXPECT_EQ(texture->canvas().texture().Sample({u, 0.5f}).a, 0) << "gap at u = " << u;
    // A new stroke does not join to the old one.
    brush->EndStroke();
    brush->PaintRay(Vec3(0), Through({0.1f, 0.1f}));
    brush->PaintRay(Vec3(0), Through({0.9f, 0.9f}));
    EXPECT_EQ(texture->canvas().texture().Sample({0.5f, 0.5f}).a, 0);  // on the new diagonal
}

TEST_F(Painting, PaintReachesOnlyTheClonedTextureAndOnlyTheChangedRectangle) {
    const auto mine = cover->GetComponent<MeshSlot>()->FindTexture(0, "_MainTex");
    ASSERT_NE(mine, nullptr);
    RunFrames(1);
    mine->TakeDirtyRect();  // the renderer shows the fresh copy whole, once
    brush->PaintRay(Vec3(0), Through({0.5f, 0.5f}));
    RunFrames(1);  // LateUpdate writes back
    EXPECT_NE(mine, shared) << "the slot's texture was cloned";
    EXPECT_EQ(shared->Sample({0.5f, 0.5f}), kCover);
    EXPECT_EQ(mine->Sample({0.5f, 0.5f}), (Texel{255, 255, 255, 0}));
    const PixelRect dirty = mine->TakeDirtyRect();
    EXPECT_LE(dirty.width, 8);
    EXPECT_LE(dirty.height, 8);
}

TEST_F(Painting, TheCounterMatchesAFullRecountAfterStrokes) {
    for (int i = 0; i < 30; ++i) {
        const float t = i / 30.0f;
        brush->PaintRay(Vec3(0), Through({0.1f + 0.8f * t, 0.5f + 0.4f * std::sin(9 * t)}));
    }
    TexelCounter fresh(BuildUvCoverageMask(*cover->GetComponent<MeshSlot>()->mesh, 0, 64, 64),
                       Texel{255, 255, 255, 0}, 0.0f);
    fresh.Recount(texture->canvas().texture());
    EXPECT_EQ(counter->differing(), fresh.differing());
    EXPECT_FLOAT_EQ(counter->Ratio(), fresh.Ratio());
    EXPECT_LT(counter->Ratio(), 0.9f);
}

// The quad is 2 units across its 64 texels: 32 texels a unit.
TEST_F(Painting, AWorldRadiusIsTurnedIntoTexelsByTheSurfacesDensity) {
    brush->worldRadius = 0.25f;  // 8 texels
    brush->radius = 0.5f;        // would be 32 texels; the world radius wins
    brush->PaintRay(Vec3(0), Through({0.5f, 0.5f}));
    const TextureData& t = texture->canvas().texture();
    int across = 0;
    for (int x = 0; x < 64; ++x) across += t.GetPixel(x, 32).a == 0;
    EXPECT_NEAR(across, 16, 2);
}

// A box laid out in charts: a stamp at a face's edge stays on that face's chart.
TEST_F(Painting, AStampClippedToItsFaceLeavesTheOtherFacesCharts) {
    auto atlas = std::make_shared<PaintAtlas>(BuildPaintAtlas(MakeBox({2, 2, 2}), {64, 8, 2}));
    auto mesh = std::make_shared<Mesh>(atlas->mesh);
    auto* slot = cover->GetComponent<MeshSlot>();
    slot->mesh = mesh;
    cover->GetComponent<MeshCollider>()->SetSharedMesh(mesh);
    counter->mask = mesh;
    counter->SetEnabled(false);
    counter->SetEnabled(true);
    cover->transform().SetPosition({0, 0, 6});  // the box's near face at z = 5
    brush->radius = 0.3f;  // far wider than a chart
    brush->clipToFace = true;
    ASSERT_TRUE(brush->PaintRay(Vec3(0), Vec3(0.95f, 0.0f, 5.0f)));  // near the face's edge
    const int hitFace = atlas->faceOfTriangle[size_t(brush->lastHit().triangleIndex)];
    const PixelRect own = atlas->charts[size_t(hitFace)];
    const TextureData& t = texture->canvas().texture();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool near = x >= own.x - 1 && x <= own.x + own.width && y >= own.y - 1 && y <= own.y + own.height;
            if (!near) {
                EXPECT_NE(t.GetPixel(x, y).a, 0) << x << ", " << y << " is another face's";
            }
        }
}

}  // namespace
}  // namespace plat
