#pragma once
// Puts the choosing station and its interface into the workshop scene and hands them to the
// level manager and the HUD.
#include "core/ContentRecords.h"
#include "platform/core/engine.h"
#include "scene/choosing_interface.h"
#include "scene/choosing_station.h"

class LevelManager;

namespace scene {

struct Choosing {
    ChoosingStation station;
    ChoosingInterface ui;
};

// `root` holds the room (its "Directional Light" is the rig's light), `camera` the main camera.
Choosing BuildChoosing(plat::Engine& engine, plat::GameObject* root, plat::GameObject* camera,
                       const GameContent& content, LevelManager& level);

}  // namespace scene
