// The render components and service on the null backend: main camera lookup, what gets drawn
// (enabled, active, layer mask, frustum), in which order, material copies, lines, sprites,
// outlines, the quality setting and screen reads of the right size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null/null_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_renderer.h"
#include "render_test_support.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Runs the render components through RenderService with a backend that draws nothing but records
// what it was given. Tests build objects with cameras, meshes, sprites or lines, run a frame, then
// read the service's lastFrame for the collected items and the backend's lastDrawOrder for what
// was drawn and in which order. Most changes to objects are seen only after the next RunFrames
// call. The screen is fixed at 200 x 100, and the expected screen positions follow from that.
class RenderServiceTest : public test::EngineFixture {
protected:
    RenderServiceTest() {
        auto backend = std::make_unique<NullRenderer>();
        // The raw pointer is taken before the move, because the service owns the backend
        // afterwards. It stays usable only as long as the service keeps this backend.
        null_ = backend.get();
        service().SetBackend(std::move(backend));
        service().SetScreenSize(200, 100);
    }
    RenderService& service() { return engine().Service<RenderService>(); }

    Camera* MakeCamera(const char* name, Vec3 position, const char* tag = "MainCamera") {
        GameObject* go = engine().CreateObject(name);
        go->SetTag(tag);
        go->transform().SetPosition(position);
        return go->AddComponent<Camera>();
    }

    MeshRenderer* MakeBox(const char* name, Vec3 position, MaterialPtr material) {
        GameObject* go = engine().CreateObject(name);
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>(test::MakeCube(0.5f));
        return go->AddComponent<MeshRenderer>(std::move(material));
    }

    // Lists material names in the order the backend drew them, which can differ from the order of
    // the frame's items. The names are copied, so the result stays good after the next frame. `at`
    // throws if no such view was drawn.
    std::vector<std::string> DrawnNames(int view = 0) {
        std::vector<std::string> names;
        for (const DrawItem* item : null_->lastDrawOrder().at(view))
            names.push_back(item->material->name());
        return names;
    }

    NullRenderer* null_ = nullptr;
};

// Drawn items are recognised by their material's name, so tests give each object its own.
MaterialPtr Named(const char* name, ShaderKind kind = ShaderKind::Lit) {
    auto m = Material::Create(kind);
    m->SetName(name);
    return m;
}

TEST_F(RenderServiceTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("ui", {0, 0, 0}, "Untagged");
    Camera* first = MakeCamera("first", {0, 0, 0});
    Camera* second = MakeCamera("second", {0, 0, 0});
    // Two enabled cameras carry the tag, and the one made first is chosen. Disabling the component
    // or deactivating its object each takes a camera out of the choice.
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    engine().Destroy(&first->gameObject());
    // The destroyed object is gone once a frame has run. Of the three cameras one is then
    // destroyed and one sits on an inactive object, so only the untagged one is listed, and its
    // tag keeps it from being the main camera.
    RunFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(service().cameras().size(), 1u);
    EXPECT_EQ(service().cameras()[0], other);
}

TEST_F(RenderServiceTest, CameraConversionsUseTheScreenSize) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_EQ(cam->pixelHeight(), 100);
    // The camera looks along +Z from z = -10, so the origin falls on the screen's centre, (100,
    // 50), and the z of the result is the distance of 10 in front of the camera.
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 100, 1e-3);
    EXPECT_NEAR(s.y, 50, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // Half the screen: the rect moves the screen points.
    cam->SetRect({0.5f, 0, 0.5f, 1});
    // The rect starts at x = 0.5 * 200 = 100 and is 100 wide, so its centre lies at 150. The way
    // back needs the depth as z: 10 units in front of the camera gives the origin again.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 150, 1e-3);
    const Vec3 back = cam->ScreenToWorldPoint({150, 50, 10});
    EXPECT_NEAR(glm::length(back - Vec3(0, 0, 0)), 0, 1e-3);
    // The camera follows its object.
    cam->transform().SetPosition({1, 0, -10});
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}).x, 150, 1e-3);
    EXPECT_EQ(Screen::width(), 200);
}

