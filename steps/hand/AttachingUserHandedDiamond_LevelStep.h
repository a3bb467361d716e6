#pragma once
// The last crafting step of a worn order: the piece the customer came in wearing is lifted onto
// the work table, the polished diamond is multiplied into one diamond per attach position, and
// the player drags them onto the piece one at a time while the satisfaction bar fills. When the
// last one is placed, or at Done, a finger piece goes back onto every one of the customer's
// fingers (the piece itself on the main finger) and the level ends; a hand piece stays on the
// table. Input is read only while isPlaying, which the entry and the finish keep clear.
#include <vector>

#include "core/LevelStep.h"
#include "platform/input/touch.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

class AttachmentHolder;
class CharcterHolder;
class DiamondHolder;
class SatsficationBar;

class AttachingUserHandedDiamond_LevelStep : public LevelStep {
    PLAT_COMPONENT(AttachingUserHandedDiamond_LevelStep)
public:
    plat::LayerMask attachmentLayer = 0;       // the attach-position colliders
    float castDistanceOfsset = -0.1f;          // added to castDistance for a dragged diamond
    plat::Ref<plat::GameObject> holderAttachPos;   // the piece's place on the work table
    plat::Ref<plat::GameObject> diamondWaitPoint;  // where the polished diamond waits
    plat::Ref<plat::GameObject> camZoomPos;        // the camera's pose while dragging
    plat::Ref<plat::GameObject> tempHolder;        // parent of the loose diamonds
    plat::Ref<DiamondHolder> diamondHolder;
    plat::Ref<AttachmentHolder> attachmentHolder;
    std::vector<plat::Ref<plat::GameObject>> diamonds;  // still to be placed
    plat::Ref<plat::GameObject> currentDiamond;
    plat::Vec3 startPos{0.0f};
    plat::Quat startRot{1, 0, 0, 0};
    plat::Touch touch;
    plat::Ref<plat::Camera> mainCam;
    plat::RaycastHit hit;
    plat::Ref<plat::GameObject> tempHit;  // not used
    float castDistance = 0;
    plat::Ref<SatsficationBar> satsficationBar;
    int diamondsAdded = 0;   // accepted diamonds other than the last one
    int totalDiamonds = 0;   // the piece's attach positions
    plat::Ref<CharcterHolder> charcterHolder;

    // ---- the step contract
    void OnStepStartPlaying(bool shwhint) override;
    void OnStepStopPlaying() override;
    void OnDoneButtonPressed() override;

    // clamp(diamondsAdded / totalDiamonds * 1.5, 0, 1); the level's score does not use it.
    float GetScore() const;

    bool playing() const { return isPlaying; }
    // A diamond is being dragged (picked up and not yet released).
    bool dragging() const { return dragging_; }

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence StartRoutine();
    plat::Sequence FingerRoutine();
    plat::Sequence TurnCameraTo(plat::Ref<plat::GameObject> target, float seconds);
    void PickUp();
    void Move();
    void Release();
    // The diamond under the finger goes back where it was picked up.
    void PutBack();
    plat::Camera* Cam();

    bool dragging_ = false;
    bool finishing_ = false;
};
