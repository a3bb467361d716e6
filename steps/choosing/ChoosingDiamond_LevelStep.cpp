/*
 * Runs the choosing step around three pieces of state: isPlaying, leaving_ and the selected
 * diamondHolder. OnStepStartPlaying launches a sequence that places the camera and opens input
 * only after a wait. Update then sends a touch either through HandleTap to Mark and Unmark, or
 * through SwipeCheck to Pan. ColorChanged colours the selection and enables Done, and Done closes
 * input and starts LeaveRoutine, which hands the holder to LevelManager. StartRoutine reads
 * firstLevel, so OnFirstLevelTutorial has to be called before it runs.
 */
#include "steps/choosing/ChoosingDiamond_LevelStep.h"

#include <cmath>

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/outline.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/CameraRig.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"
#include "steps/choosing/ColorsPanelView.h"
#include "steps/choosing/DiamondHolder.h"

namespace {

// Holders farther than this along the tap's ray cannot be selected.
constexpr float kRayLength = 20.0f;

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Corner offsets of a rectangle from its anchors (lower-left and upper-right).
plat::Vec2 OffsetMin(const plat::RectTransform& r) {
    // With anchored position (0, 0), size (100, 40) and pivot (0.5, 0.5) the lower-left offset is
    // (-50, -20) and the upper-right one is (50, 20).
    return r.anchoredPosition() - r.sizeDelta() * r.pivot();
}
plat::Vec2 OffsetMax(const plat::RectTransform& r) {
    return r.anchoredPosition() + r.sizeDelta() * (plat::Vec2(1.0f) - r.pivot());
}
// Moves the lower-left corner and holds the upper-right one, which is why the latter is read
// before the size changes. In y, with corners at 0 and 800 and pivot 0.5, a new minimum of 300
// gives size 500 and position 550, so the top is still 550 + 250 = 800.
void SetOffsetMin(plat::RectTransform& r, plat::Vec2 v) {
    const plat::Vec2 max = OffsetMax(r);
    r.SetSizeDelta(max - v);
    r.SetAnchoredPosition(v + r.sizeDelta() * r.pivot());
}
// The mirror case: the lower-left corner is read first and stays, and the position is worked out
// from the new size.
void SetOffsetMax(plat::RectTransform& r, plat::Vec2 v) {
    const plat::Vec2 min = OffsetMin(r);
    r.SetSizeDelta(v - min);
    r.SetAnchoredPosition(min + r.sizeDelta() * r.pivot());
}

UIManager* Hud() { return UIManager::instance.get(); }
SwipeHintImage* Hand() { return SwipeHintImage::instance.get(); }

// The search includes inactive objects because StartRoutine paints the swatches while the panel
// may still be hidden. The result is null without an interface, a panel object or a view, so
// callers test it.
ColorsPanelView* ColourPanel() {
    UIManager* hud = Hud();
    plat::GameObject* panel = hud ? hud->colorFlowersPanel.get() : nullptr;
    return panel ? panel->GetComponentInChildren<ColorsPanelView>(true) : nullptr;
}

void ShowColourPanel(bool shown) {
    if (UIManager* hud = Hud()) Show(hud->colorFlowersPanel, shown);
}

void SetDone(bool on) {
    if (UIManager* hud = Hud()) on ? hud->ActivateDoneButton() : hud->DeActivateDoneButton();
}

// Without an event system no touch counts as being over the interface, and all of them reach the
// shelves.
bool OverInterface(plat::Engine& engine, const plat::Touch& touch) {
    auto* events = engine.FindService<plat::EventSystem>();
    return events && events->IsPointerOverElement(touch.fingerId);
}

}  // namespace

// ---------------------------------------------------------------- the step contract

void ChoosingDiamond_LevelStep::Start() { mainCam = plat::Camera::main(); }

// Looks the main camera up again when the kept reference is empty. It can still return null, which
// callers have to check.
plat::Camera* ChoosingDiamond_LevelStep::Cam() {
    if (!mainCam) mainCam = plat::Camera::main();
    return mainCam.get();
}

void ChoosingDiamond_LevelStep::OnStepStartPlaying(bool shwhint) {
    // Stored before the sequence starts, since StartRoutine reads it to choose the hint.
    showHint = shwhint;
    StartSequence(StartRoutine());
}

void ChoosingDiamond_LevelStep::OnFirstLevelTutorial() { firstLevel = true; }