TEST_F(RenderServiceTest, DrawsEnabledVisibleRenderersInOrder) {
    MakeCamera("cam", {0, 0, -10});
    MakeBox("near", {0, 0, 0}, Named("near"));
    MakeBox("far", {0, 0, 30}, Named("far"));
    MakeBox("glass", {0, 0, 5}, Named("glass", ShaderKind::Transparent));
    MakeBox("glassFar", {0, 0, 40}, Named("glassFar", ShaderKind::Transparent));
    MeshRenderer* off = MakeBox("off", {0, 0, 1}, Named("off"));
    off->SetEnabled(false);
    MeshRenderer* hidden = MakeBox("hidden", {0, 0, 1}, Named("hidden"));
    hidden->gameObject().SetActive(false);
    MeshRenderer* behind = MakeBox("behind", {0, 0, -30}, Named("behind"));
    MeshRenderer* layered = MakeBox("layered", {0, 0, 2}, Named("layered"));
    layered->gameObject().SetLayer(5);
    // Clears bit 5 and leaves the others set, so the camera skips layer 5 alone.
    Camera::main()->SetCullingMask(~(1u << 5));
    RunFrames(1);
    // Opaque boxes come first, nearest to farthest: 10 and 40 units away. Transparent ones follow
    // from far to near, 50 before 15, because blending needs what lies behind to be drawn already.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"near", "far", "glassFar", "glass"}));
    EXPECT_FALSE(behind->isVisible());
    // The box behind the camera still casts shadows: it is in the list, out of view.
    bool behindListed = false;
    for (const DrawItem& item : service().lastFrame().views[0].items)
        if (item.material->name() == "behind") behindListed = !item.inView;
    EXPECT_TRUE(behindListed);

    off->SetEnabled(true);
    RunFrames(1);
    // The four from before and the box just switched on; the hidden, layered and out-of-view boxes
    // stay out.
    EXPECT_EQ(DrawnNames().size(), 5u);
}

