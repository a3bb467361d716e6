#pragma once
// The workshop room: floor, walls with the shop window and the door opening, the street seen
// through the glass, side shelves, the counter, the camera and the light; and the glass door
// with its two panes and the customer's start point.
//
// Layout (metres, +Z away from the camera): the counter runs along x at z 0..0.7, the customer
// stands behind it at z 1.2, the back wall is at z 3.3 with the door in its middle. The door
// object is scaled 0.2, so its panes slide in its own units: closed at local x +-3.55 (the
// panes meet in the middle), open at +-6.5.
#include "core/GlassDoor.h"
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace scene {

struct WorkshopPoints {
    plat::GameObject* root = nullptr;
    plat::GameObject* camera = nullptr;
    plat::GameObject* counter = nullptr;
    plat::GameObject* customerSpawn = nullptr;  // where the customer stands at the counter
    // The material slot 0 of each shows the floor / the wallpaper (the shop's upgrades).
    std::vector<plat::Renderer*> floorRenderers;
    std::vector<plat::Renderer*> wallRenderers;
};

WorkshopPoints BuildWorkshopRoom(plat::Engine& engine);
// The door starts open, as the customer is about to come in.
GlassDoor* BuildGlassDoor(plat::Engine& engine, plat::GameObject* parent);

}  // namespace scene
