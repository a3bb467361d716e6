#pragma once
// Puts the cutting station into the workshop scene: the work table on the table layer, the
// laser cutter with its device, beam, sparks, cut line and protection box, the parent of the
// cut-off pieces and the floor they land on, the Done burst, the first-level tutorial script
// and the step itself, handed to the level manager. The cutting view looks straight down on
// the stone, which stands on a stand while the chosen holder's case is hidden; the hint's cut
// line has a canvas of its own that scales with the screen's height, as the view does. It also
// lays out every display holder's stone for cutting (square with its holder; the stone alone
// under a parent of its own; the diamond, the ideal shape and the guides beside it, since the
// stone object goes with each cut).
#include "platform/core/engine.h"
#include "scene/choosing_station.h"

class LevelManager;
class CuttingDiamond_LevelStep;

namespace scene {

inline constexpr int kDiamondLayer = 9;
inline constexpr int kTableLayer = 10;

struct CuttingStation {
    CuttingDiamond_LevelStep* step = nullptr;
    plat::GameObject* props = nullptr;        // cuttableManagersHolder
    plat::GameObject* cutPieces = nullptr;    // cuttableHolders
};

CuttingStation BuildCutting(plat::Engine& engine, plat::GameObject* root,
                            const ChoosingStation& choosing, LevelManager& level);

}  // namespace scene
