#pragma once
// Puts the mounting corner and its interface into the workshop scene, hands the step to the
// level manager and the box panel to the HUD, and checks that every shelf item the content
// lists can be found on the shelves.
#include "core/ContentRecords.h"
#include "platform/core/engine.h"
#include "scene/choosing_station.h"
#include "scene/holder_interface.h"
#include "scene/holder_station.h"

class LevelManager;

namespace scene {

struct Holder {
    HolderStation station;
    HolderInterface ui;
};

Holder BuildHolder(plat::Engine& engine, plat::GameObject* root, const ChoosingStation& choosing,
                   const GameContent& content, LevelManager& level);

}  // namespace scene
