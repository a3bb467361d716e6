/*
 * Runs the cutting step: a timed entry finds the holder, then Update turns touches into cuts and
 * the joystick into quarter turns. A release stores a hidden snapshot of the stone before the
 * cutter acts; AddCuttedItems takes the two halves, keeps one, throws off the other and files it
 * with the snapshot as an undo record. ResetStep unwinds those records from the newest. On the
 * first level a scripted tutorial judges the swipes and ends the step after its last entry;
 * otherwise the Done button does, and both ways lead through OnDoneButtonPressed to a single
 * hand-over.
 */
#include "steps/cutting/CuttingDiamond_LevelStep.h"

#include <cmath>
#include <string>

#include "core/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/mesh/slicing/slice_target.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/render/renderer.h"
#include "platform/render/render_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_scale.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/CameraRig.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"

namespace {

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

UIManager* Hud() { return UIManager::instance.get(); }
SwipeHintImage* Hand() { return SwipeHintImage::instance.get(); }

void ShowJoystickHolder(bool shown) {
    if (UIManager* hud = Hud()) Show(hud->joyStickHolder, shown);
}

void RestartButton(bool shown) {
    if (UIManager* hud = Hud()) hud->ChangeRestartButtonState(shown);
}

// Without an event system nothing counts as interface, so the touch goes to the cutter.
bool OverInterface(plat::Engine& engine, const plat::Touch& touch) {
    auto* events = engine.FindService<plat::EventSystem>();
    return events && events->IsPointerOverElement(touch.fingerId);
}

// Gives null for a null object as well as for one without children, so callers can pass a result
// on and test once.
plat::GameObject* FirstChild(plat::GameObject* o) {
    return o && !o->children().empty() ? o->children().front() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the step contract

void CuttingDiamond_LevelStep::OnStepStartPlaying(bool shwhint) {
    showHint = shwhint;
    startRoutine_ = StartSequence(StartRoutine());
}

void CuttingDiamond_LevelStep::OnFirstLevelTutorial() { firstLevel = true; }

// The entry takes 1.9 s, and isPlaying is raised at its end, so Update ignores touches until the
// holder, joystick and start rotation are in place. Without a holder it gives up before that point
// and the step does not start playing.
plat::Sequence CuttingDiamond_LevelStep::StartRoutine() {
    co_await plat::Seconds(1);
    if (CameraRig* rig = CameraRig::instance.get()) rig->GoToview(CamView::tablePos2, 0.85f);
    plat::QualitySettings::SetShadowDistance(10);
    co_await plat::Seconds(0.9);

    LevelManager* level = LevelManager::instance.get();
    diamondHolder = level ? dynamic_cast<DiamondHolder*>(level->diamondHolder.get()) : nullptr;
    DiamondHolder* holder = diamondHolder.get();
    if (!holder) {
        plat::LogError("CuttingDiamond_LevelStep: no chosen diamond to cut");
        co_return;
    }
    if (plat::SliceTarget* target = holder->cuttableMeshTarget.get()) target->SetEnabled(true);
    // The holder's selection box encloses the stone; cut-off pieces must be free to fall out.
    if (auto* box = holder->gameObject().GetComponent<plat::BoxCollider>()) box->SetEnabled(false);
    Show(cuttableManagersHolder, true);
    ShowJoystickHolder(true);
    if (UIManager* hud = Hud(); hud && hud->joyStickHolder) {
        plat::GameObject* stick = FirstChild(hud->joyStickHolder.get());
        joystick = stick ? stick->GetComponent<plat::Joystick>() : nullptr;
        if (stick) {
            // SetJoystickGroup dims and blocks the stick through this group, so a stick without
            // one is given one.
            plat::CanvasGroup* group = stick->GetComponent<plat::CanvasGroup>();
            joyStickCV = group ? group : stick->AddComponent<plat::CanvasGroup>();
        }
    }
    UpdateGuides(*holder);
    // HandOver turns the holder back to this rotation after the player's quarter turns.
    diamondStartRotation = holder->transform().rotation();
    // Nothing to accept before the first cut: the Done of the previous step is switched off.
    if (UIManager* hud = Hud()) hud->DeActivateDoneButton();

    if (firstLevel) {
        // The joystick was shown above so that it could be looked up; the tutorial turns the
        // holder by itself and hides the stick again.
        ShowJoystickHolder(false);
        GoToNextTutorialStep();
    } else if (showHint) {
        if (SwipeHintImage* hand = Hand()) hand->SwipeDown(-80);
    }
    isPlaying = true;
    // From here on OnDoneButtonPressed accepts a press.
    started_ = true;
}

void CuttingDiamond_LevelStep::OnStepStopPlaying() {
    isPlaying = false;
    // Stopped before its entry finished: the entry must not show the joystick or start play.
    StopSequence(startRoutine_);
    startRoutine_ = {};
    Show(cuttableManagersHolder, false);
    ShowJoystickHolder(false);
    Show(cuttableHolders, false);
    RestartButton(false);
    StartSequence(ClearRecords());
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
}

// Destroys the hidden snapshots. The knocked-off pieces are merely dropped from the list; they sit
// under cuttableHolders, which OnStepStopPlaying has hidden.
plat::Sequence CuttingDiamond_LevelStep::ClearRecords() {
    co_await plat::NextFrame();
    for (CuttedRefrence& record : cuttedRefrencesList)
        if (plat::GameObject* copy = record.beforeCuttedMain.get()) engine().Destroy(copy);
    cuttedRefrencesList.clear();
    // A snapshot taken for a release that made no cut belongs to no record.
    if (plat::GameObject* copy = refrencesToBeAdded.beforeCuttedMain.get()) engine().Destroy(copy);
    refrencesToBeAdded = {};
}

// Also called by GoToNextTutorialStep once the entries run out, so the first level needs no press.
// Raising leaving_ blocks a second hand-over and keeps PauseAfterRelease from switching play on
// again.
void CuttingDiamond_LevelStep::OnDoneButtonPressed() {
    // Only a step that has set up takes Done (a press meant for the previous step must not
    // reach it), and the hand-over reports the step's end once. The short pause after each
    // release still takes it.
    if (!started_ || leaving_) return;
    leaving_ = true;
    isPlaying = false;
    if (UIManager* hud = Hud()) hud->DeActivateDoneButton();  // pressed once per switch-on
    Show(cuttableManagersHolder, false);
    ShowJoystickHolder(false);
    if (DiamondHolder* holder = diamondHolder.get()) holder->DisableAllGuids();
    RestartButton(false);
    StartSequence(ExplosionBurst());
    StartSequence(HandOver());
}

plat::Sequence CuttingDiamond_LevelStep::ExplosionBurst() {
    co_await plat::NextFrame();
    plat::ParticleSystem* burst = explosionParticles.get();
    if (!burst) co_return;
    // Falls back to white when the holder is gone. The colour is set before Play so that the burst
    // starts with it.
    const plat::Color c = diamondHolder ? diamondHolder->GetCurrentColor() : plat::Color::White();
    for (plat::ParticleSystem* effect :
         burst->gameObject().GetComponentsInChildren<plat::ParticleSystem>(true))
        effect->SetStartColor(c);
    burst->Play();
}

plat::Sequence CuttingDiamond_LevelStep::HandOver() {
    if (DiamondHolder* holder = diamondHolder.get()) {
        holder->AddPaintableObj(paintMaterial, firstLevel);
        plat::TweenRotate(holder->gameObject(), diamondStartRotation, 0.5f);
    }
    // The turn back lasts 0.5 s, so it is over before the level moves on. The wait and the move
    // happen without a holder too, so the level does not get stuck here.
    co_await plat::Seconds(1);
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

// ---------------------------------------------------------------- every frame

void CuttingDiamond_LevelStep::SetJoystickGroup(bool interactable, float alpha) {
    if (plat::CanvasGroup* group = joyStickCV.get()) {
        group->interactable = interactable;
        group->alpha = alpha;
    }
}

// Follows the first finger alone. Where a touch begins decides its use: over the interface it
// allows turning, elsewhere it starts a cut, dims the joystick and blocks turning until
// MouseReleased gives both back.
void CuttingDiamond_LevelStep::Update() {
    if (!isPlaying) return;
    auto* input = engine().FindService<plat::InputSystem>();
    if (input && input->touchCount() > 0) {
        touch = input->GetTouch(0);
        if (touch.phase == plat::TouchPhase::Began) {
            if (OverInterface(engine(), touch)) {
                canRotate = true;
            } else {
                if (MouseBehaviour* cutter = mouseBehaviour.get()) cutter->MousePressed(touch.position);
                SetJoystickGroup(false, 0.5f);
                canRotate = false;
                mouseDownPos = touch.position;
            }
        } else if (touch.phase == plat::TouchPhase::Ended ||
                   touch.phase == plat::TouchPhase::Canceled) {
            mouseUpPos = touch.position;
            MouseReleased();
            if (!isPlaying) return;  // the release pauses play
        }
    }

    // A held stick repeats the turn: TurnHolder sets the timer to zero, and the next turn waits
    // until rotationTime has built up again.
    if (currentRotationTime >= rotationTime && canRotate && joystick) {
        const plat::Vec2 d = joystick->direction();
        // This is a squared length, so the limit is a deflection of 0.00001; a stick at rest falls
        // through to the timer below.
        if (glm::dot(d, d) >= 1e-10f) {
            // The larger component picks the axis. A direction of (0.8, -0.3) turns +90 degrees
            // about the step's forward axis; (0.2, -0.9) turns +90 degrees about its right axis,
            // because y is negated.
            if (std::fabs(d.x) > std::fabs(d.y)) {
                TurnHolder(transform().forward(), 90.0f * (d.x > 0 ? 1.0f : -1.0f));
                return;
            }
            if (std::fabs(d.y) > std::fabs(d.x)) {
                TurnHolder(transform().right(), 90.0f * (-d.y > 0 ? 1.0f : -1.0f));
                return;
            }
            return;  // exactly diagonal: no turn, and the timer waits
        }
    }
    // Grows only in frames that get this far, so time spent paused does not count towards the next
    // turn.
    currentRotationTime += plat::Time::deltaTime();
}

// Turns the holder about a world axis over 0.5 s. The target builds on the rotation the holder has
// now, so quarter turns stay exact only if the previous tween has ended; keep rotationTime, which
// counts from the start of a turn, at 0.5 s or more.
void CuttingDiamond_LevelStep::TurnHolder(plat::Vec3 axis, float degrees) {
    currentRotationTime = 0;
    DiamondHolder* holder = diamondHolder.get();
    if (!holder) return;
    // The new turn stands on the left, so the axis is taken in world space and not in the already
    // turned frame of the holder.
    const plat::Quat to = glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) *
                          holder->transform().rotation();
    // The tween may finish after the holder or the step is gone, so the callback holds Refs and
    // tests them. The guides are updated at the end because which one faces up is known only then.
    plat::Ref<DiamondHolder> ref(holder);
    plat::Ref<CuttingDiamond_LevelStep> self(this);
    plat::TweenRotate(holder->gameObject(), to, 0.5f).OnComplete([ref, self] {
        DiamondHolder* h = ref.get();
        CuttingDiamond_LevelStep* step = self.get();
        if (h && step) step->UpdateGuides(*h);
        else if (h) h->CheckGuids();
    });
}

// ---------------------------------------------------------------- release

void CuttingDiamond_LevelStep::MouseReleased() {
    DiamondHolder* holder = diamondHolder.get();
    if (holder && holder->diamondOutline) holder->diamondOutline->SetEnabled(false);

    // GoToNextTutorialStep raises the counter after showing an entry, so the entry on screen is
    // one below it: at 1, entry 0 is judged. At 0 nothing has been shown yet.
    if (firstLevel && currentTutorialStep > 0 &&
        size_t(currentTutorialStep - 1) < cuttingStepIntructions.cuttingTutorialSteps.size()) {
        const CuttingTutorialSteps& entry =
            cuttingStepIntructions.cuttingTutorialSteps[size_t(currentTutorialStep - 1)];
        SwipeHintImage* hand = Hand();
        plat::RectTransform* line = hand ? hand->GetCuttedLineRect() : nullptr;
        if (line && entry.swipeDirection != SwipeDirection::None) {
            const auto corners = line->GetWorldCorners();
            const bool vertical = entry.swipeDirection == SwipeDirection::Up ||
                                  entry.swipeDirection == SwipeDirection::Down;
            // A vertical swipe is judged by its x and a horizontal one by its y, against the
            // middle of the line's top edge. With edge ends at x 300 and 304 the middle is 302; a
            // release at 330 is 28 pixels off and misses if the tolerance is 20.
            const float along = vertical ? (corners[1].x + corners[2].x) * 0.5f
                                         : (corners[1].y + corners[2].y) * 0.5f;
            const float at = vertical ? mouseUpPos.x : mouseUpPos.y;
            // The tolerance is tuned on the reference screen; it scales as the line's canvas.
            const float tolerance =
                plat::ReferenceToScreenPixels(line->gameObject(), cuttingMoveErrorThrehold);
            if (std::fabs(at - along) >= tolerance) {
                if (MouseBehaviour* cutter = mouseBehaviour.get()) {
                    // The drag is ended here because this path returns without calling the
                    // cutter's MouseReleased.
                    cutter->StopDragging();
                    cutter->ShowMissedLine();
                }
                ShowMissedCut(*hand, entry);
                return;
            }
        }
    }

    // Undo snapshot: the stone with its parent, as it is before the cut.
    plat::GameObject* stone = holder ? holder->stone.get() : nullptr;
    // The parent is what gets copied, so a stone without one leaves no snapshot. The cut itself
    // still goes ahead.
    if (stone && stone->parent()) {
        plat::GameObject* parent = stone->parent();
        // The snapshot of a release that made no cut is replaced, not kept.
        plat::GameObject* unused = refrencesToBeAdded.beforeCuttedMain.get();
        bool recorded = false;
        // A snapshot that a record still refers to must survive, since ResetStep brings it back.
        for (const CuttedRefrence& r : cuttedRefrencesList)
            recorded = recorded || r.beforeCuttedMain.get() == unused;
        if (unused && !recorded) engine().Destroy(unused);
        // The copy is placed under the holder, so it follows later turns and an undo fits the
        // holder's rotation at that time. Its world pose is then set from the source, whose own
        // parent may have a different frame.
        plat::GameObject* copy = engine().Instantiate(*parent, &holder->gameObject());
        copy->transform().SetPositionAndRotation(parent->transform().position(),
                                                 parent->transform().rotation());
        copy->SetActive(false);
        refrencesToBeAdded.beforeCuttedMain = copy;
    }

    // The snapshot has to be complete before this call, because the cut replaces the stone it was
    // taken from.
    if (MouseBehaviour* cutter = mouseBehaviour.get()) cutter->MouseReleased();
    StartSequence(PauseAfterRelease());
    SetJoystickGroup(true, 1.0f);
    canRotate = true;
}

plat::Sequence CuttingDiamond_LevelStep::PauseAfterRelease() {
    // Update tests this flag right after MouseReleased, then takes neither touches nor turns for
    // 0.3 s.
    isPlaying = false;
    co_await plat::Seconds(0.3);
    // Done may have ended the step meanwhile.
    if (leaving_) co_return;
    isPlaying = true;
    canRotate = true;
}

// ---------------------------------------------------------------- pieces

plat::GameObject* CuttingDiamond_LevelStep::SplitPieces(
    const std::vector<plat::Ref<plat::GameObject>>& items, plat::GameObject*& falling) {
    // Expects exactly two items, which both callers check beforehand; in each, the first child
    // carries the mesh. On failure the result and falling are both null and neither piece has been
    // changed. On success the returned piece stays and falling has been thrown off.
    falling = nullptr;
    plat::GameObject* a = items[0].get();
    plat::GameObject* b = items[1].get();
    plat::GameObject* bodyA = FirstChild(a);
    plat::GameObject* bodyB = FirstChild(b);
    if (!bodyA || !bodyB) {
        plat::LogError("CuttingDiamond_LevelStep: a piece has no mesh child");
        return nullptr;
    }
    auto collider = [](plat::GameObject* body) {
        plat::MeshCollider* c = body->GetComponent<plat::MeshCollider>();
        if (!c) c = body->AddComponent<plat::MeshCollider>();
        c->convex = true;
        return c;
    };
    plat::MeshCollider* ca = collider(bodyA);
    plat::MeshCollider* cb = collider(bodyB);
    // Without a marked diamond position the distances are measured from the world origin.
    const plat::Vec3 centre = diamondHolder && diamondHolder->diamondPos
                                  ? diamondHolder->diamondPos->transform().position()
                                  : plat::Vec3(0.0f);
    const plat::Vec3 closestB = plat::PhysicsWorld::ClosestPoint(centre, *cb);
    const float d1 = glm::distance(centre, plat::PhysicsWorld::ClosestPoint(centre, *ca));
    const float d2 = glm::distance(centre, closestB);
    // The piece that comes nearer to the centre stays: distances of 0.02 and 0.11 keep the first
    // item. A tie keeps the first as well.
    plat::GameObject* kept = d1 <= d2 ? a : b;
    falling = kept == a ? b : a;

    plat::GameObject* fallingBody = FirstChild(falling);
    auto* body = fallingBody->AddComponent<plat::Rigidbody>();
    body->friction = pieceFriction;
    body->bounciness = pieceBounciness;
    // One blow, not a force held for a single physics step (that would leave a hundredth of it
    // and the piece would only drift): the piece hops off the stand, drops to the table beside
    // it and skids away out of the picture.
    body->AddExplosionForce(explosionPower, closestB, 1.0f, 0.0f, plat::ForceMode::Impulse);
    // Without this marker the fallen piece is no longer a target for later cuts.
    if (plat::SliceTarget* marker = fallingBody->GetComponent<plat::SliceTarget>())
        engine().Destroy(marker);
    // Under the new parent the piece stops turning with the holder and is hidden along with
    // cuttableHolders when the step stops.
    falling->transform().SetParent(cuttableHolders.get(), true);
    return kept;
}

// Takes the halves of a cut stone and completes the undo record begun in MouseReleased. A wrong
// count or a piece without a mesh leaves the stone, the records and the tutorial as they were.
void CuttingDiamond_LevelStep::AddCuttedItems(const std::vector<plat::Ref<plat::GameObject>>& items) {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("diamond");
    if (items.size() != 2) {
        plat::LogError("cuttable length Error " + std::to_string(items.size()));
        return;
    }
    plat::GameObject* falling = nullptr;
    plat::GameObject* kept = SplitPieces(items, falling);
    if (!kept) return;
    // The stone becomes the mesh child, not the piece itself, so that stone->parent() at the next
    // release is the kept piece, ready to be copied.
    if (DiamondHolder* holder = diamondHolder.get()) holder->stone = FirstChild(kept);
    refrencesToBeAdded.beforeCuttedSecondry = FirstChild(falling);
    cuttedRefrencesList.push_back(refrencesToBeAdded);
    // Emptied once filed, so that the next release does not mistake the filed snapshot for an
    // unused one.
    refrencesToBeAdded = {};
    LaserCuttedDiamond();
    if (!firstLevel) {
        RestartButton(true);
        if (showHint)
            if (SwipeHintImage* hand = Hand()) hand->StopHand();
    } else {
        GoToNextTutorialStep();
    }
}

// Splits the diamond by the same rule as the stone, but files no undo record and leaves the
// buttons and the tutorial alone.
void CuttingDiamond_LevelStep::AddDiamondItems(const std::vector<plat::Ref<plat::GameObject>>& items) {
    if (items.size() != 2) {
        plat::LogError("Diamond length Error " + std::to_string(items.size()));
        return;
    }
    plat::GameObject* falling = nullptr;
    plat::GameObject* kept = SplitPieces(items, falling);
    if (!kept) return;
    if (DiamondHolder* holder = diamondHolder.get()) holder->diamond = FirstChild(kept);
}

void CuttingDiamond_LevelStep::LaserCuttedDiamond() {
    // Later cuts change nothing here. ResetStep clears the flag when the last record is undone, so
    // the next cut switches Done on again.
    if (diamondCutted) return;
    diamondCutted = true;
    if (!firstLevel)
        if (UIManager* hud = Hud()) hud->ActivateDoneButton();
}

// ---------------------------------------------------------------- tutorial

void CuttingDiamond_LevelStep::GoToNextTutorialStep() {
    const auto& entries = cuttingStepIntructions.cuttingTutorialSteps;
    SwipeHintImage* hand = Hand();
    if (size_t(currentTutorialStep) >= entries.size()) {
        if (hand) {
            hand->SetCutArrowsState(false);
            hand->StopHand();
        }
        if (plat::LineRenderer* guide = tutorialGuide.get()) guide->SetEnabled(false);
        OnDoneButtonPressed();
        return;
    }
    const CuttingTutorialSteps& entry = entries[size_t(currentTutorialStep)];
    if (hand) {
        hand->SetCutArrowsState(true);
        hand->SetCutArrowPos(entry.linePosition, plat::Euler(entry.lineRotation));
        PlayEntrySwipe(*hand, entry);
        // Must follow SetCutArrowPos, because the guide is placed from the corners of the hint
        // line.
        PlaceTutorialGuide();
    }
    // The quarter turn starts as this entry comes up, not after its cut.
    if (entry.sheftAfter) TurnHolder(transform().forward(), 90.0f);
    ++currentTutorialStep;
}

// An entry with direction None plays no hand movement, and MouseReleased does not judge its
// position either.
void CuttingDiamond_LevelStep::PlayEntrySwipe(SwipeHintImage& hand, const CuttingTutorialSteps& entry) {
    switch (entry.swipeDirection) {
        case SwipeDirection::Left: hand.SwipeLeft(entry.swipePos); break;
        case SwipeDirection::Up: hand.SwipeUp(entry.swipePos); break;
        case SwipeDirection::Right: hand.SwipeRight(entry.swipePos); break;
        case SwipeDirection::Down: hand.SwipeDown(entry.swipePos); break;
        case SwipeDirection::None: break;
    }
}

// The first level has tutorialGuide as its line, so the holder's own guides stay hidden there,
// also after a turn.
void CuttingDiamond_LevelStep::UpdateGuides(DiamondHolder& holder) {
    if (firstLevel)
        holder.DisableAllGuids();
    else
        holder.CheckGuids();
}

void CuttingDiamond_LevelStep::PlaceTutorialGuide() {
    plat::LineRenderer* guide = tutorialGuide.get();
    SwipeHintImage* hand = Hand();
    plat::RectTransform* line = hand ? hand->GetCuttedLineRect() : nullptr;
    plat::Camera* cam = plat::Camera::main();
    DiamondHolder* holder = diamondHolder.get();
    if (!guide || !line || !cam || !holder) return;
    // The top edge of the hint line, where a release is judged; overlay units are pixels.
    const auto c = line->GetWorldCorners();
    const plat::Vec3 eye = cam->transform().position(), forward = cam->transform().forward();
    // Just above the stone as the camera sees it, so that the stone does not hide the guide.
    plat::Bounds stone(holder->transform().position(), plat::Vec3(0.0f));
    if (plat::Renderer* r = holder->StoneRenderer()) stone = r->bounds();
    // Distance to the centre along the view, less the box's half size in that direction and a
    // 0.002 gap. Looking straight down at a centre 1.0 away with a half height of 0.15 gives
    // 0.848.
    const float depth = glm::dot(stone.center - eye, forward) -
                        glm::dot(glm::abs(forward), stone.extents) - 0.002f;
    const plat::Vec3 a = cam->ScreenToWorldPoint({c[1].x, c[1].y, depth});
    const plat::Vec3 b = cam->ScreenToWorldPoint({c[2].x, c[2].y, depth});
    // Written as a negated comparison so that a NaN distance returns too; normalizing a
    // zero-length edge would give no usable direction.
    if (!(glm::distance(a, b) > 1e-6f)) return;
    // As long as the holder's guides: across the stone and a little beyond it.
    const plat::Vec3 along = glm::normalize(b - a);
    // Projects the stone's centre onto the line, which centres the guide on the stone without
    // moving it off the line the release is judged by.
    const plat::Vec3 middle = a + along * glm::dot(stone.center - a, along);
    // Half the guide is 0.575 of the box diagonal, the whole 1.15 of it: a diagonal of 0.4 gives a
    // guide 0.46 long.
    const float half = glm::length(stone.size()) * 0.575f;
    guide->SetPositionCount(2);
    guide->SetPosition(0, middle - along * half);
    guide->SetPosition(1, middle + along * half);
    guide->SetEnabled(true);
}

void CuttingDiamond_LevelStep::ShowMissedCut(SwipeHintImage& hand, const CuttingTutorialSteps& entry) {
    if (plat::GameObject* arrows = hand.cutArrows.get()) {
        // A second miss may interrupt the first punch midway; ending it and resetting the scale
        // keeps the line from staying stretched.
        plat::KillTweens(*arrows);
        arrows->transform().SetLocalScale(plat::Vec3(1.0f));
        // Along the line only: its thickness sets the edge the release is measured from.
        plat::TweenPunchScale(*arrows, plat::Vec3(0.2f, 0.0f, 0.0f), 0.45f, 6);
    }
    PlayEntrySwipe(hand, entry);
}

// ---------------------------------------------------------------- undo

void CuttingDiamond_LevelStep::ResetStep() {
    if (cuttedRefrencesList.empty()) return;
    DiamondHolder* holder = diamondHolder.get();
    CuttedRefrence record = cuttedRefrencesList.back();
    if (plat::GameObject* knocked = record.beforeCuttedSecondry.get()) engine().Destroy(knocked);
    if (holder) {
        plat::GameObject* previous = holder->stone.get();
        plat::GameObject* restored = record.beforeCuttedMain.get();
        if (restored) {
            // The restored object becomes holder->stone itself, and MouseReleased takes a snapshot
            // only of a stone with a parent, so it is given a new one under the holder.
            plat::GameObject* place = engine().CreateObject("StoneParent", &holder->gameObject());
            restored->transform().SetParent(place, true);
            restored->SetActive(true);
            holder->stone = restored;
        }
        if (previous && previous != restored) engine().Destroy(previous);
    }
    cuttedRefrencesList.pop_back();
    // After two cuts, the first undo leaves Done on and the second switches it off, as there is
    // again nothing to accept.
    if (cuttedRefrencesList.empty()) {
        diamondCutted = false;
        if (UIManager* hud = Hud()) hud->DeActivateDoneButton();
    } else if (!firstLevel) {
        RestartButton(true);
    }
}

void CuttingDiamond_LevelStep::Fields(plat::FieldVisitor& f) {
    // The base class visits its fields first; started_, leaving_ and startRoutine_ are not in the
    // list below.
    LevelStep::Fields(f);
    f("cuttingStepIntructions", cuttingStepIntructions)("cuttableManagersHolder",
                                                        cuttableManagersHolder)(
        "explosionPower", explosionPower)("pieceFriction", pieceFriction)(
        "pieceBounciness", pieceBounciness)("mouseBehaviour", mouseBehaviour)(
        "cuttableHolders", cuttableHolders)("explosionParticles", explosionParticles)(
        "rotationTime", rotationTime)("currentRotationTime", currentRotationTime)(
        "cuttingMoveErrorThrehold", cuttingMoveErrorThrehold)("diamondHolder", diamondHolder)(
        "joystick", joystick)("joyStickCV", joyStickCV)("canRotate", canRotate)(
        "diamondCutted", diamondCutted)("diamondStartRotation", diamondStartRotation)(
        "cuttedRefrencesList", cuttedRefrencesList)("refrencesToBeAdded", refrencesToBeAdded)(
        "currentTutorialStep", currentTutorialStep)("mouseDownPos", mouseDownPos)(
        "mouseUpPos", mouseUpPos)("tutorialGuide", tutorialGuide);
}
