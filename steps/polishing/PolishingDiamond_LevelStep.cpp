/*
 * Lets the player polish the diamond with one finger: each frame a ray through the touch paints
 * the stone, carries the tool and dust to the hit point and feeds the satisfaction bar.
 * OnStepStartPlaying has to run first, because it finds the diamond, sizes the brush and records
 * the poses that the stone and tool later return to. A finger far enough from the centre also
 * turns the stone, whether or not the ray hits it. Done stops the step, turns the stone back and
 * then moves the level on.
 */
#include "steps/polishing/PolishingDiamond_LevelStep.h"

#include <cmath>

#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "customer/SatsficationBar.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/mesh/painting/paint_brush.h"
#include "platform/render/renderer.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "presentation/CameraRig.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"

namespace {

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

SwipeHintImage* Hand() { return SwipeHintImage::instance.get(); }

// A brush on the object itself wins over one among its children. Null means there is no brush, and
// Update then falls back to a physics raycast.
plat::PaintBrush* Brush(const plat::Ref<plat::GameObject>& manager) {
    plat::GameObject* o = manager.get();
    if (!o) return nullptr;
    if (auto* b = o->GetComponent<plat::PaintBrush>()) return b;
    return o->GetComponentInChildren<plat::PaintBrush>(true);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void PolishingDiamond_LevelStep::Start() {
    MeasureScreen();
    mainCam = plat::Camera::main();
}

// Derives the limits EdgeTurn compares the finger with. A 1000 by 2000 pixel camera gives
// screenWidth 500 (the centre x, not the full width), screenHightOffset 500, screenWidthThrehold
// 250 and screenHieghtThrehold (1000 - 500) * 0.625 = 312.5. Without a camera they all become 0.
void PolishingDiamond_LevelStep::MeasureScreen() {
    const plat::Camera* cam = mainCam ? mainCam.get() : plat::Camera::main();
    const float w = cam ? float(cam->pixelWidth()) : 0.0f;
    const float h = cam ? float(cam->pixelHeight()) : 0.0f;
    screenWidth = 0.5f * w;
    screenHightOffset = 0.25f * h;
    screenWidthThrehold = 0.5f * screenWidth;
    screenHieghtThrehold = (0.5f * h - screenHightOffset) * 0.625f;
}

plat::GameObject* PolishingDiamond_LevelStep::Diamond() const {
    DiamondHolder* holder = diamondHolder.get();
    return holder ? holder->diamond.get() : nullptr;
}

// ---------------------------------------------------------------- the step contract

void PolishingDiamond_LevelStep::OnStepStartPlaying(bool shwhint) {
    LevelManager* level = LevelManager::instance.get();
    // A holder of another type casts to null; Diamond() then returns null and the step still runs,
    // without a stone to turn.
    diamondHolder = level ? dynamic_cast<DiamondHolder*>(level->diamondHolder.get()) : nullptr;
    showHint = shwhint;
    if (!mainCam) mainCam = plat::Camera::main();
    MeasureScreen();
    if (CameraRig* rig = CameraRig::instance.get()) rig->GotoFOV(41, 0.5f);
    if (LevelInterface* hud = LevelInterface::current.get()) satsficationBar = hud->satsficationBar;
    barSequence_ = StartSequence(BarSequence());

    Show(paintManager, true);
    if (PolishingTool* tool = polishingTool.get()) tool->gameObject().SetActive(true);

    plat::GameObject* diamond = Diamond();
    if (!diamond) plat::LogError("PolishingDiamond_LevelStep: no diamond to polish");
    // Taken before any turning, so that LeaveRoutine can bring the stone back to this orientation.
    if (diamond) diamondStartRotation = diamond->transform().localRotation();
    if (PolishingTool* tool = polishingTool.get()) {
        polishingDeviceStartPos = tool->transform().position();
        polishingDeviceStartRotation = tool->transform().rotation();
    }
    // The brush covers the same share of every stone, however large the stone is shown.
    if (plat::PaintBrush* brush = Brush(paintManager)) {
        brush->layers = paintLayer;
        brush->maxDistance = 25;
        const DiamondHolder* holder = diamondHolder.get();
        plat::GameObject* cover = holder ? holder->paintCover.get() : nullptr;
        const plat::Renderer* r = cover ? cover->GetComponent<plat::Renderer>() : nullptr;
        if (r) {
            const plat::Vec3 size = r->bounds().size();
            // The longest side of the cover's bounds sets the radius: a cover of 2 by 1 by 1.5
            // gives twice brushShareOfStone. Without a cover renderer the brush keeps the radius
            // it had.
            brush->worldRadius = brushShareOfStone * std::max({size.x, size.y, size.z});
        }
    }

    if (showHint)
        if (SwipeHintImage* hand = Hand()) {
            hand->SetloopingArrowsState(true);
            hand->SwipeBetweenPoints({{0, 0}, {-75, 50}, {-75, -50}, {0, 0}, {150, 50}, {150, -50}, {0, 0}});
        }
    isPlaying = true;
    // The stone need not stand at mid-screen, so its own screen height serves as the centre for up
    // and down turning.
    if (diamond && mainCam)
        screenHightCenter = mainCam->WorldToScreenPoint(diamond->transform().position()).y;
}

plat::Sequence PolishingDiamond_LevelStep::BarSequence() {
    co_await plat::Seconds(1.25);
    if (SatsficationBar* bar = satsficationBar.get()) bar->gameObject().SetActive(true);
    const DiamondHolder* holder = diamondHolder.get();
    // The factor lets the bar fill before the stone is fully cleaned: a cleaned ratio of 0.5
    // already gives 1 with a real stone, while other stones need about 0.83.
    cleanRatioFator = holder && holder->isRealStoneSelected ? 2.0f : 1.2f;
}

void PolishingDiamond_LevelStep::OnStepStopPlaying() {
    // Cleared first, so Update does no more painting or turning once the step is being taken down.
    isPlaying = false;
    StopSequence(barSequence_);  // a bar shown after the step ended would stay up
    barSequence_ = {};
    StopEffects();
    if (plat::PaintBrush* brush = Brush(paintManager)) brush->EndStroke();
    Show(paintManager, false);
    if (SatsficationBar* bar = satsficationBar.get()) bar->gameObject().SetActive(false);
    if (PolishingTool* tool = polishingTool.get()) tool->gameObject().SetActive(false);
    if (PaintableSetup* setup = paintSetup.get()) setup->RemoveComponenets();
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
}

void PolishingDiamond_LevelStep::OnDoneButtonPressed() {
    // Only the playing step takes Done, and only once.
    if (!isPlaying || leaving_) return;
    // Stays set during the wait in LeaveRoutine, so a second press cannot advance the level twice.
    leaving_ = true;
    OnStepStopPlaying();
    StartSequence(LeaveRoutine());
}

plat::Sequence PolishingDiamond_LevelStep::LeaveRoutine() {
    if (plat::GameObject* diamond = Diamond())
        plat::TweenRotateLocal(*diamond, diamondStartRotation, 0.5f);
    // Outlasts the 0.5 s turn by 0.3 s, so the stone is back in its starting orientation before
    // the level moves on.
    co_await plat::Seconds(0.8);
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

// Uses the latest ratio, not the best one the bar shows, and a factor lowered by 0.1: with factor
// 2, a cleaned ratio of 0.4 gives 0.4 * 1.9 = 0.76.
float PolishingDiamond_LevelStep::GetCleanedRatio() {
    return plat::Clamp01(cleanedRatio * (cleanRatioFator - 0.1f));
}

// ---------------------------------------------------------------- every frame

void PolishingDiamond_LevelStep::StartEffects() {
    if (particlesPlaying) return;
    particlesPlaying = true;
    if (PolishingTool* tool = polishingTool.get()) tool->StartEffect();
    if (plat::ParticleSystem* dust = polishingPArticles.get()) dust->Play();
}

void PolishingDiamond_LevelStep::StopEffects() {
    if (!particlesPlaying) return;
    particlesPlaying = false;
    if (PolishingTool* tool = polishingTool.get()) tool->EndEffect();
    if (plat::ParticleSystem* dust = polishingPArticles.get()) dust->Stop();
}

// Called on every frame without a usable touch, so toolReturning_ keeps the two tweens from being
// started again each frame. The next touch clears it.
void PolishingDiamond_LevelStep::ReturnTool() {
    PolishingTool* tool = polishingTool.get();
    if (!tool || toolReturning_) return;
    toolReturning_ = true;
    plat::TweenMove(tool->gameObject(), polishingDeviceStartPos, 0.25f);
    plat::TweenRotate(tool->gameObject(), polishingDeviceStartRotation, 0.25f);
}

void PolishingDiamond_LevelStep::Update() {
    if (!isPlaying) return;
    auto* input = engine().FindService<plat::InputSystem>();
    plat::Camera* cam = mainCam.get();
    bool down = input && input->touchCount() > 0;
    plat::Touch touch;
    if (down) {
        touch = input->GetTouch(0);
        // A touch that ended or was cancelled in this frame is still listed, but counts as no
        // finger.
        down = touch.phase != plat::TouchPhase::Ended && touch.phase != plat::TouchPhase::Canceled;
    }
    auto* events = engine().FindService<plat::EventSystem>();
    plat::PaintBrush* brush = Brush(paintManager);
    // A finger on a UI element is treated as lifted, so pressing a button neither paints nor turns
    // the stone.
    if (!down || !cam || (events && events->IsPointerOverElement(touch.fingerId))) {
        StopEffects();
        if (brush) brush->EndStroke();
        ReturnTool();
        return;
    }
    toolReturning_ = false;

    const float dt = plat::Time::deltaTime();
    ray = cam->ScreenPointToRay(touch.position);
    PolishingTool* tool = polishingTool.get();
    const bool touched = brush ? brush->PaintRay(ray.origin, ray.direction) : false;
    // With a brush, its own hit test decides alone and a miss is final; the physics raycast is
    // used only when there is no brush.
    if (touched || (!brush && engine().Service<plat::PhysicsWorld>().Raycast(ray, hitInfo, 25, paintLayer))) {
        // Copied so that the code below reads the same hitInfo whichever test found the hit.
        if (brush) hitInfo = brush->lastHit();
        if (plat::ParticleSystem* dust = polishingPArticles.get())
            dust->transform().SetPosition(hitInfo.point);
        if (tool) {
            tool->transform().SetPosition(hitInfo.point);
            // The tool jumps to the hit point but leans towards the surface normal gradually: with
            // speed 10 and a 0.02 s frame it covers a fifth of the remaining angle.
            const plat::Quat toNormal = plat::FromToRotation(plat::kUp, hitInfo.normal);
            tool->transform().SetRotation(
                plat::Slerp(tool->transform().rotation(), toNormal, dt * polishingToolMoveSpeed));
        }
        // Time adds up only during contact, so vibrations come at intervals of a little over
        // vibrationTime and lifting the finger pauses the count.
        currentVibrationTime += dt;
        if (currentVibrationTime > vibrationTime) {
            currentVibrationTime = 0;
            Vibration::Vibrate(50);
        }
        StartEffects();
        // Done becomes available at the first contact with the stone, whatever the cleaned ratio.
        if (!doneButtonActivated) {
            doneButtonActivated = true;
            if (UIManager* hud = UIManager::instance.get()) hud->ActivateDoneButton();
        }
        UpdateProgress();
        if (showHint)
            if (SwipeHintImage* hand = Hand()) hand->StopHand();
    } else {
        StopEffects();
        if (tool) {
            // Off the stone the tool follows the finger at toolMissDepth from the camera, with its
            // rotation reset.
            tool->transform().SetPosition(cam->ScreenToWorldPoint(
                plat::Vec3(touch.position.x, touch.position.y, toolMissDepth)));
            tool->transform().SetRotation(plat::Quat(1, 0, 0, 0));
        }
    }
    EdgeTurn(touch.position);
}

// Turns the stone while the finger is outside a central band, along the axis on which it lies
// further from mid-screen. On a 1000 by 2000 screen a finger at (900, 1000) is 400 from the centre
// x, beyond the limit of 250, and turns it at rotateSpeed; at (600, 1000) it does nothing.
void PolishingDiamond_LevelStep::EdgeTurn(plat::Vec2 p) {
    plat::GameObject* diamond = Diamond();
    const plat::Camera* cam = mainCam.get();
    if (!diamond || !cam) return;
    const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
    const bool ideal = diamondHolder && diamondHolder->isRealStoneSelected;
    plat::Vec3 axis(0.0f);
    float speed = 0;
    if (std::fabs(p.x - w * 0.5f) > std::fabs(p.y - h * 0.5f)) {
        if (std::fabs(p.x - screenWidth) <= screenWidthThrehold) return;
        axis = ideal ? -transform().up() : transform().forward();
        speed = p.x > screenWidth ? rotateSpeed : -rotateSpeed;
    } else {
        // The axis was chosen from mid-screen, but the limit and the direction are measured from
        // the stone's height on screen.
        if (std::fabs(p.y - screenHightCenter) <= screenHieghtThrehold) return;
        axis = ideal ? -transform().right() : transform().right();
        speed = p.y > screenHightCenter ? rotateSpeed : -rotateSpeed;
    }
    const float dt = plat::Time::deltaTime();
    // Multiplying on the right applies the turn in the stone's own frame, and dt makes its speed
    // independent of the frame rate.
    diamond->transform().SetLocalRotation(diamond->transform().localRotation() *
                                          plat::Euler(axis * speed * dt));
}

// Averages the counters that still exist and inverts the result: ratios of 0.5 and 0.7 average
// 0.6, so cleanedRatio is 0.4 and, with factor 2, the bar gets 0.8.
void PolishingDiamond_LevelStep::UpdateProgress() {
    PaintableSetup* setup = paintSetup.get();
    if (!setup) return;
    float sum = 0;
    int n = 0;
    for (const plat::Ref<plat::ChangeCounter>& counter : setup->changeCounters)
        if (plat::ChangeCounter* c = counter.get()) {
            sum += c->Ratio();
            ++n;
        }
    // Keeps the last progress and avoids dividing by zero when no counter is left.
    if (n == 0) return;
    cleanedRatio = 1.0f - sum / float(n);
    // Keeping the highest ratio so far means the bar does not slide back if a later reading is
    // lower.
    PrevoiusCleanedRatio = std::max(cleanedRatio, PrevoiusCleanedRatio);
    if (SatsficationBar* bar = satsficationBar.get()) bar->SetSliderValue(PrevoiusCleanedRatio * cleanRatioFator);
}

void PolishingDiamond_LevelStep::Fields(plat::FieldVisitor& f) {
    LevelStep::Fields(f);
    f("rotateSpeed", rotateSpeed)("vibrationTime", vibrationTime)("polishingPArticles",
                                                                  polishingPArticles)(
        "polishingTool", polishingTool)("polishingToolMoveSpeed", polishingToolMoveSpeed)(
        "paintManager", paintManager)("paintSetup", paintSetup)("particlesPlaying",
                                                                 particlesPlaying)(
        "mainCam", mainCam)("diamondHolder", diamondHolder)("currentVibrationTime",
                                                            currentVibrationTime)(
        "doneButtonActivated", doneButtonActivated)("diamondStartRotation", diamondStartRotation)(
        "cleanedRatio", cleanedRatio)("PrevoiusCleanedRatio", PrevoiusCleanedRatio)(
        "cleanRatioFator", cleanRatioFator)("satsficationBar", satsficationBar)(
        "polishingDeviceStartPos", polishingDeviceStartPos)("polishingDeviceStartRotation",
                                                            polishingDeviceStartRotation)(
        "screenWidth", screenWidth)("screenHightCenter", screenHightCenter)(
        "screenHightOffset", screenHightOffset)("screenWidthThrehold", screenWidthThrehold)(
        "screenHieghtThrehold", screenHieghtThrehold)("toolMissDepth", toolMissDepth)(
        "brushShareOfStone", brushShareOfStone);
}
