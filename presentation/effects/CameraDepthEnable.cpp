/*
 * Hands the configured depth-texture mode to a camera once, at start, or logs a warning when none
 * is found.
 */
#include "presentation/effects/CameraDepthEnable.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

void CameraDepthEnable::Start() {
    if (!mainCamera) mainCamera = gameObject().GetComponent<plat::Camera>();
    if (!mainCamera) {
        plat::LogWarning("CameraDepthEnable on " + gameObject().name() + " has no camera");
        return;
    }
    mainCamera->SetDepthTextureMode(depthTextureMode);
}
