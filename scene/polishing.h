#pragma once
// Puts the polishing station into the workshop scene: the dusty paint material the cutting step
// hands to the cover, the brush (paintManager), the spinning polishing tool resting beside the
// work table, the dust at the contact point, and the step itself, handed to the level manager.
// The step keeps the cutting view (straight down on the stone), only narrowing the field of view.
#include "platform/core/engine.h"
#include "scene/choosing_station.h"

class LevelManager;
class PolishingDiamond_LevelStep;

namespace scene {

inline constexpr int kPaintLayer = 11;

struct PolishingStation {
    PolishingDiamond_LevelStep* step = nullptr;
    plat::GameObject* paintManager = nullptr;
};

PolishingStation BuildPolishing(plat::Engine& engine, plat::GameObject* root,
                                const ChoosingStation& choosing, LevelManager& level);

}  // namespace scene