// A renderer is culled again only when it, its mesh or the view moved: every change that
// decides what is seen shows in the very next frame, and an item drawn again follows its object.
TEST_F(RenderServiceTest, WhatChangedShowsTheNextFrameThoughUnchangedRenderersAreNotCulledAgain) {
    Camera* camera = MakeCamera("cam", {0, 0, -10});
    GameObject* holder = engine().CreateObject("holder");
    MeshRenderer* held = MakeBox("held", {0, 0, 0}, Named("held"));
    held->transform().SetParent(holder, false);
    MeshRenderer* edge = MakeBox("edge", {0, 20, 0}, Named("edge"));  // above the view
    std::shared_ptr<Mesh> grown = test::MakeCube(0.5f);
    edge->gameObject().GetComponent<MeshFilter>()->SetMesh(grown);
    // A shadow caster outside the view would still be listed among the frame's items, and the
    // count of one at the end of this test would be wrong.
    for (MeshRenderer* r : {held, edge}) r->SetCastShadows(false);  // out of view: not listed
    MeshRenderer* added = nullptr;
    // Sorted by name, because this test is about which objects are drawn and not about their
    // order.
    const auto sorted = [this] {
        std::vector<std::string> names = DrawnNames();
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    struct Step {
        const char* change;
        std::function<void()> apply;
        Names drawn;
    };
    // Each step starts from what the earlier ones left, so their order matters. The child goes to
    // local z = -30, behind the camera at -10; moving the parent to z = 30 puts it at -30 + 30 = 0
    // and back in view, without a change to the child's own local position.
    const std::vector<Step> steps = {
        {"nothing", [] {}, {"held"}},
        {"nothing again", [] {}, {"held"}},
        {"the object moves behind the camera", [&] { held->transform().SetLocalPosition({0, 0, -30}); }, {}},
        {"its parent brings it back", [&] { holder->transform().SetPosition({0, 0, 30}); }, {"held"}},
        {"the camera turns away", [&] { camera->transform().SetEulerAngles({0, 180, 0}); }, {}},
        {"the camera turns back", [&] { camera->transform().SetEulerAngles({0, 0, 0}); }, {"held"}},
        {"a mesh grows into the view in place",
         [&] {
             // The half side of 0.5 becomes 30, so the box around y = 20 now spans -10 to 50 and
             // reaches the view. The positions are edited directly, so the bounds are worked out
             // again and the mesh is marked as changed, which is how an edit in place is made
             // known.
             for (Vec3& p : grown->positions) p *= 60.0f;
             grown->RecalculateBounds();
             grown->MarkChanged();
         },
         {"edge", "held"}},
        {"a mesh is swapped for a small one",
         [&] { edge->gameObject().GetComponent<MeshFilter>()->SetMesh(test::MakeCube(0.5f)); }, {"held"}},
        {"an object is added", [&] { added = MakeBox("added", {1, 0, 0}, Named("added")); }, {"added", "held"}},
        {"an object is hidden", [&] { held->gameObject().SetActive(false); }, {"added"}},
        {"it is shown again", [&] { held->gameObject().SetActive(true); }, {"added", "held"}},
        {"a renderer is switched off", [&] { added->SetEnabled(false); }, {"held"}},
        {"it is switched on", [&] { added->SetEnabled(true); }, {"added", "held"}},
        {"an object is removed", [&] { engine().Destroy(&added->gameObject()); }, {"held"}},
    };
    for (const Step& step : steps) {
        step.apply();
        // One frame per step: a change that showed up a frame late would fail here.
        RunFrames(1);
        EXPECT_EQ(sorted(), step.drawn) << "after: " << step.change;
    }
    // The item drawn again carries the object's pose and material of this frame.
    held->transform().SetLocalPosition({2, 0, 0});
    held->SetSharedMaterial(Named("swapped"));
    RunFrames(1);
    ASSERT_EQ(service().lastFrame().views[0].items.size(), 1u);
    const DrawItem& item = service().lastFrame().views[0].items[0];
    EXPECT_EQ(item.material->name(), "swapped");
    EXPECT_NEAR(item.model[3].x, 2, 1e-5);
    EXPECT_NEAR(item.model[3].z, 30, 1e-5);
    EXPECT_NEAR(item.sortPosition.x, 2, 1e-5);
}

TEST_F(RenderServiceTest, CamerasDrawByDepthAndTheMainLightComesFromItsForward) {
    Camera* top = MakeCamera("top", {0, 0, -10});
    // The camera with the higher depth is made first but drawn second, so views[0] belongs to
    // `base` and creation order has no say.
    top->SetDepth(5);
    top->SetClearFlags(ClearFlags::Depth);
    Camera* base = MakeCamera("base", {0, 0, -10}, "Untagged");
    base->SetBackgroundColor(Color::Red());
    GameObject* sun = engine().CreateObject("sun");
    // An unturned light points along +Z; 90 degrees about X turns that to -Y.
    sun->transform().SetEulerAngles({90, 0, 0});  // pointing straight down
    sun->AddComponent<Light>()->SetIntensity(0.8f);
    RunFrames(1);
    const RenderFrame& f = service().lastFrame();
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].clearColor, Color::Red());
    EXPECT_EQ(f.views[1].clear, ClearFlags::Depth);
    EXPECT_TRUE(f.light.enabled);
    EXPECT_NEAR(f.light.direction.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(f.light.intensity, 0.8f);
    // The null screen shows the first view's clear colour, at the screen size.
    std::vector<Color32> px;
    ASSERT_TRUE(null_->ReadPixels({0, 0, 200, 100}, px));
    EXPECT_EQ(px.size(), 200u * 100u);
    // Red is the background of `base`, the view drawn first. The second view clears depth only and
    // so leaves the colour as it is.
    EXPECT_EQ(px[0], (Color32{255, 0, 0, 255}));
}

TEST_F(RenderServiceTest, SubMeshesTakeTheirOwnMaterialAndTheLastOneRepeats) {
    MakeCamera("cam", {0, 0, -10});
    auto mesh = test::MakeCube(0.5f);
    // The cube comes with one submesh; two copies of it make three, one more than the number of
    // materials set below.
    mesh->subMeshes.push_back(mesh->subMeshes[0]);
    mesh->subMeshes.push_back(mesh->subMeshes[0]);
    GameObject* go = engine().CreateObject("multi");
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterials({Named("a"), Named("b")});
    RunFrames(1);
    const auto& items = service().lastFrame().views[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].material->name(), "a");
    EXPECT_EQ(items[1].material->name(), "b");
    // Submesh 2 has no material of its own, so it takes the last in the list, while its item still
    // names submesh 2.
    EXPECT_EQ(items[2].material->name(), "b");
    EXPECT_EQ(items[2].subMesh, 2);
}

