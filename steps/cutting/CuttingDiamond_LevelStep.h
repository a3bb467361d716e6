#pragma once
// The second crafting step: the chosen holder stands on the work table, the player turns it in
// quarter turns with the joystick and slices the raw stone with drags (MouseBehaviour). After
// each cut the piece nearer the diamond stays and becomes the stone; the other is knocked off
// the table. Restart-step undoes the last stone cut. Done compares the stone with the ideal
// shape, prepares the diamond for polishing and hands over to the level. On the first level a
// scripted tutorial shows each cut line in turn and ends the step after the last one.
#include <vector>

#include "core/LevelStep.h"
#include "core/StepRoles.h"
#include "platform/input/touch.h"
#include "platform/particles/particle_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/joystick.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/cutting/CuttedRefrence.h"
#include "steps/cutting/CuttingStepIntructions.h"
#include "steps/cutting/MouseBehaviour.h"

class SwipeHintImage;

class CuttingDiamond_LevelStep : public LevelStep, public CutPiecesStep {
    PLAT_COMPONENT(CuttingDiamond_LevelStep)
public:
    CuttingStepIntructions cuttingStepIntructions;
    plat::Ref<plat::GameObject> cuttableManagersHolder;  // shown while the step plays
    // The knock's impulse (one blow, N s; a piece weighs 1 kg): under 1 m/s, so that the piece
    // is seen to hop off, land, bounce and slide away instead of leaving the view at once.
    float explosionPower = 0.8f;
    // How a knocked-off piece meets the table: it skids (polished stone on leather) and bounces.
    float pieceFriction = 0.08f;
    float pieceBounciness = 0.3f;
    plat::Ref<MouseBehaviour> mouseBehaviour;
    plat::Ref<plat::GameObject> cuttableHolders;  // parent of all cut-off pieces
    plat::MaterialPtr paintMaterial;
    plat::Ref<plat::ParticleSystem> explosionParticles;
    float rotationTime = 1;
    float currentRotationTime = 1;
    float cuttingMoveErrorThrehold = 10;  // reference-screen pixels, scaled as the hint line
    plat::Ref<DiamondHolder> diamondHolder;
    plat::Ref<plat::Joystick> joystick;
    plat::Ref<plat::CanvasGroup> joyStickCV;
    bool canRotate = false;
    plat::Touch touch;
    bool diamondCutted = false;
    plat::Quat diamondStartRotation{1, 0, 0, 0};
    std::vector<CuttedRefrence> cuttedRefrencesList;
    CuttedRefrence refrencesToBeAdded;
    int currentTutorialStep = 0;
    plat::Vec2 mouseDownPos{0.0f}, mouseUpPos{0.0f};
    // First level: the green cut guide drawn over the stone along the hint's cut line. The
    // holder's own guides follow its ideal shape, not the tutorial's lines, so they are not
    // shown then: a player who follows the guide makes the cut the tutorial accepts.
    plat::Ref<plat::LineRenderer> tutorialGuide;

    // ---- the step contract
    void OnStepStartPlaying(bool shwhint) override;
    void OnFirstLevelTutorial() override;
    void OnStepStopPlaying() override;
    void OnDoneButtonPressed() override;
    void ResetStep() override;

    // ---- pieces from the cutter (through LevelManager::AddCuttedItems)
    void AddCuttedItems(const std::vector<plat::Ref<plat::GameObject>>& items) override;
    void AddDiamondItems(const std::vector<plat::Ref<plat::GameObject>>& items) override;

    void LaserCuttedDiamond();
    void GoToNextTutorialStep();
    void MouseReleased();

    bool playing() const { return isPlaying; }
    bool guided() const { return firstLevel; }

    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    // The hint hand's swipe of a tutorial entry.
    static void PlayEntrySwipe(SwipeHintImage& hand, const CuttingTutorialSteps& entry);
    // A tutorial cut released too far from the hint line: the line pops and the hand shows the
    // swipe again, so the player sees why nothing was cut.
    void ShowMissedCut(SwipeHintImage& hand, const CuttingTutorialSteps& entry);
    plat::Sequence StartRoutine();
    plat::Sequence PauseAfterRelease();
    plat::Sequence ExplosionBurst();
    plat::Sequence HandOver();
    plat::Sequence ClearRecords();
    // Turns the holder by `degrees` about `axis` (world axes) over 0.5 s, then updates the guides.
    void TurnHolder(plat::Vec3 axis, float degrees);
    // Steps 3 to 5 of a cut: colliders, the kept piece and the falling one (null: none).
    plat::GameObject* SplitPieces(const std::vector<plat::Ref<plat::GameObject>>& items,
                                  plat::GameObject*& falling);
    void SetJoystickGroup(bool interactable, float alpha);
    // The holder's guides for its pose, or on the first level the tutorial guide instead.
    void UpdateGuides(DiamondHolder& holder);
    // Lays the tutorial guide along the hint's cut line as it is shown now, over the stone.
    void PlaceTutorialGuide();

    bool leaving_ = false;
    bool started_ = false;  // the entry has finished and play has begun
    plat::SequenceHandle startRoutine_;
};
