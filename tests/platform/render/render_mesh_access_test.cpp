// The slicer's and painter's way into the renderer: meshes through MeshFilter, materials and
// textures through MeshRenderer, with MeshSlot objects still served by the stand-in.
#include <gtest/gtest.h>

#include "platform/mesh/mesh_access.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_service.h"
#include "render_test_support.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Tests the table of functions through which mesh slicing and painting code reaches meshes,
// materials and textures. Asking the engine for RenderService puts the renderer's functions into
// this table, which GetMeshAccess then returns. The table is shared by the whole process, so the
// fixture resets it at the end. The tests call it on plain objects and then look at the
// MeshFilter, MeshRenderer and textures that result.
class RenderMeshAccessTest : public test::EngineFixture {
protected:
    RenderMeshAccessTest() { engine().Service<RenderService>(); }  // installs the access
    // This body runs before the base class is torn down, so the table is reset while the engine
    // still exists.
    ~RenderMeshAccessTest() override { ResetMeshAccess(); }
};

TEST_F(RenderMeshAccessTest, MeshesGoThroughTheMeshFilter) {
    const MeshAccess& access = GetMeshAccess();
    GameObject* go = engine().CreateObject("stone");
    EXPECT_EQ(access.getMesh(*go), nullptr);
    auto mesh = test::MakeCube(0.5f);
    // The object has no MeshFilter yet; setting a mesh adds one.
    access.setMesh(*go, mesh);
    ASSERT_NE(go->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(access.getMesh(*go), mesh);
    // Objects with the stand-in keep using it.
    GameObject* slotObject = engine().CreateObject("slot");
    slotObject->AddComponent<MeshSlot>();
    access.setMesh(*slotObject, mesh);
    EXPECT_EQ(slotObject->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(slotObject->GetComponent<MeshSlot>()->mesh, mesh);
}

TEST_F(RenderMeshAccessTest, CopyRendererAddsTheCapMaterialInItsSlot) {
    const MeshAccess& access = GetMeshAccess();
    GameObject* source = engine().CreateObject("stone");
    auto body = Material::Create(ShaderKind::Gem);
    source->AddComponent<MeshRenderer>(body)->SetCastShadows(false);
    GameObject* piece = engine().CreateObject("piece");
    auto cap = Material::Create(ShaderKind::Lit);
    // The cap is wanted in slot 2 while the source has a single material. Slot 1 is filled by
    // repeating the last material, giving body, body, cap, so the slot numbers still match the
    // submeshes.
    access.copyRenderer(*piece, *source, cap, 2);
    const MeshRenderer* r = piece->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->sharedMaterials().size(), 3u);
    EXPECT_EQ(r->sharedMaterials()[0], body);
    EXPECT_EQ(r->sharedMaterials()[1], body);
    EXPECT_EQ(r->sharedMaterials()[2], cap);
    EXPECT_FALSE(r->castShadows());
    EXPECT_EQ(access.materialCount(*piece), 3);
}

TEST_F(RenderMeshAccessTest, PaintedTexelsReachTheMaterialTexture) {
    const MeshAccess& access = GetMeshAccess();
    GameObject* go = engine().CreateObject("stone");
    auto shared = Material::Create(ShaderKind::Lit);
    auto original = Texture::Create(4, 4, TextureFormat::RGB24, false);
    original->SetPixel32(1, 1, {10, 20, 30, 255});
    shared->SetMainTexture(original);
    MeshRenderer* r = go->AddComponent<MeshRenderer>(shared);
    // The renderer has one material, so slot 3 does not exist and nothing is cloned. Cloning slot
    // 0 must come before painting, or the strokes would reach every object that shares the
    // material.
    EXPECT_FALSE(access.cloneMaterial(*go, 3));
    ASSERT_TRUE(access.cloneMaterial(*go, 0));
    EXPECT_NE(r->sharedMaterial(), shared);

    TextureData texels;
    ASSERT_TRUE(access.readTexture(*go, 0, kMainTex, texels));
    EXPECT_EQ(texels.width(), 4);
    EXPECT_EQ(texels.GetPixel(1, 1), (Texel{10, 20, 30, 255}));
    EXPECT_FALSE(access.readTexture(*go, 0, "_Missing", texels));

    texels.SetPixel(2, 3, {200, 0, 0, 128});
    // The rectangle names just the texel set above, at x 2 and y 3, with a size of 1 x 1.
    access.writeTexture(*go, 0, kMainTex, texels, {2, 3, 1, 1});
    const TexturePtr painted = r->sharedMaterial()->mainTexture();
    ASSERT_NE(painted, nullptr);
    // The RGB24 original cannot hold an alpha of 128, so the first write gives the cloned material
    // a new RGBA32 texture that carries over the old texels.
    EXPECT_EQ(painted->format(), TextureFormat::RGBA32);  // painting needs alpha
    EXPECT_EQ(painted->GetPixel32(2, 3), (Color32{200, 0, 0, 128}));
    EXPECT_EQ(painted->GetPixel32(1, 1), (Color32{10, 20, 30, 255}));
    EXPECT_GT(painted->appliedVersion(), 0u);
    // The shared material and its texture are untouched.
    EXPECT_EQ(shared->mainTexture(), original);
    EXPECT_EQ(original->GetPixel32(2, 3), (Color32{0, 0, 0, 255}));

    // Later strokes change only their own texels.
    texels.SetPixel(0, 0, {1, 2, 3, 4});
    access.writeTexture(*go, 0, kMainTex, texels, {0, 0, 1, 1});
    // The texture is already RGBA32 and belongs to this material, so it is written in place. The
    // applied region of one texel shows that the rest need not be uploaded again.
    EXPECT_EQ(r->sharedMaterial()->mainTexture(), painted);
    EXPECT_EQ(painted->appliedRegion(), (RectInt{0, 0, 1, 1}));
}

}  // namespace
}  // namespace plat
