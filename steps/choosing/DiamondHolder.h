#pragma once
// One display holder on the shelves and the diamond it carries through every crafting step:
// its lock, the stone the player cuts, the hidden ideal shape, the three cut guides, the
// outlines, the door, and the chosen colour. The choosing step marks and recolours it; cutting
// shows the guides and, at the end, asks it to prepare the diamond for polishing.
#include "core/ContentRecords.h"
#include "core/DiamondHolderBase.h"
#include "steps/choosing/DiamondLockState.h"

namespace plat {
class Outline;
class SliceTarget;
class Renderer;
}  // namespace plat

class DiamondHolder : public DiamondHolderBase {
    PLAT_COMPONENT(DiamondHolder)
public:
    DiamondLockState diamondLockState = DiamondLockState::none;
    plat::Ref<plat::GameObject> lockedObject;
    int levelLockIndex = -1;
    plat::Ref<plat::Outline> cuttableOuline;
    plat::Ref<plat::Outline> diamondOutline;
    plat::Ref<plat::GameObject> diamondPos;
    plat::Ref<plat::GameObject> diamond;
    plat::Ref<plat::GameObject> stone;
    plat::Ref<plat::GameObject> originalDiamond;
    plat::Ref<plat::SliceTarget> cuttableMeshTarget;
    // colorId (-1: none yet) and diamondID are DiamondHolderBase's.
    plat::Ref<plat::GameObject> topGuid, upperGuid, sideGuid;
    float targetScale = 0.9f;
    plat::Ref<plat::GameObject> HolderDoor;
    float checkOriginalThreshold = 0.125f;
    bool isRealStoneSelected = false;

    // Stone and ideal shape take component.mat, the diamond component.mat2.
    void ChangeColor(int id, const ColorComponent& component);
    // The swatch colour of colorId in the choosing step's table (white when there is none).
    plat::Color GetCurrentColor() const;
    // Shows the first guide (top, side, upper) whose forward axis is within |forward . up| >= 0.9,
    // hiding the others; hides all three when none is.
    void CheckGuids();
    void DisableAllGuids();
    // Whether the cut stone matches the ideal shape within `percentage` world units on every
    // corner and size, and is nowhere smaller than it.
    bool CheckOriginalDiamondAppear(float percentage) const;
    // Ends cutting: swaps in the ideal shape when the cut was good (always on the first level),
    // makes the target uncuttable, adds the paintable cover (in `paintMAt`) and makes the target
    // the diamond; the gem that was inside the raw stone is hidden.
    void AddPaintableObj(const plat::MaterialPtr& paintMAt, bool isFirstLevel);

    // The renderer that stands for the stone (its own, else its first child's).
    plat::Renderer* StoneRenderer() const;
    // The cover copy that polishing paints (set by AddPaintableObj).
    plat::Ref<plat::GameObject> paintCover;
    // The cover of `target`: a copy of its shape, 1.01 times as large, on the paint layer, in
    // the paint material, with texture coordinates that give every face texels of its own.
    plat::GameObject* MakePaintCover(plat::GameObject& target, const plat::MaterialPtr& paintMAt);

    void Start() override;
    void Fields(plat::FieldVisitor& f) override;
};
