/*
 * Turns the object towards the main camera in each late update, if there is one.
 */
#include "presentation/effects/BillBoard.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

void BillBoard::LateUpdate() {
    plat::Camera* camera = plat::Camera::main();
    if (!camera) return;
    plat::Transform& t = transform();
    const plat::Vec3 toCamera = camera->transform().position() - t.position();
    // At the camera's own position there is no direction to look in.
    if (glm::length(toCamera) < 1e-6f) return;
    t.SetRotation(plat::LookRotation(toCamera, plat::Vec3(0, 1, 0)));
    t.Rotate(plat::Vec3(0, 1, 0), 180.0f, plat::Space::Self);
}
