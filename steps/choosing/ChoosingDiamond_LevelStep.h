#pragma once
// The first crafting step: the player slides the camera along the shelves with horizontal
// swipes, taps a display holder to select its diamond, picks a colour on the colour panel and
// presses Done; the holder's door opens, the holder flies to the work table, the camera follows
// and the level moves on to cutting. On the first level only one holder can be chosen and a
// dark overlay with the hint hand guides the player; on later levels a second tap deselects.
#include "core/ContentRecords.h"
#include "core/LevelStep.h"
#include "core/StepRoles.h"
#include "platform/input/touch.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

class DiamondHolder;

class ChoosingDiamond_LevelStep : public LevelStep, public ColorChangingStep {
    PLAT_COMPONENT(ChoosingDiamond_LevelStep)
public:
    float SWIPE_THRESHOLD = 1.0f;                      // screen pixels per frame
    plat::Vec2 cameraMoveRange{-1.583f, 1.628f};       // the camera's local z while panning
    float camMoveSpeed = 4.0f;                         // units per second
    plat::Ref<plat::GameObject> shelfsHolder;
    plat::LayerMask holderLayer = 0;
    plat::Ref<plat::GameObject> diamandTablePoint;
    plat::Ref<plat::GameObject> shelfsParent;
    plat::Ref<plat::GameObject> firstLevelDiamond;
    plat::Ref<plat::GameObject> locksHolders;
    ColorData colorData;
    plat::Vec2 fingerDown{0.0f}, fingerUp{0.0f};
    plat::Ref<DiamondHolder> diamondHolder;
    plat::Ref<DiamondHolder> tempDiamond;
    plat::Touch touch;
    plat::Ref<plat::Camera> mainCam;
    plat::RaycastHit hit;
    float castDistance = 0;

    void OnStepStartPlaying(bool shwhint) override;
    void OnStepStopPlaying() override;
    void OnDoneButtonPressed() override;
    void OnFirstLevelTutorial() override;
    void ColorChanged(int id) override;

    // The step accepts input (the start sequence has finished).
    bool playing() const { return isPlaying; }
    bool guided() const { return firstLevel; }

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence StartRoutine();
    plat::Sequence LeaveRoutine();
    plat::Sequence OverlaySlide();
    void SwipeCheck();
    void Pan(float direction);
    void HandleTap(plat::Vec2 screen);
    void Mark(DiamondHolder& holder);
    void Unmark(DiamondHolder& holder);
    plat::Camera* Cam();

    bool leaving_ = false;
};
