// Reference-screen pixel distances come out as the interface canvases scale: on the screen given,
// on the engine's screen (the renderer's where there is one), and on a canvas of its own match.
#include <gtest/gtest.h>

#include "platform/render/render_service.h"
#include "platform/ui/screen_scale.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

class ScreenScaleTest : public test::UiFixture {};

TEST_F(ScreenScaleTest, ADistanceScalesAsACanvasOfTheSameMatchOnEveryScreen) {
    const Vec2 screens[] = {{540, 1170}, {1080, 1920}, {1170, 2532}, {1920, 1080}, {320, 480}};
    for (const Vec2 screen : screens) {
        ui().SetScreenSize(screen);
        for (float match : {0.0f, 0.5f, 1.0f}) {
            canvas->matchWidthOrHeight = match;
            ui().UpdateLayout();
            // Ten reference pixels cover what ten canvas units cover on that screen.
            EXPECT_NEAR(ReferenceToScreenPixels(10.0f, screen, match), 10.0f * canvas->scaleFactor(),
                        1e-4f)
                << screen.x << "x" << screen.y << " match " << match;
            EXPECT_NEAR(ReferenceToScreenPixels(canvas->gameObject(), 10.0f), 10.0f * canvas->scaleFactor(),
                        1e-4f);
        }
    }
    EXPECT_FLOAT_EQ(ReferenceToScreenPixels(10.0f, kReferenceScreen), 10.0f);
    EXPECT_FLOAT_EQ(ReferenceToScreenPixels(10.0f, {0, 0}), 10.0f);  // no screen yet: unscaled
}

TEST_F(ScreenScaleTest, AnElementScalesAsItsRootCanvas) {
    ui().SetScreenSize({540, 1170});
    canvas->matchWidthOrHeight = 1.0f;
    GameObject* child = engine().CreateObject("Nested", &canvas->gameObject());
    child->AddComponent<Canvas>()->matchWidthOrHeight = 0.0f;  // only a root canvas scales
    GameObject* element = engine().CreateObject("Element", child);
    ui().UpdateLayout();
    EXPECT_NEAR(ReferenceToScreenPixels(*element, 10.0f), 10.0f * 1170.0f / 1920.0f, 1e-4f);
    // Outside any canvas: the engine's screen with the default match.
    GameObject* loose = engine().CreateObject("Loose");
    EXPECT_NEAR(ReferenceToScreenPixels(*loose, 10.0f), ReferenceToScreenPixels(engine(), 10.0f),
                1e-4f);
}

TEST_F(ScreenScaleTest, TheEnginesScreenIsTheRenderersOnceThereIsOne) {
    ui().SetScreenSize({540, 960});
    EXPECT_NEAR(ReferenceToScreenPixels(engine(), 10.0f), 5.0f, 1e-4f);
    // The renderer's size wins before the interface has followed it.
    engine().Service<RenderService>().SetScreenSize(2160, 3840);
    EXPECT_NEAR(ReferenceToScreenPixels(engine(), 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(ReferenceToScreenPixels(engine(), 10.0f, 0.0f), 20.0f, 1e-4f);
}

}  // namespace
}  // namespace plat
