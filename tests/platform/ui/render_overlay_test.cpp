// With a render service the interface is drawn inside its frame: sprite items in screen pixels,
// after the cameras, at the renderer's screen size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/render_service.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_render_overlay.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

class RenderOverlayTest : public test::UiFixture {};

TEST_F(RenderOverlayTest, InterfaceJoinsTheRenderersFrame) {
    RenderService& render = engine().Service<RenderService>();
    render.SetScreenSize(540, 960);
    UiImage* plain = CreateImage(root(), "Plain", {200, 100}, nullptr, Color(1, 0, 0, 1), {0, 0});
    CreatePanel(root(), "Panel", {400, 400}, Color::White(), {0, 500});
    RunFrames(1);

    EXPECT_EQ(ui().screenSize(), Vec2(540, 960));  // follows the renderer
    const RenderFrame& f = render.lastFrame();
    ASSERT_EQ(f.overlay.size(), 2u);  // one batch per texture change
    const DrawItem& first = f.overlay[0];
    ASSERT_TRUE(first.dynamic && first.material);
    EXPECT_EQ(first.material->shader(), ShaderKind::Sprite);
    EXPECT_FALSE(first.material->mainTexture());
    Vec3 lo(1e9f), hi(-1e9f);
    for (const DynamicVertex& v : first.dynamic->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_EQ(v.color, Vec4(1, 0, 0, 1));
    }
    // 200 x 100 units at half scale, centred on the 540 x 960 screen.
    EXPECT_NEAR(lo.x, 220, 1e-3f);
    EXPECT_NEAR(hi.x, 320, 1e-3f);
    EXPECT_NEAR(lo.y, 455, 1e-3f);
    EXPECT_EQ(first.dynamic->indices.size(), 6u);
    const DrawItem& panel = f.overlay[1];
    EXPECT_EQ(panel.material->mainTexture(), RoundedRectSprite(ui_style::kCornerRadius,
                                                                ui_style::kEdgeSoftness)->texture);
    for (std::uint32_t i : panel.dynamic->indices) EXPECT_LT(i, panel.dynamic->vertices.size());

    // Hidden elements leave the frame; the same texture keeps its material.
    MaterialPtr panelMaterial = panel.material;
    plain->gameObject().SetActive(false);
    RunFrames(1);
    ASSERT_EQ(render.lastFrame().overlay.size(), 1u);
    EXPECT_EQ(render.lastFrame().overlay[0].material, panelMaterial);

    // A drawer of its own replaces the overlay.
    ui().SetDrawer([](const UiDrawList&) {});
    RunFrames(1);
    EXPECT_TRUE(render.lastFrame().overlay.empty());
}

// A scene that shows a picture of its own, made when it is built (as the gallery loads its
// photos): each reload must let the previous scene's picture go once it is no longer drawn.
TEST_F(RenderOverlayTest, PicturesOfUnloadedScenesAreLetGo) {
    engine().Service<RenderService>().SetScreenSize(540, 960);
    std::vector<std::weak_ptr<Texture>> pictures;
    engine().RegisterScene(0, [&](Engine& e) {
        Canvas* sceneCanvas = CreateCanvas(e, "Canvas");
        TexturePtr picture = Texture::Create(64, 64, TextureFormat::RGBA32, false);
        pictures.push_back(picture);
        CreateImage(sceneCanvas->gameObject(), "Photo", {200, 200}, Sprite::Create(picture),
                    Color::White(), {0, 0});
    });
    auto alive = [&] {
        int n = 0;
        for (const auto& p : pictures) n += p.expired() ? 0 : 1;
        return n;
    };
    for (int reload = 0; reload < 5; ++reload) {
        engine().LoadScene(0);
        RunFrames(3);
        ASSERT_FALSE(engine().Service<RenderService>().lastFrame().overlay.empty());
        EXPECT_EQ(alive(), 1) << "after " << reload + 1 << " scene loads";
        EXPECT_FALSE(pictures.back().expired());  // the one on the screen stays
    }
}

}  // namespace
}  // namespace plat
