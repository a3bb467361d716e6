#pragma once
// The few step-specific calls the level manager makes beyond the step contract. A step
// component derives from LevelStep and from the role it plays; the level manager finds the role
// by a cast and ignores a step that does not play it.
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/game_object.h"

class AttachmentHolderBase;

// Choosing and holder steps: the colour buttons.
class ColorChangingStep {
public:
    virtual ~ColorChangingStep() = default;
    virtual void ColorChanged(int id) = 0;
};

// Cutting step: the pieces of every finished cut, stone or diamond.
class CutPiecesStep {
public:
    virtual ~CutPiecesStep() = default;
    virtual void AddCuttedItems(const std::vector<plat::Ref<plat::GameObject>>& items) = 0;
    virtual void AddDiamondItems(const std::vector<plat::Ref<plat::GameObject>>& items) = 0;
};

// Polishing step: how much of the stone was polished, 0..1.
class CleanedRatioStep {
public:
    virtual ~CleanedRatioStep() = default;
    virtual float GetCleanedRatio() = 0;
};

// Holder step: the ordered piece type, and the holder the player chose (nullptr: none yet).
class HolderChoiceStep {
public:
    virtual ~HolderChoiceStep() = default;
    virtual void SetShelfItemType(ShelfItemType type) = 0;
    virtual AttachmentHolderBase* ChosenAttachmentHolder() = 0;
};

// Polishing step: the cover's painting set-up registers itself here when it is enabled.
class PaintableSetup;
class PaintSurfaceStep {
public:
    virtual ~PaintSurfaceStep() = default;
    virtual void SetPaintSetup(PaintableSetup* setup) = 0;
};
