#pragma once
// The choosing station of the workshop: the front wall of shelves with its display holders
// (kinds 0-7, some locked until a level, some locked for good, the first level's holder), the
// work table and its point, the drawers with their box lids, the camera rig with every view of
// the crafting steps, and the choosing step itself. The camera is put under a pivot turned so
// that its local z runs along the shelves (the step pans along it).
#include <vector>

#include "core/ContentRecords.h"
#include "platform/core/engine.h"
#include "presentation/CameraRig.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/choosing/DrawerHolder.h"

namespace scene {

inline constexpr int kHolderLayer = 8;

struct ChoosingStation {
    ChoosingDiamond_LevelStep* step = nullptr;
    CameraRig* rig = nullptr;
    DrawerHolder* drawers = nullptr;
    plat::GameObject* shelfsParent = nullptr;
    plat::GameObject* tablePoint = nullptr;
    plat::GameObject* workTable = nullptr;
    std::vector<DiamondHolder*> holders;  // in shelf order
};

// `camera` must carry a Camera; `light` is the main light (may be null).
ChoosingStation BuildChoosingStation(plat::Engine& engine, plat::GameObject* root,
                                     plat::GameObject* camera, plat::GameObject* light,
                                     const ColorData& colors);

}  // namespace scene