TEST_F(RenderServiceTest, MaterialIsThisRenderersOwnCopy) {
    auto shared = Named("shared");
    MeshRenderer* a = MakeBox("a", {0, 0, 0}, shared);
    MeshRenderer* b = MakeBox("b", {0, 0, 0}, shared);
    // Asking for material() gives this renderer a private copy and puts it in its list, so the red
    // reaches neither the shared material nor `b`. Calls to sharedMaterial() do not copy.
    a->material()->SetColor(Color::Red());
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), a->sharedMaterial());  // copied once, not on every call
    // A copy of the object shares the original's materials until it asks for its own.
    GameObject* copy = engine().Instantiate(b->gameObject());
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    // Changing the list the way the shop does: take a copy, change one, give it back.
    std::vector<MaterialPtr> list = b->materials();
    list[0]->SetMainTexture(Texture::Create(2, 2));
    b->SetMaterials(list);
    EXPECT_TRUE(b->sharedMaterial()->HasTexture(kMainTex));
    EXPECT_FALSE(shared->HasTexture(kMainTex));
}

TEST_F(RenderServiceTest, EveryRendererIsARenderer) {
    MeshRenderer* mesh = MakeBox("box", {0, 0, 0}, Named("m"));
    GameObject* icon = engine().CreateObject("icon");
    icon->transform().SetPosition({5, 0, 0});
    SpriteRenderer* sprite = icon->AddComponent<SpriteRenderer>(Sprite::Create(Texture::Create(100, 50)));
    // Looking up the base class Renderer finds the concrete component, so callers need not know
    // whether an object shows a mesh or a sprite.
    EXPECT_EQ(mesh->gameObject().GetComponent<Renderer>(), mesh);
    Renderer* r = icon->GetComponent<Renderer>();
    ASSERT_EQ(r, sprite);
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-5);
    // The 100 x 50 texture makes a sprite 1 x 0.5 units large at the default of 100 pixels per
    // unit, and extents are half of that.
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5);
    EXPECT_NEAR(b.extents.y, 0.25f, 1e-5);
    // A sprite's own material replaces the default one; the sprite's texture is still drawn.
    auto tinted = Named("tinted", ShaderKind::Sprite);
    tinted->SetColor(Color::Red());
    r->SetSharedMaterial(tinted);
    MakeCamera("cam", {5, 0, -10});
    RunFrames(1);
    const auto& items = service().lastFrame().views[0].items;
    ASSERT_EQ(items.size(), 2u);
    // The sprite's item is the one with dynamic geometry. Picking it by that keeps the test
    // independent of the order in which mesh and sprite are listed.
    const DrawItem& drawn = items[1].dynamic ? items[1] : items[0];
    EXPECT_EQ(drawn.material->color(), Color::Red());
    // The drawn material combines both sources: the colour of the material that was set and the
    // texture of the sprite, although `tinted` has no texture.
    EXPECT_EQ(drawn.material->mainTexture(), sprite->sprite()->texture);
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(RenderServiceTest, BoundsFollowTheTransform) {
    MeshRenderer* r = MakeBox("box", {3, 0, 0}, Named("m"));
    r->transform().SetLocalScale({2, 1, 1});
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5);
    // Bounds are in world space: the half side 0.5 times the scale of 2 gives 1 along X, while Y
    // keeps 0.5.
    EXPECT_NEAR(b.extents.x, 1, 1e-5);
    EXPECT_NEAR(b.extents.y, 0.5, 1e-5);
}

TEST_F(RenderServiceTest, OutlineMarksTheObjectWhileEnabled) {
    MakeCamera("cam", {0, 0, -10});
    MeshRenderer* r = MakeBox("box", {0, 0, 0}, Named("m"));
    Outline* outline = r->gameObject().AddComponent<Outline>();
    outline->SetColor(Color::Green());
    RunFrames(1);
    ASSERT_EQ(service().lastFrame().views[0].items.size(), 1u);
    EXPECT_TRUE(service().lastFrame().views[0].items[0].outlined);
    EXPECT_EQ(service().lastFrame().views[0].items[0].outline.color, Color::Green());
    // The component stays on the object and is only switched off; the item must lose its mark in
    // the next frame.
    outline->SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(service().lastFrame().views[0].items[0].outlined);
}

