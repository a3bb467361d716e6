/*
 * Converts distances tuned on the reference screen to real pixels by multiplying them with one
 * canvas scale factor. The overloads differ in where the factor comes from: a given screen size,
 * the engine's services, or the root canvas above an element.
 */
#include "platform/ui/screen_scale.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace plat {

float ReferencePixelScale(Vec2 screen, float match) {
    return CanvasScaleFactor(screen, kReferenceScreen, match);
}

float ReferenceToScreenPixels(float referencePixels, Vec2 screen, float match) {
    return referencePixels * ReferencePixelScale(screen, match);
}

float ReferenceToScreenPixels(const Engine& engine, float referencePixels, float match) {
    // The renderer knows the real screen; the interface follows it a frame later.
    Vec2 screen = kReferenceScreen;
    // A renderer that reports a side below 1 pixel is passed over, and the interface's size is
    // used instead.
    if (const auto* render = engine.FindService<RenderService>();
        render && render->screenWidth() >= 1 && render->screenHeight() >= 1)
        screen = Vec2(float(render->screenWidth()), float(render->screenHeight()));
    else if (const auto* ui = engine.FindService<UiSystem>())
        screen = ui->screenSize();
    return ReferenceToScreenPixels(referencePixels, screen, match);
}

float ReferenceToScreenPixels(const GameObject& element, float referencePixels) {
    // The canvas's own factor also respects a match other than the default.
    if (const Canvas* root = RootCanvasOf(element)) return referencePixels * root->scaleFactor();
    return ReferenceToScreenPixels(element.engine(), referencePixels);
}

}  // namespace plat
