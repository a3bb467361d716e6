/*
 * Plays a step in three phases: a piece is chosen by tap, its box is coloured and confirmed, and
 * the diamond is mounted by dragging or by a single tap. StartRoutine opens the first phase, and
 * Done starts BoxRoutine and then TableRoutine. isPlaying shuts out input while these run. Update
 * sends the first touch to tapping and panning or to dragging according to selectingAttachble, and
 * selectingSteps decides whether a tap looks for a piece or a box. attachmentHolder carries the
 * chosen piece through every phase.
 */
#include "steps/holder/SelectingHolder_LevelStep.h"

#include <cmath>
#include <string>

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/particles/particle_system.h"
#include "platform/render/outline.h"
#include "platform/render/render_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/CameraRig.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/choosing/DrawerHolder.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/BoxColorSelectHolder.h"
#include "steps/holder/BoxContainerHolder.h"
#include "steps/holder/ColorSizeSelectPanel.h"

namespace {

// Reach of the tap and release rays; a collider farther along the ray is not hit.
constexpr float kRayLength = 20.0f;

UIManager* Hud() { return UIManager::instance.get(); }
SwipeHintImage* Hand() { return SwipeHintImage::instance.get(); }
CameraRig* Rig() { return CameraRig::instance.get(); }

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetDone(bool on) {
    if (UIManager* hud = Hud()) on ? hud->ActivateDoneButton() : hud->DeActivateDoneButton();
}

void ShowBoxPanel(bool shown) {
    if (UIManager* hud = Hud()) Show(hud->colorSizeSelectPanel, shown);
}

// The link on ColorSizeSelectPanel wins; without that component, or with an empty link, the holder
// is searched among the panel's children. Null when there is no HUD, panel or holder.
BoxColorSelectHolder* BoxPanel() {
    UIManager* hud = Hud();
    plat::GameObject* panel = hud ? hud->colorSizeSelectPanel.get() : nullptr;
    if (!panel) return nullptr;
    if (auto* sizes = panel->GetComponent<ColorSizeSelectPanel>(); sizes && sizes->boxColorSelectHolder)
        return sizes->boxColorSelectHolder.get();
    return panel->GetComponentInChildren<BoxColorSelectHolder>(true);
}

bool OverInterface(plat::Engine& engine, const plat::Touch& touch) {
    auto* events = engine.FindService<plat::EventSystem>();
    return events && events->IsPointerOverElement(touch.fingerId);
}

// A piece or box being marked grows by a tenth and rises 5 mm; unmarking undoes both.
// A mark or unmark still under way is finished first, so that quick taps cannot leave a piece
// grown or sunk.
void MarkObject(plat::GameObject& object, plat::Outline* outline, plat::Vec3& tempScale) {
    plat::KillTweens(object, true);
    if (outline) outline->SetEnabled(true);
    // Read after the running tweens are finished, so it is the resting scale and not one halfway
    // through a change. A scale of 2 then grows to 2.2, and a local y of 0.1 rises to 0.105.
    tempScale = object.transform().localScale();
    plat::TweenScale(object, tempScale * 1.1f, 0.4f);
    plat::TweenMoveLocalY(object, object.transform().localPosition().y + 0.005f, 0.3f);
    SetDone(true);
}

void UnmarkObject(plat::GameObject& object, plat::Outline* outline, plat::Vec3 tempScale) {
    plat::KillTweens(object, true);
    if (outline) outline->SetEnabled(false);
    plat::TweenScale(object, tempScale, 0.3f);
    plat::TweenMoveLocalY(object, object.transform().localPosition().y - 0.005f, 0.2f);
}

// Searches upward from the object that was hit, so the collider may sit on a child of the object
// with the component.
template <class T>
T* HitComponent(const plat::RaycastHit& hit) {
    plat::GameObject* object = hit.collider ? &hit.collider->gameObject() : nullptr;
    return object ? object->GetComponentInParent<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the step contract

void SelectingHolder_LevelStep::Start() { mainCam = plat::Camera::main(); }

// The lookup is repeated while the reference is empty, so a camera that appears after Start is
// still found. The result can be null, and callers test it.
plat::Camera* SelectingHolder_LevelStep::Cam() {
    if (!mainCam) mainCam = plat::Camera::main();
    return mainCam.get();
}

AttachmentHolderBase* SelectingHolder_LevelStep::ChosenAttachmentHolder() {
    return attachmentHolder.get();
}

void SelectingHolder_LevelStep::OnStepStartPlaying(bool shwhint) {
    showHint = shwhint;
    LevelManager* level = LevelManager::instance.get();
    // Null when there is no level manager or its holder is of another type; TableRoutine tests
    // this when it needs the diamond.
    diamondHolder = level ? dynamic_cast<DiamondHolder*>(level->diamondHolder.get()) : nullptr;
    StartSequence(StartRoutine());
}

// Finish calls this itself before it tells the level manager to go on. The markers are hidden only
// for a drag piece, the one kind for which TableRoutine shows them.
void SelectingHolder_LevelStep::OnStepStopPlaying() {
    isPlaying = false;
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
    ShowBoxPanel(false);
    if (AttachmentHolder* holder = attachmentHolder.get();
        holder && holder->attachmenttype == Attachmenttype::drag)
        Show(holder->attachmentsHolder, false);
}

void SelectingHolder_LevelStep::OnDoneButtonPressed() {
    // Done means something only while the player may act; during a sequence (and after the
    // end) a press is ignored, so a double tap cannot start a phase twice.
    if (!isPlaying || finished_) return;
    if (selectingAttachble) {
        if (selectingSteps == SelectingSteps::selectingAttachment) {
            if (!attachmentHolder) {
                plat::LogWarning("SelectingHolder_LevelStep: Done without a chosen piece");
                return;
            }
            // Cleared before the sequence is started, so the guard at the top already holds
            // whenever the routine gets its first turn.
            isPlaying = false;
            StartSequence(BoxRoutine());
        } else {
            isPlaying = false;
            StartSequence(TableRoutine());
        }
        return;
    }
    // TableRoutine has cleared selectingAttachble by now, so Done ends the step even with diamonds
    // still to be placed.
    Finish();
}

void SelectingHolder_LevelStep::OnTapToActionPressed() {
    if (!waitingForTap_ || finished_) return;
    // Cleared first, so one prompt takes one tap.
    waitingForTap_ = false;
    if (UIManager* hud = Hud()) Show(hud->tapToOpenPanel, false);
    AttachmentHolder* holder = attachmentHolder.get();
    Vibration::Vibrate(50);
    if (holder) {
        // Diamond i goes to attach position i as far as both lists reach; with three of each, i
        // runs 0, 1, 2. An empty entry is skipped without shifting the others.
        for (size_t i = 0; i < diamonds.size() && i < holder->attachPositions.size(); ++i) {
            plat::GameObject* diamond = diamonds[i].get();
            plat::GameObject* at = holder->attachPositions[i].get();
            if (!diamond || !at) continue;
            // Once the diamond is a child of its position, local zero and the identity rotation
            // are that position's own place and turn, so both tweens end exactly on it.
            diamond->transform().SetParent(at, true);
            plat::TweenMoveLocal(*diamond, plat::Vec3(0.0f), 0.6f);
            plat::TweenRotateLocal(*diamond, plat::IdentityQuat(), 0.6f);
        }
        if (holder->particles) holder->particles->Play();
    }
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("attach");
    if (plat::Camera* cam = Cam()) {
        // Only the tilt changes, to 30 degrees; the other two angles are read from the camera and
        // kept.
        const plat::Vec3 e = cam->transform().eulerAngles();
        plat::TweenRotate(cam->gameObject(), plat::Euler(30, e.y, e.z), 0.5f);
    }
    // Set before the level manager is told, so a Done or another tap arriving during that call is
    // turned away.
    finished_ = true;
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

// Reached from Done and from the release of the last diamond; finished_ lets only the first of
// them through.
void SelectingHolder_LevelStep::Finish() {
    if (finished_) return;
    finished_ = true;
    isPlaying = false;
    AttachmentHolder* holder = attachmentHolder.get();
    // Dragging had narrowed the field of view to 20 and moved the camera close, so this kind of
    // piece needs the view widened and turned back.
    if (holder && holder->attachmenttype == Attachmenttype::drag) {
        if (CameraRig* rig = Rig()) rig->GotoFOV(35, 0.65f);
        if (plat::Camera* cam = Cam())
            plat::TweenRotate(cam->gameObject(), plat::Euler(45, 180, 0), 0.6f);
        if (mainLight) mainLight->transform().SetRotation(plat::Euler(53.6f, 181.1f, 0));
    }
    OnStepStopPlaying();
    // Diamonds not yet placed still hang under tempHolder and go out of sight with it; Release has
    // moved the placed ones under the piece where it found one.
    Show(tempHolder, false);
    if (holder && holder->particles) holder->particles->Play();
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

// The colour goes to the chosen piece's own box and not to boxHolder, so marking another box by
// tap does not change which one is recoloured. With four materials, ids 0 to 3 are accepted.
void SelectingHolder_LevelStep::ColorChanged(int id) {
    AttachmentHolder* holder = attachmentHolder.get();
    if (!holder) return;
    if (id < 0 || size_t(id) >= colorData.containersMaterials.size()) {
        plat::LogWarning("SelectingHolder_LevelStep: no box colour " + std::to_string(id));
        return;
    }
    if (BoxContainerHolder* box = holder->boxContainerHolder.get())
        box->ChangeColor(id, colorData.containersMaterials[size_t(id)]);
}

// ---------------------------------------------------------------- sequences

plat::Sequence SelectingHolder_LevelStep::StartRoutine() {
    // x and y are the lowest and highest local z that Pan allows; BoxRoutine later puts the range
    // for the boxes here.
    cameraMoveRange = cameraMoveRangeAttachments;
    CameraRig* rig = Rig();
    if (rig) rig->GotoFOV(60, 0.5f);
    const ShelfItemPositions* entry = nullptr;
    // The first entry of the right type that has a place wins; one with an empty pos is passed
    // over.
    for (const ShelfItemPositions& p : shelfItemPositions)
        if (p.type == shelfItemType && p.pos) {
            entry = &p;
            break;
        }
    if (!entry) {
        // Without a place to look at the step cannot be played; say so instead of waiting.
        plat::LogError("SelectingHolder_LevelStep: no shelfItemPositions entry for shelf item type " +
                       std::to_string(int(shelfItemType)) + "; the step cannot start");
        co_return;
    }
    plat::Camera* cam = Cam();
    // Pan limits the camera's local z, so the camera has to hang under cameraHolder for the range
    // to be measured from there.
    if (cam && cameraHolder && cam->transform().parent() != &cameraHolder->transform())
        cam->transform().SetParent(cameraHolder.get(), true);
    if (rig) {
        plat::Vec3 p = rig->GetPos(CamView::pickshape2);
        // The view supplies x, y and the rotation; only z follows the shelf item, so the same view
        // serves every shelf place.
        p.z = entry->pos->transform().position().z;
        rig->GoToPosRot(p, rig->GetRot(CamView::pickshape2), 1);
    }
    co_await plat::Seconds(1);

    // The camera is looked up again because it may have changed during the wait, and the distance
    // is taken after the camera has had its time to travel.
    if (plat::Camera* c = Cam(); c && drawerTrans)
        castDistance = glm::distance(c->transform().position(), drawerTrans->transform().position());
    // Input opens only after the view and the distance are set.
    isPlaying = true;
    selectingAttachble = true;
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->SwipeLeftRight(-150);
}

plat::Sequence SelectingHolder_LevelStep::BoxRoutine() {
    isPlaying = false;
    SetDone(false);  // pressed once per switch-on; on again when the box may be confirmed
    // A Ref, because the piece may disappear during the waits; it is tested again after each one.
    // box is a plain pointer and is therefore used only up to the first wait.
    plat::Ref<AttachmentHolder> holder = attachmentHolder;
    BoxContainerHolder* box = holder ? holder->boxContainerHolder.get() : nullptr;
    if (!holder || !box) {
        plat::LogError("SelectingHolder_LevelStep: the chosen piece has no gift box");
        co_return;
    }
    if (CameraRig* rig = Rig()) {
        const plat::Vec3 view = rig->GetPos(CamView::pickshape);
        rig->GoToPosRot({view.x, view.y, box->transform().position().z},
                        rig->GetRot(CamView::pickshape), 0.55f);
    }
    if (LevelManager* level = LevelManager::instance.get()) level->attachmentHolder = holder.get();
    // Of the marking, only the growth and the outline are undone here; the small rise is replaced
    // by the jump into the box.
    plat::TweenScale(holder->gameObject(), tempScale, 0.3f);
    if (holder->outline) holder->outline->SetEnabled(false);
    if (DrawerHolder* drawers = drawerHolder.get()) drawers->OpenDrawers();
    // Gives the drawers time to open and the camera time to arrive before the piece jumps.
    co_await plat::Seconds(0.82);

    if (AttachmentHolder* h = holder.get(); h && h->boxContainerHolder) {
        BoxContainerHolder& own = *h->boxContainerHolder;
        // A box without an attach point receives the piece at its own position. The offset is
        // added in world space: a point at (0, 1, 2) with an offset of (0, 0.1, 0) gives a landing
        // place of (0, 1.1, 2).
        const plat::Vec3 at = own.attachPoint ? own.attachPoint->transform().position()
                                              : own.transform().position();
        plat::TweenJump(h->gameObject(), at + h->boxAttachOffset, 0.5f, 1, 0.6f);
        // Multiplying on the right turns the piece about its own axes, starting from the rotation
        // it has now.
        plat::TweenRotate(h->gameObject(), h->transform().rotation() * plat::Euler(h->boxAttachRotation),
                          0.5f);
    }
    co_await plat::Seconds(0.8);

    // Range and selecting step change before isPlaying comes back, so the first touch accepted
    // again pans along the boxes and a tap goes to SelectBox.
    cameraMoveRange = cameraMoveRangeBoxes;
    selectingSteps = SelectingSteps::selectingContainer;
    isPlaying = true;
    ShowBoxPanel(true);
    // The colour id doubles as the child number in the panel: a box with colorId 2 gets the mark
    // on the third button. The piece is tested again because of the wait above.
    if (BoxColorSelectHolder* panel = BoxPanel(); panel && holder && holder->boxContainerHolder)
        panel->SelectObjectWithId(holder->boxContainerHolder->colorId);
    co_await plat::NextFrame();

    // Done comes on without a box having been tapped, since TableRoutine works with the piece's
    // own box.
    SetDone(true);
}

plat::Sequence SelectingHolder_LevelStep::TableRoutine() {
    isPlaying = false;
    SetDone(false);  // on again with the first diamond in place (dragging)
    ShowBoxPanel(false);
    plat::Ref<AttachmentHolder> holder = attachmentHolder;
    // Replaces whatever box a tap had marked with the one that belongs to the piece.
    boxHolder = holder ? holder->boxContainerHolder.get() : nullptr;
    co_await plat::Seconds(0.3);

    // Both are fetched anew after the wait; if either has gone, the sequence ends.
    AttachmentHolder* h = holder.get();
    BoxContainerHolder* box = boxHolder.get();
    if (!h || !box) co_return;
    // The piece is hung under the box first, so the box carries it along on the jump to the table.
    h->transform().SetParent(&box->gameObject(), true);
    Vibration::Vibrate(50);
    if (LevelManager* level = LevelManager::instance.get()) level->boxContainerHolder = box;
    box->transform().SetParent(&gameObject(), true);
    plat::TweenRotate(box->gameObject(), plat::IdentityQuat(), 0.5f);
    // Without boxAttachPoint the world origin stands in for the table. The tap-mounted diamond
    // below is placed from the same point.
    const plat::Vec3 table = boxAttachPoint ? boxAttachPoint->transform().position() : plat::Vec3(0.0f);
    plat::TweenJump(box->gameObject(), table + box->attachToTableOffset, 0.6f, 1, 1);

    DiamondHolder* display = diamondHolder.get();
    plat::GameObject* diamond = display ? display->diamond.get() : nullptr;
    if (!diamond) {
        plat::LogError("SelectingHolder_LevelStep: there is no polished diamond to mount");
        co_return;
    }
    // The diamond leaves its display case, which is left empty (the guides and the stone's
    // core stay out of sight).
    diamond->transform().SetParent(&gameObject(), true);
    Show(display->diamondPos, false);
    CameraRig* rig = Rig();
    if (h->attachmenttype == Attachmenttype::drag) {
        // Set after the change of parent, because the scale is local to it. With
        // isRealStoneSelected, a targetScale of 0.2 becomes 0.11; in the attach branch the factor
        // is 0.65 and gives 0.13.
        diamond->transform().SetLocalScale(h->targetScale *
                                           (display->isRealStoneSelected ? 0.55f : 1.0f));
        isPlaying = false;
        if (diamondWaitPoint)
            plat::TweenMove(*diamond, diamondWaitPoint->transform().position(), 0.5f);
        if (rig && camZoomPos) rig->GotoTrans(*camZoomPos, 0.75f);
        if (rig) rig->GotoFOV(20, 0.95f);
        co_await plat::Seconds(0.75);
    } else if (h->attachmenttype == Attachmenttype::attach) {
        if (rig) rig->GoToview(CamView::boxPos, 1);
        diamond->transform().SetLocalScale(h->targetScale *
                                           (display->isRealStoneSelected ? 0.65f : 1.0f));
        diamond->transform().SetPosition(table + plat::Vec3(0, 0.5f, 0));
        // No sliding here: the copies stay on the original and part only when the tap sends each
        // to its own position.
        FillDiamonds(*diamond, false);
        isPlaying = false;
        co_await plat::Seconds(1.25);
        if (UIManager* hud = Hud()) hud->ActivateTapToOpen("Attach!");
        // From here OnTapToActionPressed carries the step on. isPlaying stays false, so Update and
        // Done ignore the player meanwhile.
        waitingForTap_ = true;
        co_return;
    } else {
        co_return;
    }

    // Dragging: the markers of the attach positions come up and the diamonds spread out.
    plat::QualitySettings::SetShadowDistance(5);
    Show(h->attachmentsHolder, true);
    co_await plat::NextFrame();

    holder = attachmentHolder;
    plat::Ref<plat::GameObject> gem = diamond;
    if (!holder || !gem) co_return;
    // Done before FillDiamonds, which gives the copies the original's parent; that way they all
    // hang under tempHolder and Finish can hide those left over.
    if (tempHolder) gem->transform().SetParent(tempHolder.get(), true);
    FillDiamonds(*gem, true);
    if (mainLight) mainLight->transform().SetRotation(plat::Euler(53.6f, 181.1f, 0));
    // As long as the copies' slide of 0.25, so they have spread out before one can be picked up.
    co_await plat::Seconds(0.25);

    if (!holder) co_return;
    // Measured again because the camera has moved in since StartRoutine; Move uses it as the depth
    // of the dragged diamond.
    if (plat::Camera* cam = Cam())
        castDistance = glm::distance(cam->transform().position(), holder->transform().position());
    currentDiamond = diamonds.empty() ? nullptr : diamonds.front();
    // Switches Update from tapping to dragging and turns Done into the end of the step.
    selectingAttachble = false;
    totalDiamonds = std::int32_t(holder->attachPositions.size());
    isPlaying = true;
}

// Leaves one diamond for each attach position in the list, the original at the front: three
// positions mean two copies. The original is listed even when there is no piece or it has no
// positions. Callers set the scale first, so the copies have the mounting size too.
void SelectingHolder_LevelStep::FillDiamonds(plat::GameObject& diamond, bool slide) {
    const size_t count = attachmentHolder ? attachmentHolder->attachPositions.size() : 1;
    diamonds.clear();
    diamonds.push_back(&diamond);
    plat::GameObject* parent = diamond.parent();
    for (size_t i = 1; i < count; ++i) {
        plat::GameObject* copy = engine().Instantiate(diamond, parent);
        copy->transform().SetPosition(diamond.transform().position());
        copy->transform().SetRotation(diamond.transform().rotation());
        diamonds.push_back(copy);
        if (slide) {
            // Up to 0.1 either way in x and z; the height stays that of the original.
            const plat::Vec3 offset(plat::Random::Range(-0.1f, 0.1f), 0,
                                    plat::Random::Range(-0.1f, 0.1f));
            plat::TweenMove(*copy, diamond.transform().position() + offset, 0.25f);
        }
    }
}

// ---------------------------------------------------------------- input

void SelectingHolder_LevelStep::Update() {
    if (!isPlaying) return;
    auto* input = engine().FindService<plat::InputSystem>();
    if (!input || input->touchCount() < 1) return;
    // Only the first touch counts; further fingers are ignored.
    touch = input->GetTouch(0);
    const bool overUi = OverInterface(engine(), touch);
    if (selectingAttachble) {
        if (touch.phase == plat::TouchPhase::Began && !overUi) {
            // fingerUp holds the point where the swipe is measured from, fingerDown the newest
            // position. Both start at the touch, so the first move is measured from there. The tap
            // itself acts on touch-down, before it is known whether a swipe follows.
            fingerUp = touch.position;
            fingerDown = touch.position;
            HandleTap(touch.position);
        } else if (touch.phase == plat::TouchPhase::Moved && !overUi) {
            fingerDown = touch.position;
            SwipeCheck();
        }
        return;
    }
    switch (touch.phase) {
        case plat::TouchPhase::Began:
            if (!overUi) PickUp();
            break;
        case plat::TouchPhase::Moved:
            if (!overUi) Move(touch.position);
            break;
        case plat::TouchPhase::Ended:
        // A cancelled touch counts as a release, so the diamond is placed or sent back instead of
        // staying where the drag broke off.
        case plat::TouchPhase::Canceled:
            if (engine().FindService<plat::EventSystem>() && !overUi) Release(touch.position);
            break;
        default: break;
    }
}

// Turns finger travel into panning steps. With a threshold of 20, going from x 100 to 130 with 5
// of height pans once and measures on from 130, so the next step needs more than 20 again. Shorter
// travel, or equal travel both ways, changes nothing and keeps adding up from the old point.
void SelectingHolder_LevelStep::SwipeCheck() {
    const float dy = std::fabs(fingerDown.y - fingerUp.y);
    const float dx = std::fabs(fingerDown.x - fingerUp.x);
    if (dy > SWIPE_THRESHOLD && dy > dx) {
        fingerUp = fingerDown;  // mostly vertical: nothing moves
    } else if (dx > SWIPE_THRESHOLD && dx > dy) {
        const float d = fingerDown.x - fingerUp.x;
        if (d > 0) Pan(1);
        else if (d < 0) Pan(-1);
        fingerUp = fingerDown;
    }
}

void SelectingHolder_LevelStep::Pan(float direction) {
    plat::Camera* cam = Cam();
    if (!cam) return;
    plat::Transform& t = cam->transform();
    plat::Vec3 p = t.localPosition();
    // Only the direction of the swipe counts, not its length. With a speed of 5 and a frame of
    // 0.02 the step is 0.1; from 0.95 in a range of -1 to 1 the camera stops at 1.
    p.z = plat::Clamp(p.z + direction * plat::Time::deltaTime() * camMoveSpeed, cameraMoveRange.x,
                      cameraMoveRange.y);
    t.SetLocalPosition(p);
}

void SelectingHolder_LevelStep::HandleTap(plat::Vec2 screen) {
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
    // Felt on every tap outside the interface, whether or not the ray then hits something.
    Vibration::Vibrate(40);
    if (selectingSteps == SelectingSteps::selectingAttachment)
        SelectHolder(screen);
    else
        SelectBox(screen);
}

void SelectingHolder_LevelStep::SelectHolder(plat::Vec2 screen) {
    plat::Camera* cam = Cam();
    if (!cam) return;
    // A tap that hits nothing on this layer keeps the present choice.
    if (!engine().Service<plat::PhysicsWorld>().Raycast(cam->ScreenPointToRay(screen), hit,
                                                         kRayLength, attachmentLayer))
        return;
    AttachmentHolder* holder = HitComponent<AttachmentHolder>(hit);
    if (!holder) {
        plat::LogWarning("SelectingHolder_LevelStep: a piece without AttachmentHolder was hit");
        return;
    }
    tempAttachment = holder;
    // A second tap on the marked piece takes the choice back, and Done goes off because there is
    // nothing to confirm.
    if (attachmentHolder == holder) {
        UnmarkObject(holder->gameObject(), holder->outline.get(), tempScale);
        SetDone(false);
        attachmentHolder = nullptr;
        return;
    }
    if (AttachmentHolder* old = attachmentHolder.get()) {
        // The old piece has to be unmarked before the new one is marked: both use tempScale, and
        // MarkObject overwrites it with the new piece's scale.
        UnmarkObject(old->gameObject(), old->outline.get(), tempScale);
        attachmentHolder = nullptr;
    }
    attachmentHolder = holder;
    MarkObject(holder->gameObject(), holder->outline.get(), tempScale);
}

// Works on boxHolder as SelectHolder does on attachmentHolder. It can reuse tempScale because
// BoxRoutine has already sent the piece back to its own scale.
void SelectingHolder_LevelStep::SelectBox(plat::Vec2 screen) {
    plat::Camera* cam = Cam();
    if (!cam) return;
    if (!engine().Service<plat::PhysicsWorld>().Raycast(cam->ScreenPointToRay(screen), hit,
                                                         kRayLength, boxHolderLayer))
        return;
    BoxContainerHolder* box = HitComponent<BoxContainerHolder>(hit);
    if (!box) {
        plat::LogWarning("SelectingHolder_LevelStep: a box without BoxContainerHolder was hit");
        return;
    }
    tempContainer = box;
    if (boxHolder == box) {
        UnmarkObject(box->gameObject(), box->outline.get(), tempScale);
        SetDone(false);
        boxHolder = nullptr;
        return;
    }
    if (BoxContainerHolder* old = boxHolder.get()) {
        UnmarkObject(old->gameObject(), old->outline.get(), tempScale);
        boxHolder = nullptr;
    }
    boxHolder = box;
    MarkObject(box->gameObject(), box->outline.get(), tempScale);
}

// ---------------------------------------------------------------- dragging diamonds

void SelectingHolder_LevelStep::PickUp() {
    // The touch need not be on the diamond; the current one is picked up wherever the finger
    // lands.
    plat::GameObject* diamond = currentDiamond.get();
    if (!diamond) return;
    Vibration::Vibrate(40);
    // Position and rotation are kept before the turn below, so that Release can put the diamond
    // back exactly as it lay.
    startPos = diamond->transform().position();
    startRot = diamond->transform().rotation();
    const plat::Vec3 turn = attachmentHolder ? attachmentHolder->attachDiamondRotation : plat::Vec3(0.0f);
    diamond->transform().SetRotation(startRot * plat::Euler(turn));
}

void SelectingHolder_LevelStep::Move(plat::Vec2 screen) {
    plat::GameObject* diamond = currentDiamond.get();
    plat::Camera* cam = Cam();
    if (!diamond || !cam) return;
    // The third component is the depth in front of the camera. A castDistance of 1.5 with an
    // offset of -0.2 holds the diamond at 1.3, a little nearer than the piece.
    diamond->transform().SetPosition(
        cam->ScreenToWorldPoint({screen.x, screen.y, castDistance + castDistanceOfsset}));
}

void SelectingHolder_LevelStep::Release(plat::Vec2 screen) {
    plat::GameObject* diamond = currentDiamond.get();
    plat::Camera* cam = Cam();
    if (!diamond || !cam) return;
    Vibration::Vibrate(40);
    if (!engine().Service<plat::PhysicsWorld>().Raycast(cam->ScreenPointToRay(screen), hit,
                                                         kRayLength, dragLayer)) {
        // Nothing on dragLayer was under the finger: the diamond returns to its old pose and stays
        // the current one, ready for another try.
        diamond->transform().SetPosition(startPos);
        diamond->transform().SetRotation(startRot);
        return;
    }
    diamond->transform().SetPosition(hit.point);
    plat::GameObject* marker = hit.collider ? &hit.collider->gameObject() : nullptr;
    // The piece is expected two levels above the marker that was hit. With a shorter chain of
    // parents the diamond keeps the parent it has.
    plat::GameObject* piece = marker && marker->parent() ? marker->parent()->parent() : nullptr;
    if (piece) diamond->transform().SetParent(piece, true);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("attach");
    // One placed diamond is enough to let the player end the step early.
    SetDone(true);
    std::erase_if(diamonds, [diamond](const plat::Ref<plat::GameObject>& d) { return d.get() == diamond; });
    // A copy destroyed meanwhile cannot be placed; it is not waited for.
    std::erase_if(diamonds, [](const plat::Ref<plat::GameObject>& d) { return !d; });
    // With three diamonds, the first two releases leave 2 and 1 in the list and pass the turn on;
    // the third empties it and ends the step without a press on Done.
    if (diamonds.empty()) {
        isPlaying = false;
        SetDone(false);
        Finish();
        return;
    }
    currentDiamond = diamonds.front();
    ++diamondsAdded;
}

// The base step's fields go first. Besides the settings, running state such as diamonds and
// selectingSteps is visited, while waitingForTap_ and finished_ are not listed here.
void SelectingHolder_LevelStep::Fields(plat::FieldVisitor& f) {
    LevelStep::Fields(f);
    f("drawerTrans", drawerTrans)("drawerHolder", drawerHolder)("shelfItemPositions",
                                                                shelfItemPositions)(
        "attachmentLayer", attachmentLayer)("dragLayer", dragLayer)("boxHolderLayer",
                                                                    boxHolderLayer)(
        "cameraMoveRangeAttachments", cameraMoveRangeAttachments)("cameraMoveRangeBoxes",
                                                                   cameraMoveRangeBoxes)(
        "camMoveSpeed", camMoveSpeed)("SWIPE_THRESHOLD", SWIPE_THRESHOLD)("boxAttachPoint",
                                                                          boxAttachPoint)(
        "castDistanceOfsset", castDistanceOfsset)("tempHolder", tempHolder)(
        "diamondWaitPoint", diamondWaitPoint)("camZoomPos", camZoomPos)("mainLight", mainLight)(
        "mainCam", mainCam)("castDistance", castDistance)("fingerDown", fingerDown)(
        "fingerUp", fingerUp)("attachmentHolder", attachmentHolder)("tempAttachment",
                                                                    tempAttachment)(
        "tempContainer", tempContainer)("boxHolder", boxHolder)("selectingSteps", selectingSteps)(
        "cameraMoveRange", cameraMoveRange)("tempScale", tempScale)("diamondHolder", diamondHolder)(
        "selectingAttachble", selectingAttachble)("startPos", startPos)("startRot", startRot)(
        "currentDiamond", currentDiamond)("diamondsAdded", diamondsAdded)("totalDiamonds",
                                                                          totalDiamonds)(
        "diamonds", diamonds)("tempHit", tempHit)("shelfItemType", shelfItemType)(
        "cameraHolder", cameraHolder);
}
