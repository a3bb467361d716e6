#pragma once
// The mounting corner of the workshop, on the left wall: a long cabinet of four drawer chests
// holding the gift boxes, with the jewellery shelves above its end nearest the counter (a
// mirror and a few wrapped presents above the rest); the places on the work table where a box
// lands and diamonds wait; the camera views of the step; and the step itself.
//
// The step pans the camera along its parent's local z. The camera is put under a mount whose
// axes are the world's (local z = world z + 1.40), so the holder ranges of the step cover the
// shelves (world z -0.52..0.15) and the drawers (world z -2.98..0.23).
#include <vector>

#include "core/ContentRecords.h"
#include "platform/core/engine.h"
#include "scene/choosing_station.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/BoxContainerHolder.h"
#include "steps/holder/SelectingHolder_LevelStep.h"

namespace scene {

inline constexpr int kAttachmentLayer = 16;  // the pieces on the shelves
inline constexpr int kBoxLayer = 17;         // the gift boxes in the drawers
inline constexpr int kDragLayer = 18;        // the drop markers of a piece being filled

struct HolderStation {
    SelectingHolder_LevelStep* step = nullptr;
    DrawerHolder* drawers = nullptr;
    std::vector<AttachmentHolder*> pieces;    // shelf order: column by column, top row first
    std::vector<BoxContainerHolder*> boxes;   // every box, the pieces' own and the spare ones
};

// `station` gives the camera rig, the work table and the light; `colors` the box colours.
HolderStation BuildHolderStation(plat::Engine& engine, plat::GameObject* root,
                                 const ChoosingStation& station, plat::GameObject* light,
                                 const ColorData& colors);

}  // namespace scene
