#pragma once
// The order bubble over the customer's head: the wanted item and a diamond of the wanted kind in
// the wanted colour. Filling it is what fixes the order's three wanted values for the scoring
// (it records them in the level manager) and repeats them on the in-game strip.
#include "core/ContentRecords.h"
#include "core/GameSteps.h"
#include "core/RequirmentWindowBase.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sequence/behaviour.h"

class RequirmentWindow : public RequirmentWindowBase {
    PLAT_COMPONENT(RequirmentWindow)
public:
    plat::Ref<plat::SpriteRenderer> mainImage;        // the wanted item
    plat::Ref<plat::SpriteRenderer> firstColorImage;  // the wanted kind, tinted
    plat::Ref<plat::GameObject> blueBackground;
    Requirements_Data requirements_Data;
    int selectedOptionalItemID = -1;
    int selectedDiamondItemID = 0;
    int selectedcolorID = 0;

    // The picture shown as the wanted item (a sprite name; empty when none).
    const std::string& itemSprite() const { return itemSprite_; }

    void PrepareRequirments(LevelRequermentType levelRequermentType, int attachedItemId,
                            int sentDiamondID) override;

    void Fields(plat::FieldVisitor& f) override;

private:
    std::string itemSprite_;
};
