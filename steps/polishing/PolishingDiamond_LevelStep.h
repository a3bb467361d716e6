#pragma once
// The third crafting step: the cut diamond wears a slightly larger dusty cover, and the player
// rubs it away with a spinning tool that follows the finger. The brush in paintManager paints
// the cover clear where the pointer's ray meets it; the cover's counters give the polished
// share, which fills the satisfaction bar (never going down) and later scores the level.
// Holding the finger near a screen edge turns the diamond. Done appears at the first touch of
// the stone; it turns the diamond back and hands over to the level.
#include "core/LevelStep.h"
#include "core/StepRoles.h"
#include "platform/input/touch.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/choosing/PaintableSetup.h"
#include "steps/polishing/PolishingTool.h"

class SatsficationBar;

class PolishingDiamond_LevelStep : public LevelStep, public CleanedRatioStep, public PaintSurfaceStep {
    PLAT_COMPONENT(PolishingDiamond_LevelStep)
public:
    float rotateSpeed = 150;
    float vibrationTime = 0.1f;
    plat::Ref<plat::ParticleSystem> polishingPArticles;
    plat::Ref<PolishingTool> polishingTool;
    float polishingToolMoveSpeed = 1;
    plat::Ref<plat::GameObject> paintManager;
    plat::LayerMask paintLayer = plat::LayerBit(11);
    plat::Ref<PaintableSetup> paintSetup;
    bool particlesPlaying = false;
    plat::Ref<plat::Camera> mainCam;
    plat::RaycastHit hitInfo;
    plat::Ray ray;
    plat::Ref<DiamondHolder> diamondHolder;
    float currentVibrationTime = 0;
    bool doneButtonActivated = false;
    plat::Quat diamondStartRotation{1, 0, 0, 0};
    float cleanedRatio = 0;
    float PrevoiusCleanedRatio = 0;
    float cleanRatioFator = 1;
    plat::Ref<SatsficationBar> satsficationBar;
    plat::Vec3 polishingDeviceStartPos{0.0f};
    plat::Quat polishingDeviceStartRotation{1, 0, 0, 0};
    float screenWidth = 0;
    float screenHightCenter = 0;
    float screenHightOffset = 0;
    float screenWidthThrehold = 0;
    float screenHieghtThrehold = 0;
    // Scene tuning of our own: where the tool floats when the finger is off the stone (distance
    // from the camera), and the brush's radius as a share of the stone's size.
    float toolMissDepth = 3.5f;
    float brushShareOfStone = 0.12f;

    // ---- the step contract
    void OnStepStartPlaying(bool shwhint) override;
    void OnStepStopPlaying() override;
    void OnDoneButtonPressed() override;

    // The polishing score: the polished share times the bar's factor less 0.1, in [0, 1].
    float GetCleanedRatio() override;
    void SetPaintSetup(PaintableSetup* setup) override { paintSetup = setup; }

    // The progress update: polished share from the counters, the bar never going down.
    void UpdateProgress();

    bool playing() const { return isPlaying; }
    // The object that turns: the holder's diamond (the cover is its child).
    plat::GameObject* Diamond() const;

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence BarSequence();
    plat::Sequence LeaveRoutine();
    void ReturnTool();
    void StopEffects();
    void StartEffects();
    void EdgeTurn(plat::Vec2 p);
    void MeasureScreen();

    plat::SequenceHandle barSequence_;
    bool leaving_ = false;
    bool toolReturning_ = false;
};