TEST_F(RenderServiceTest, ComponentsAddedOrRemovedAfterTheFirstFrameCountTheNextFrame) {
    MakeCamera("cam", {0, 0, -10});
    MeshRenderer* r = MakeBox("box", {0, 0, 0}, Named("m"));
    RunFrames(1);
    // This reference is used across the following frames, so it depends on the service refilling
    // the same frame and view in place. Each RunFrames changes what it shows.
    const auto& items = service().lastFrame().views.at(0).items;  // filled again every frame
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].outlined);
    Outline* outline = r->gameObject().AddComponent<Outline>();
    RunFrames(1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].outlined);
    engine().Destroy(outline);
    RunFrames(1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].outlined);
    // The renderer stays, but without a MeshFilter it has no mesh, so it adds no item at all.
    // Adding a filter later brings it back without touching the renderer.
    engine().Destroy(r->gameObject().GetComponent<MeshFilter>());
    RunFrames(1);
    EXPECT_TRUE(items.empty());
    r->gameObject().AddComponent<MeshFilter>(test::MakeCube(0.5f));
    RunFrames(1);
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(RenderServiceTest, ShadowDistanceIsTheQualitySetting) {
    MakeCamera("cam", {0, 0, -10});
    QualitySettings::SetShadowDistance(12);
    RunFrames(1);
    EXPECT_FLOAT_EQ(service().lastFrame().shadowDistance, 12);
    // A negative distance is stored as 0. The value is read back at once, with no frame needed.
    QualitySettings::SetShadowDistance(-3);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 0);
}

TEST_F(RenderServiceTest, ReadScreenPixelsFillsATextureOfTheScreenSize) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    cam->SetBackgroundColor(Color::FromBytes(10, 20, 30));
    Texture photo(Screen::width(), Screen::height(), TextureFormat::RGB24, false);
    // Before the first frame there is no picture to read, so the call reports failure instead of
    // passing off an empty texture as a photo.
    EXPECT_FALSE(ReadScreenPixels(photo, {0, 0, Screen::width(), Screen::height()}));  // nothing drawn yet
    RunFrames(1);
    ASSERT_TRUE(ReadScreenPixels(photo, {0, 0, Screen::width(), Screen::height()}));
    // The last texel of the 200 x 100 picture, so the read must have filled the texture up to its
    // far corner.
    EXPECT_EQ(photo.GetPixel32(199, 99), (Color32{10, 20, 30, 255}));
}

TEST_F(RenderServiceTest, LineRibbonHasItsWidthAndFacesTheCamera) {
    GameObject* go = engine().CreateObject("laser");
    go->transform().SetPosition({0, 1, 0});
    LineRenderer* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 0, 0});
    line->SetWidth(0.2f, 0.6f);
    line->SetColors(Color::Red(), Color::Blue());
    // Only positions 0 and 1 exist, so index 7 is dropped and the list does not grow. The four
    // vertices found below confirm it.
    line->SetPosition(7, {9, 9, 9});  // ignored
    DynamicGeometry g;
    line->SetUseWorldSpace(false);
    // With world space off, the points are taken relative to the object, which stands at y = 1.
    line->BuildGeometry({2, 1, -10}, g);
    ASSERT_EQ(g.vertices.size(), 4u);
    ASSERT_EQ(g.indices.size(), 6u);
    // Local space: the object's height applies; the ribbon spreads across the view (here Y).
    EXPECT_NEAR(glm::length(g.vertices[0].position - g.vertices[1].position), 0.2f, 1e-5f);
    EXPECT_NEAR(glm::length(g.vertices[2].position - g.vertices[3].position), 0.6f, 1e-5f);
    EXPECT_NEAR((g.vertices[0].position.y + g.vertices[1].position.y) * 0.5f, 1.0f, 1e-5f);
    EXPECT_NEAR(g.vertices[0].position.z, 0.0f, 1e-5f);
    EXPECT_EQ(Color::FromVec4(g.vertices[0].color), Color::Red());
    EXPECT_EQ(Color::FromVec4(g.vertices[3].color), Color::Blue());
    line->SetPositionCount(1);
    // One point makes no line. The same `g` still holds the ribbon from before, so the empty
    // result shows that BuildGeometry clears what it is given.
    line->BuildGeometry({2, 1, -10}, g);
    EXPECT_TRUE(g.vertices.empty());
}