void ChoosingDiamond_LevelStep::OnStepStopPlaying() {
    isPlaying = false;
    if (firstLevel)
        if (UIManager* hud = Hud(); hud && hud->tutorialBlackImage)
            hud->tutorialBlackImage->gameObject().SetActive(false);
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
}

void ChoosingDiamond_LevelStep::OnDoneButtonPressed() {
    // Done is only offered with a coloured selection; without one there is nothing to carry on.
    if (!isPlaying || leaving_) return;  // only the playing step takes Done, once
    if (!diamondHolder) {
        plat::LogWarning("ChoosingDiamond_LevelStep: Done without a chosen diamond");
        return;
    }
    isPlaying = false;
    if (firstLevel)
        if (UIManager* hud = Hud(); hud && hud->tutorialBlackImage)
            hud->tutorialBlackImage->gameObject().SetActive(false);
    ShowColourPanel(false);
    // Nothing in this class clears the flag, so a component leaves at most once.
    leaving_ = true;
    StartSequence(LeaveRoutine());
}

// ---------------------------------------------------------------- start and leave

plat::Sequence ChoosingDiamond_LevelStep::StartRoutine() {
    CameraRig* rig = CameraRig::instance.get();
    if (firstLevel) {
        Show(locksHolders, true);
        if (rig) rig->GoToview(CamView::pickFlowerTutorial, 1);
    } else if (rig) {
        rig->GoToview(CamView::pickingFlower1, 1);
    }
    // Update ignores touches during this second because isPlaying is set only afterwards; the
    // distance to the shelves is also measured after it.
    co_await plat::Seconds(1);

    if (plat::Camera* cam = Cam(); cam && shelfsHolder)
        castDistance = glm::distance(cam->transform().position(),
                                     shelfsHolder->transform().position());
    isPlaying = true;
    if (ColorsPanelView* panel = ColourPanel()) panel->ChangeUIColors(colorData);

    // The guided level takes precedence over showHint: its hand points at the one permitted
    // diamond, whereas the other hint shows the sideways swipe.
    if (firstLevel) {
        if (UIManager* hud = Hud(); hud && hud->tutorialBlackImage) {
            hud->tutorialBlackImage->gameObject().SetActive(true);
            // Puts the overlay's top edge 350 units below its upper anchor and leaves the bottom
            // edge where it is.
            SetOffsetMax(*hud->tutorialBlackImage, {0, -350});
        }
        if (SwipeHintImage* hand = Hand(); hand && firstLevelDiamond)
            hand->ChangeHandPos(firstLevelDiamond->transform().position());
    } else if (showHint) {
        if (SwipeHintImage* hand = Hand()) {
            hand->SwipeLeftRight(-150);
            hand->SetHorizontalArrowsState(true);
        }
    }
}

plat::Sequence ChoosingDiamond_LevelStep::LeaveRoutine() {
    // A copy of the reference keeps the sequence on the same holder across the waits. It is tested
    // again after the first wait because the object may be gone by then.
    plat::Ref<DiamondHolder> holder = diamondHolder;
    if (holder && holder->HolderDoor)
        plat::TweenRotateLocal(*holder->HolderDoor, plat::Euler(0, -110, 0), 0.65f);
    // Slightly longer than the door's 0.65 s turn, so the door is open before the holder moves.
    co_await plat::Seconds(0.75);

    if (DiamondHolder* h = holder.get()) {
        // Out of its old hierarchy, the holder is no longer hidden through its former parent when
        // shelfsParent is switched off at the end.
        h->transform().SetParent(&gameObject(), true);
        // Has to be set before OnNextButtonPressed below, so that the holder is already in place
        // when the level advances.
        if (LevelManager* level = LevelManager::instance.get()) level->diamondHolder = h;
        if (h->cuttableOuline) h->cuttableOuline->SetEnabled(false);
        // Removes the 1.1 scale that Mark gave the selected holder.
        h->transform().SetLocalScale(plat::Vec3(1.0f));
        if (diamandTablePoint)
            plat::TweenMove(h->gameObject(), diamandTablePoint->transform().position(), 1);
        plat::TweenRotate(h->gameObject(), plat::Euler(0, 90, 0), 1);
    }
    if (CameraRig* rig = CameraRig::instance.get()) rig->GoToview(CamView::tablePos1, 1);
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
    // Outlasts the one-second move and turn, so the shelves disappear only after the holder has
    // arrived.
    co_await plat::Seconds(1.25);

    Show(shelfsParent, false);
}

