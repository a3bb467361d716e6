/*
 * Looks up the main camera afresh at each enable and stores its object in the canvas on the same
 * object, or null when there is no main camera.
 */
#include "screens/Canvas_SetWorldSpce.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

void Canvas_SetWorldSpce::OnEnable() {
    plat::Canvas* canvas = gameObject().GetComponent<plat::Canvas>();
    if (!canvas) {
        plat::LogWarning("Canvas_SetWorldSpce on " + gameObject().name() + " has no canvas");
        return;
    }
    plat::Camera* main = plat::Camera::main();
    canvas->cameraObject = main ? &main->gameObject() : nullptr;
}