TEST_F(RenderServiceTest, SpriteQuadIsSizedByPixelsPerUnitAndPivot) {
    MakeCamera("cam", {0, 0, -10});
    auto texture = Texture::Create(200, 100);
    GameObject* go = engine().CreateObject("icon");
    SpriteRenderer* s = go->AddComponent<SpriteRenderer>(
        Sprite::Create(texture, {0, 0, 200, 100}, {0, 0}, 100.0f));
    s->SetColor(Color(1, 1, 1, 0.5f));
    s->SetSortingOrder(3);
    const auto& g = s->geometry();
    ASSERT_EQ(g->vertices.size(), 4u);
    EXPECT_EQ(g->vertices[0].position, Vec3(0, 0, 0));
    // 200 x 100 pixels at 100 pixels per unit make a quad of 2 x 1, and the pivot (0, 0) puts its
    // lower left corner at the object's origin. Vertex 2 is the corner opposite vertex 0.
    EXPECT_EQ(g->vertices[2].position, Vec3(2, 1, 0));
    s->SetFlipX(true);
    // Flipping mirrors the texture coordinates: the left corner now takes the texture's right
    // edge, u = 1. The geometry is fetched anew after the change.
    EXPECT_EQ(s->geometry()->vertices[0].uv.x, 1.0f);
    RunFrames(1);
    const auto& items = service().lastFrame().views[0].items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].material->mainTexture(), texture);
    EXPECT_EQ(items[0].sortingOrder, 3);
    EXPECT_FLOAT_EQ(items[0].tint.a, 0.5f);
}

TEST_F(RenderServiceTest, SpritesOfOneTextureBatchUnderOneMaterial) {
    MakeCamera("cam", {0, 0, -10});
    auto atlas = Texture::Create(64, 64);
    auto other = Texture::Create(8, 8);
    for (int i = 0; i < 3; ++i) {
        GameObject* go = engine().CreateObject("icon");
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        // Each object gets its own Sprite, so the only thing the three have in common is the atlas
        // texture.
        go->AddComponent<SpriteRenderer>(Sprite::Create(atlas, {0, 0, 16, 16}, {0.5f, 0.5f}));
    }
    engine().CreateObject("odd")->AddComponent<SpriteRenderer>(Sprite::Create(other));
    RunFrames(1);
    const auto& items = service().lastFrame().views[0].items;
    ASSERT_EQ(items.size(), 4u);
    // These compare pointers: sprites of one texture must share a single material object, as equal
    // but separate ones could not be drawn together as one batch. The indices rely on items being
    // listed in the order the objects were made.
    EXPECT_EQ(items[0].material, items[1].material);
    EXPECT_EQ(items[1].material, items[2].material);
    EXPECT_NE(items[0].material, items[3].material);
    EXPECT_EQ(items[3].material->mainTexture(), other);
}

TEST_F(RenderServiceTest, PassesAddToEveryViewAndTheOverlayComesLast) {
    MakeCamera("cam", {0, 0, -10});
    int viewCalls = 0;
    // The pass runs once for each view of a frame and may append items of its own. There is one
    // camera, so one call per frame is expected, and the returned id is what removes the pass
    // later.
    const int id = service().AddViewPass([&](const Camera&, RenderView& view) {
        ++viewCalls;
        DrawItem item;
        item.material = Named("particles", ShaderKind::Particle);
        view.items.push_back(item);
    });
    std::vector<int> overlayOrder;
    // The pass with order 10 is added before the one with -1, so the expected {1, 2} can only come
    // from sorting by the order number.
    service().AddOverlayPass([&](std::vector<DrawItem>&) { overlayOrder.push_back(2); }, 10);
    service().AddOverlayPass([&](std::vector<DrawItem>&) { overlayOrder.push_back(1); }, -1);
    RunFrames(1);
    EXPECT_EQ(viewCalls, 1);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"particles"}));
    // Compared before the next frame, because the overlay passes stay registered and would append
    // to the list again.
    EXPECT_EQ(overlayOrder, (std::vector<int>{1, 2}));
    // Removal takes effect from the next frame, where the count of calls must stay at 1.
    service().RemovePass(id);
    RunFrames(1);
    EXPECT_EQ(viewCalls, 1);
}

}  // namespace
}  // namespace plat
