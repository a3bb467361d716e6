/*
 * Plays the fitting step one drag at a time. Tick waits until the scripted input is idle and the
 * pause is over, checks the result of the last gesture, updates the count of placed diamonds, and
 * only then lets Drag start another. Drag projects the diamond and its goal to screen pixels and
 * queues the gesture. In a sloppy run its first drag is the deliberate miss, and the position
 * saved there is compared by the next Tick that gets past the wait. A failure or the end of the
 * step is final.
 */
#include "app/autoplay_hand.h"

#include <cmath>

#include "app/autoplay_screen.h"
#include "core/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "screens/UIManager.h"
#include "steps/hand/AttachingUserHandedDiamond_LevelStep.h"
#include "steps/holder/AttachmentHolder.h"

namespace {

// Null when the level has no such step or one of another type; both callers test for that.
AttachingUserHandedDiamond_LevelStep* Fitting(LevelManager& level) {
    return dynamic_cast<AttachingUserHandedDiamond_LevelStep*>(level.attachingUserHanded.get());
}

// The depth test matters because a point behind the camera can still project to x and y inside the
// picture. The upper bounds are exclusive: at a width of 1000, 999.5 passes and 1000 does not.
bool OnScreen(const plat::Camera& cam, plat::Vec3 s) {
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < float(cam.pixelWidth()) &&
           s.y < float(cam.pixelHeight());
}

}  // namespace

bool HandAutoplay::Tick(plat::ScriptedInput& input, LevelManager& level) {
    if (ended_ || failure_) return ended_;
    // The pause counts down only on idle frames, so the 0.25 s set with a drag begins after that
    // drag has been played.
    if (!input.idle()) return false;
    if (wait_ > kWaitOver) {
        wait_ -= FrameSeconds();
        return false;
    }
    AttachingUserHandedDiamond_LevelStep* step = Fitting(level);
    if (!step) {
        failure_ = "no fitting step";
        return false;
    }
    if (checkReturn_) {
        // The diamond let go beside the piece must be back where it was picked up.
        checkReturn_ = false;
        plat::GameObject* gem = step->currentDiamond.get();
        const plat::Vec3 back(returnX_, returnY_, returnZ_);
        if (!gem || glm::distance(gem->transform().position(), back) > 1e-3f) {
            failure_ = "the diamond dropped beside the piece did not come back";
            return false;
        }
    }
    // Counted as settings minus diamonds left: 5 settings with 2 left give 3 placed. Without the
    // totalDiamonds test, a step with its list still empty would report all 5 as placed. It runs
    // before the completion test so that the final count includes the last diamond.
    if (AttachmentHolder* piece = step->attachmentHolder.get(); piece && step->totalDiamonds > 0)
        placed_ = int(piece->attachPositions.size()) - int(step->diamonds.size());
    if (level.levelCompletionStarted()) {
        ended_ = true;
        return true;
    }
    if (!step->playing()) return false;  // the entry, or the rings going onto the fingers
    if (sloppy_ && placed_ > 0 && !step->diamonds.empty() && !donePressed_) {
        UIManager* hud = UIManager::instance.get();
        if (hud && hud->doneButton && hud->doneButton->activeInHierarchy()) {
            input.Tap(ScreenCentre(*hud->doneButton));
            donePressed_ = true;
            wait_ = 0.33;
            return false;
        }
    }
    // The sloppy miss counts too, so 40 drags are allowed and the next attempt fails.
    if (++drags_ > 40) {
        failure_ = "the diamonds would not go onto the piece";
        return false;
    }
    return Drag(input, level);
}

bool HandAutoplay::Drag(plat::ScriptedInput& input, LevelManager& level) {
    AttachingUserHandedDiamond_LevelStep* step = Fitting(level);
    AttachmentHolder* piece = step ? step->attachmentHolder.get() : nullptr;
    plat::GameObject* gem = step ? step->currentDiamond.get() : nullptr;
    plat::Camera* cam = plat::Camera::main();
    if (!piece || !gem || !cam || piece->attachPositions.empty()) {
        failure_ = "nothing to drag, or nowhere to drag it";
        return false;
    }
    const plat::Vec3 from = cam->WorldToScreenPoint(gem->transform().position());
    if (!OnScreen(*cam, from)) {
        failure_ = "the diamond to drag is off the screen";
        return false;
    }
    auto* events = engine_.FindService<plat::EventSystem>();
    auto covered = [events](plat::Vec2 p) { return events && events->TopElementAt(p) != nullptr; };
    const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());

    if (sloppy_ && !missed_) {
        // Beside the piece: the side of the screen farther from its settings, at mid height.
        float meanX = 0;
        for (const auto& at : piece->attachPositions)
            if (at) meanX += cam->WorldToScreenPoint(at->transform().position()).x;
        meanX /= float(piece->attachPositions.size());
        // On a screen 1000 wide, settings averaging x = 700 send the drop to x = 100, and an
        // average of 400 sends it to 900.
        const plat::Vec2 beside(meanX > w * 0.5f ? w * 0.1f : w * 0.9f, h * 0.55f);
        missed_ = true;
        checkReturn_ = true;
        // Saved in world space before the drag is queued, because the gesture will move the
        // diamond.
        const plat::Vec3 p = gem->transform().position();
        returnX_ = p.x;
        returnY_ = p.y;
        returnZ_ = p.z;
        input.Drag({{from.x, from.y}, beside}, 0.5);
        wait_ = 0.25;
        return false;
    }

    // The next setting without a diamond (placed ones fill them in order).
    const size_t total = piece->attachPositions.size();
    // With 5 settings and 3 diamonds left the index is 2, the third setting. The min keeps the
    // index on the last setting when the list is empty; total is at least 1 here because Drag has
    // already refused an empty piece.
    const size_t next = std::min(total - 1, total - step->diamonds.size());
    plat::GameObject* at = piece->attachPositions[next].get();
    if (!at) {
        failure_ = "a setting of the piece is missing";
        return false;
    }
    const plat::Vec3 target = cam->WorldToScreenPoint(at->transform().position());
    if (!OnScreen(*cam, target)) {
        failure_ = "the piece's setting is off the screen";
        return false;
    }
    // The setting's own position stays the goal if every sideways try below is covered.
    plat::Vec2 to(target.x, target.y);
    // Let go where the screen shows the setting, not the interface.
    for (float k : {0.0f, 6.0f, -6.0f, 12.0f, -12.0f})
        if (!covered({target.x + k, target.y})) {
            to = {target.x + k, target.y};
            break;
        }
    input.Drag({{from.x, from.y}, to}, 0.5);
    wait_ = 0.25;
    return false;
}
