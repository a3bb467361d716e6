#pragma once
// Puts the fitting station into the workshop scene: on the work table, the piece's place and
// the diamond's waiting point in front of the display holder, the camera's pose for dragging
// (looking down toward -Z, as the step's last move to the customer's finger expects), the
// parent of the loose diamonds, and the step itself, handed to the level manager.
#include "platform/core/engine.h"
#include "scene/choosing_station.h"

class LevelManager;
class AttachingUserHandedDiamond_LevelStep;

namespace scene {

AttachingUserHandedDiamond_LevelStep* BuildHandStation(plat::Engine& engine, plat::GameObject* root,
                                                       const ChoosingStation& choosing,
                                                       LevelManager& level);

}  // namespace scene