// Raises the overlay's bottom edge from 0 towards 300 in about 0.3 s; at t = 0.145 it stands at
// 150. Each pass writes the edge before testing the time, so the last write comes at t of 0.3 or
// more, when the ratio has already passed 1.
plat::Sequence ChoosingDiamond_LevelStep::OverlaySlide() {
    float t = 0;
    for (;;) {
        t += plat::Time::deltaTime();
        if (UIManager* hud = Hud(); hud && hud->tutorialBlackImage)
            SetOffsetMin(*hud->tutorialBlackImage, {0, plat::Lerp(0, 300, t / 0.29f)});
        if (!(t < 0.3f)) break;
        co_await plat::NextFrame();
    }
}

// ---------------------------------------------------------------- input

void ChoosingDiamond_LevelStep::Update() {
    if (!isPlaying) return;
    auto* input = engine().FindService<plat::InputSystem>();
    if (!input || input->touchCount() < 1) return;
    // Only the first finger counts; further ones neither tap nor pan.
    touch = input->GetTouch(0);
    // A tap acts when the finger lands, not when it lifts, so a swipe that begins on a holder
    // selects it too. Touches over the interface are left out, or picking a colour would also hit
    // the shelf behind the panel.
    if (touch.phase == plat::TouchPhase::Began && !OverInterface(engine(), touch)) {
        // Both points restart here, otherwise the first move would be measured from where the
        // previous touch ended.
        fingerUp = touch.position;
        fingerDown = touch.position;
        HandleTap(touch.position);
    } else if (touch.phase == plat::TouchPhase::Moved && !OverInterface(engine(), touch)) {
        fingerDown = touch.position;
        SwipeCheck();
    }
}

// fingerUp is the reference point and fingerDown the latest position. The reference moves only
// once a swipe is recognised, so small moves add up: with a threshold of 1, two moves of 0.6 make
// 1.2 and pan. If dx equals dy, neither branch runs and the reference stays.
void ChoosingDiamond_LevelStep::SwipeCheck() {
    const float dy = std::fabs(fingerDown.y - fingerUp.y);
    const float dx = std::fabs(fingerDown.x - fingerUp.x);
    if (dy > SWIPE_THRESHOLD && dy > dx) {
        fingerUp = fingerDown;  // vertical: nothing moves
    } else if (dx > SWIPE_THRESHOLD && dx > dy) {
        const float d = fingerDown.x - fingerUp.x;
        if (d > 0) Pan(1);
        else if (d < 0) Pan(-1);
        fingerUp = fingerDown;
    }
}

void ChoosingDiamond_LevelStep::Pan(float direction) {
    plat::Camera* cam = Cam();
    if (!cam) return;
    plat::Transform& t = cam->transform();
    plat::Vec3 p = t.localPosition();
    // The step depends on frame time, not on swipe length: at speed 4 and a 0.02 s frame it is
    // 0.08 units. With the default range, z = 1.6 would become 1.68 and is held at 1.628.
    p.z = plat::Clamp(p.z + direction * plat::Time::deltaTime() * camMoveSpeed, cameraMoveRange.x,
                      cameraMoveRange.y);
    t.SetLocalPosition(p);
}

void ChoosingDiamond_LevelStep::HandleTap(plat::Vec2 screen) {
    // The hint ends with the first tap, even one that misses every holder.
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
    plat::Camera* cam = Cam();
    if (!cam) return;
    const plat::Ray ray = cam->ScreenPointToRay(screen);
    // A miss leaves the current selection as it is.
    if (!engine().Service<plat::PhysicsWorld>().Raycast(ray, hit, kRayLength, holderLayer)) return;
    plat::GameObject* hitObject = hit.collider ? &hit.collider->gameObject() : nullptr;
    // The collider may sit on a child, so the holder is looked for upwards from it.
    DiamondHolder* holder = hitObject ? hitObject->GetComponentInParent<DiamondHolder>() : nullptr;
    if (!holder) {
        plat::LogWarning("ChoosingDiamond_LevelStep: a holder without DiamondHolder was hit");
        return;
    }
    tempDiamond = holder;
    // A locked holder answers with a longer vibration and does not disturb the selection.
    if (holder->diamondLockState != DiamondLockState::none) {
        Vibration::Vibrate(100);
        return;
    }
    Vibration::Vibrate(40);
    // A second tap on the selected holder clears the selection, and with it Done and the colour
    // panel. The guided level skips this, so its choice cannot be undone.
    if (diamondHolder == holder && !firstLevel) {
        Unmark(*holder);
        SetDone(false);
        ShowColourPanel(false);
        diamondHolder = nullptr;
        Vibration::Vibrate(40);
        return;
    }
    // The old holder is lowered before the new one is raised; Mark then sets Done and the panel
    // for the new one.
    if (diamondHolder && !firstLevel) {
        Unmark(*diamondHolder);
        diamondHolder = nullptr;
    }
    // Reached with the same holder only on the guided level. Without this return, Mark would raise
    // it by another 0.005.
    if (diamondHolder == holder) return;
    if (firstLevel && &holder->gameObject() != firstLevelDiamond.get()) return;
    diamondHolder = holder;
    Mark(*holder);
}

