#pragma once
// Ties a viewpoint to its placements: where the camera stands and looks, and where the main
// light stands and shines, both as scene points (their world pose is read when a move starts).
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "presentation/CamView.h"

struct CameraShopLocation {
    CamView camView = CamView::startPos;
    plat::Ref<plat::GameObject> camPos;
    plat::Ref<plat::GameObject> lightPos;

    void Fields(plat::FieldVisitor& f) { f("camView", camView)("camPos", camPos)("lightPos", lightPos); }
};
