/*
 * Drives the holder step from choosing a shelf piece to the end of the level, as a state machine
 * with one Tick per frame. Each stage waits for the step or the interface to reach a certain
 * state, makes at most one gesture and hands on through Go. Since Go clears the stage clock, loops
 * that pass through it again are bounded by their own counters, taps_ and dragTries_. Target picks
 * the piece once and keeps it in target_, so the search, the selection check and chosen() all
 * speak of the same one.
 */
#include "app/autoplay_holder.h"

#include <vector>

#include "app/autoplay_screen.h"
#include "core/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "screens/UIManager.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/BoxColorSelectHolder.h"
#include "steps/holder/BoxContainerHolder.h"
#include "steps/holder/ColorSizeSelectPanel.h"
#include "steps/holder/SelectingHolder_LevelStep.h"

namespace {

// Drops the depth, so it cannot tell whether a point lies behind the camera; FindPiece projects
// for itself because it needs that.
plat::Vec2 OnScreen(const plat::Camera& cam, plat::Vec3 world) {
    const plat::Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool Shown(const plat::Ref<plat::GameObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

AttachmentHolder* HolderAutoplay::chosen() const { return target_.get(); }

void HolderAutoplay::Go(Stage s, double wait) {
    stage_ = s;
    wait_ = wait;
    stageTime_ = 0;
}

bool HolderAutoplay::Tick(plat::ScriptedInput& input, LevelManager& level) {
    if (stage_ == Stage::Over) return level.levelCompletionStarted();
    auto* step = dynamic_cast<SelectingHolder_LevelStep*>(level.selectingHolder.get());
    if (!step) {
        Fail("the level has no holder step");
        return false;
    }
    if (!input.idle()) return false;
    if (wait_ > kWaitOver) {
        wait_ -= FrameSeconds();
        return false;
    }
    // The clock runs only on idle frames after the pause. This limit catches stages with no
    // shorter one of their own, such as WaitPieces.
    if ((stageTime_ += FrameSeconds()) > 30) {
        Fail("stuck in the holder step");
        return false;
    }
    UIManager* hud = UIManager::instance.get();
    switch (stage_) {
        case Stage::WaitPieces:
            if (step->playing()) Go(Stage::FindPiece, 0.08);
            break;
        case Stage::FindPiece: FindPiece(input, *step, level); break;
        case Stage::WaitDone:
            // The step must have taken this very piece. If nothing or another piece is selected
            // after 0.5 s, the search starts again, since the view may have moved.
            if (step->attachmentHolder == target_.get()) Go(Stage::PressDone, 0.33);
            else if (stageTime_ > 0.5) Go(Stage::FindPiece);
            break;
        case Stage::PressDone:
            if (TapDone(input)) Go(Stage::WaitBoxes, 0.16);
            else if (stageTime_ > 2) Fail("Done did not appear for the piece");
            break;
        case Stage::WaitBoxes:
            // Both tests are needed: the step must have moved on to choosing a container and be
            // taking input again.
            if (step->playing() && step->selectingSteps ==
                                       SelectingHolder_LevelStep::SelectingSteps::selectingContainer)
                Go(Stage::PickColour, 0.16);
            else if (stageTime_ > 5) Fail("the piece did not go into its box");
            break;
        case Stage::PickColour: {
            plat::GameObject* panel = hud ? hud->colorSizeSelectPanel.get() : nullptr;
            auto* sizes = panel ? panel->GetComponent<ColorSizeSelectPanel>() : nullptr;
            BoxColorSelectHolder* colours = sizes ? sizes->boxColorSelectHolder.get() : nullptr;
            if (!panel || !panel->activeInHierarchy() || !colours) {
                if (stageTime_ > 2) Fail("the box colour panel did not open");
                break;
            }
            const auto& buttons = colours->gameObject().children();
            if (buttons.empty()) {
                Fail("no box colour buttons");
                break;
            }
            // The box in the colour of the diamond, as a careful player would.
            auto* diamond = level.diamondHolder.get();
            int colour = sloppy_ || !diamond ? plat::Random::Range(0, int(buttons.size())) : diamond->colorId;
            // Keeps a colour number beyond the buttons usable: colour 7 with 5 buttons taps index
            // 4.
            colour = plat::Clamp(colour, 0, int(buttons.size()) - 1);
            input.Tap(ScreenCentre(*buttons[size_t(colour)]));
            Go(Stage::PressBoxDone, 0.25);
            break;
        }
        case Stage::PressBoxDone:
            if (TapDone(input)) Go(Stage::WaitTable, 0.16);
            else if (stageTime_ > 2) Fail("Done did not appear for the box");
            break;
        case Stage::WaitTable:
            // The step goes on in one of two ways: it waits for a tap on the attach button, or it
            // takes input at once and wants the diamonds dragged.
            if (step->waitingForTap()) Go(Stage::TapAttach, 0.16);
            else if (step->playing() && !step->selectingAttachble) Go(Stage::Drag, 0.16);
            else if (stageTime_ > 6.67) Fail("the box did not reach the table");
            break;
        case Stage::TapAttach:
            if (!hud || !Shown(hud->tapToOpenPanel)) {
                if (stageTime_ > 2) Fail("the Attach! button did not appear");
                break;
            }
            input.Tap(ScreenCentre(*hud->tapToOpenPanel));
            Go(Stage::WaitEnd, 0.16);
            break;
        case Stage::Drag:
            // Tested before each drag, so no further gesture is made on a finished piece.
            if (step->finished()) {
                Go(Stage::WaitEnd);
                break;
            }
            DragOne(input, *step);
            break;
        case Stage::WaitEnd:
            if (level.levelCompletionStarted()) {
                // Set without Go because Over uses neither clock nor pause; later calls just
                // report whether completion has started.
                stage_ = Stage::Over;
                return true;
            }
            if (stageTime_ > 3) Fail("the level did not end after the piece was finished");
            break;
        case Stage::Over: break;
    }
    return false;
}

// Chooses at random among the shelf pieces that match the ordered id and, when one is set, the
// attach type. A sloppy run ignores the id but not the type. If 2 of 6 pieces match, the choice is
// between those 2; if none does, it is among all 6.
AttachmentHolder* HolderAutoplay::Target(const LevelManager& level) {
    if (target_) return target_.get();
    std::vector<AttachmentHolder*> fitting, any;
    for (AttachmentHolder* piece : engine_.FindObjectsOfType<AttachmentHolder>()) {
        if (!piece->boxContainerHolder) continue;  // not a shelf piece
        any.push_back(piece);
        if (sloppy_ || piece->id == level.optionalItemID)
            if (!attachType_ || piece->attachmenttype == *attachType_) fitting.push_back(piece);
    }
    std::vector<AttachmentHolder*>& from = fitting.empty() ? any : fitting;
    if (!from.empty()) target_ = from[size_t(plat::Random::Range(0, int(from.size())))];
    return target_.get();
}

void HolderAutoplay::FindPiece(plat::ScriptedInput& input, SelectingHolder_LevelStep& step,
                               const LevelManager& level) {
    AttachmentHolder* piece = Target(level);
    plat::Camera* cam = plat::Camera::main();
    if (!piece || !cam) return Fail("no piece for the order");
    if (step.attachmentHolder == piece) return Go(Stage::PressDone, 0.33);
    auto* box = piece->gameObject().GetComponent<plat::BoxCollider>();
    // The collider's centre is preferred because the transform's position need not lie in the
    // middle of the piece.
    const plat::Vec3 centre = box ? box->worldBounds().center : piece->transform().position();
    const plat::Vec3 s = cam->WorldToScreenPoint(centre);
    const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
    // Only the middle half of the screen is good for a tap: at a width of 1000, x must lie between
    // 250 and 750. Otherwise the camera is panned first.
    if (s.z > 0 && s.x > w * 0.25f && s.x < w * 0.75f) {
        // Coming back from WaitDone clears the clock, so this counter is what ends a run of
        // useless taps: six are made, then it fails.
        if (++taps_ > 6) return Fail("taps on the piece did not select it");
        // A part of the piece that no interface element covers, as a player would tap.
        auto* events = engine_.FindService<plat::EventSystem>();
        const plat::Vec3 size = box ? box->worldBounds().size() : plat::Vec3(0.1f);
        // Tries the centre, then points below and above it. For a height of 2 the offsets are 0,
        // -0.5, 0.5, -0.8 and 0.8, all within the half height of 1.
        for (float k : {0.0f, -0.25f, 0.25f, -0.4f, 0.4f}) {
            const plat::Vec3 p = cam->WorldToScreenPoint(centre + plat::Vec3(0, k * size.y, 0));
            if (events && events->TopElementAt({p.x, p.y})) continue;
            input.Tap({p.x, p.y});
            return Go(Stage::WaitDone, 0.16);
        }
        return Fail("the piece is covered by the interface");
    }
    // A finger moving right pans the camera right, and the piece moves left on the screen.
    const float dir = (s.z <= 0 || s.x > w * 0.5f) ? 1.0f : -1.0f;
    // At a width of 1000, a piece at x = 900 gives a drag from 400 to 600, and one at x = 100 a
    // drag from 600 to 400. A piece behind the camera is treated like one on the right.
    const plat::Vec2 from{w * 0.5f - dir * w * 0.1f, h * 0.55f};
    const plat::Vec2 to{w * 0.5f + dir * w * 0.1f, h * 0.55f};
    input.Drag({from, to}, 0.05);
    // Panning stays in this stage without calling Go, so the clock adds up over repeated drags.
    if (stageTime_ > 10) Fail("could not bring the piece into view");
}

// False means that nothing was tapped, so the calling stage can try again each frame until its own
// limit.
bool HolderAutoplay::TapDone(plat::ScriptedInput& input) {
    UIManager* hud = UIManager::instance.get();
    if (!hud || !Shown(hud->doneButton)) return false;
    input.Tap(ScreenCentre(*hud->doneButton));
    return true;
}

void HolderAutoplay::DragOne(plat::ScriptedInput& input, SelectingHolder_LevelStep& step) {
    plat::Camera* cam = plat::Camera::main();
    AttachmentHolder* piece = step.attachmentHolder.get();
    plat::GameObject* diamond = step.currentDiamond.get();
    // Returns without restarting the stage, so the clock keeps running towards the general limit
    // in Tick.
    if (!cam || !piece || !diamond || !piece->attachmentsHolder) return;
    // The markers in order; each diamond goes to the next one (any marker would take it).
    const auto& markers = piece->attachmentsHolder->children();
    if (markers.empty()) return Fail("the piece shows no markers to drop on");
    // With 4 markers, 15 drags are allowed and the next one fails.
    if (++dragTries_ > int(markers.size()) * 3 + 3) return Fail("dragged diamonds were not accepted");
    // dragged_ counts drags made, not diamonds accepted. The remainder wraps it round: with 4
    // markers the fifth drag goes to the first marker again.
    plat::GameObject* marker = markers[size_t(dragged_) % markers.size()];
    const plat::Vec2 from = OnScreen(*cam, diamond->transform().position());
    const plat::Vec2 to = OnScreen(*cam, marker->transform().position());
    // The path bends through a point 40 pixels off the midpoint: from (100, 200) to (300, 400) it
    // passes (200, 340).
    input.Drag({from, (from + to) * 0.5f + plat::Vec2(0, 40), to}, 0.5);
    ++dragged_;
    // Entering the same stage again clears the clock, so the limit applies to each drag and
    // dragTries_ bounds the whole series.
    Go(Stage::Drag, 0.13);
}