// ---------------------------------------------------------------- marking

void ChoosingDiamond_LevelStep::Mark(DiamondHolder& holder) {
    if (holder.cuttableOuline) holder.cuttableOuline->SetEnabled(true);
    plat::TweenScale(holder.gameObject(), 1.1f, 0.4f);
    // Relative to the current height. Unmark takes off the same 0.005, so the two calls must come
    // in pairs or the holder drifts.
    plat::TweenMoveLocalY(holder.gameObject(), holder.transform().localPosition().y + 0.005f, 0.3f);
    // A colorId of -1 means no colour yet, so Done stays off; a holder coloured earlier gets Done
    // back at once.
    SetDone(holder.colorId != -1);
    ShowColourPanel(true);
    if (ColorsPanelView* panel = ColourPanel()) panel->SelectObjectWithId(holder.colorId);
    if (!firstLevel) return;
    UIManager* hud = Hud();
    if (hud && hud->tutorialBlackImage) {
        hud->tutorialBlackImage->gameObject().SetActive(true);
        SetOffsetMin(*hud->tutorialBlackImage, {0, 300});
    }
    if (hud && hud->tutorialBlackText) hud->tutorialBlackText->SetText("");
    StartSequence(OverlaySlide());
    // The diamond is chosen, so the hand goes on to the next thing to touch, the colour panel.
    if (SwipeHintImage* hand = Hand(); hand && hud && hud->colorFlowersPanel)
        hand->ChangeHandPosUI(hud->colorFlowersPanel->transform().position());
}

// Undoes only the look of the selection; diamondHolder, Done and the panel are the caller's
// business.
void ChoosingDiamond_LevelStep::Unmark(DiamondHolder& holder) {
    if (holder.cuttableOuline) holder.cuttableOuline->SetEnabled(false);
    plat::TweenScale(holder.gameObject(), 1.0f, 0.3f);
    plat::TweenMoveLocalY(holder.gameObject(), holder.transform().localPosition().y - 0.005f, 0.2f);
}

void ChoosingDiamond_LevelStep::ColorChanged(int id) {
    DiamondHolder* holder = diamondHolder.get();
    if (!holder) return;
    // The id indexes the colour table, so it is checked here; DiamondHolder::ChangeColor stores it
    // without a check of its own.
    if (id < 0 || size_t(id) >= colorData.colorComponents.size()) {
        plat::LogWarning("ChoosingDiamond_LevelStep: no colour " + std::to_string(id));
        return;
    }
    holder->ChangeColor(id, colorData.colorComponents[size_t(id)]);
    SetDone(true);
    // The lesson is over once the colour is picked: lift the dark overlay, which is drawn above
    // the Done button and would make it look switched off.
    if (firstLevel)
        if (UIManager* hud = Hud(); hud && hud->tutorialBlackImage)
            hud->tutorialBlackImage->gameObject().SetActive(false);
    if (firstLevel || showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
}

void ChoosingDiamond_LevelStep::Fields(plat::FieldVisitor& f) {
    LevelStep::Fields(f);
    // colorData is not visited here and has to be filled some other way before StartRoutine paints
    // the panel or ColorChanged looks up a colour.
    f("SWIPE_THRESHOLD", SWIPE_THRESHOLD)("cameraMoveRange", cameraMoveRange)(
        "camMoveSpeed", camMoveSpeed)("shelfsHolder", shelfsHolder)("holderLayer", holderLayer)(
        "diamandTablePoint", diamandTablePoint)("shelfsParent", shelfsParent)(
        "firstLevelDiamond", firstLevelDiamond)("locksHolders", locksHolders)(
        "fingerDown", fingerDown)("fingerUp", fingerUp)("diamondHolder", diamondHolder)(
        "tempDiamond", tempDiamond)("mainCam", mainCam)("castDistance", castDistance);
}
