#include "app/autoplay_polishing.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay_screen.h"
#include "core/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/mesh/painting/paint_brush.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"
#include "screens/UIManager.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/polishing/PolishingDiamond_LevelStep.h"

namespace {

// The turns between sweeps, over and over: a quarter turn at a time about the first axis (the
// stone comes round once), a quarter turn about the other (the top comes to the front), round
// again, then three eighths about the other (the underside and the slanted faces come to the
// front). A plan that tips by a half turn shows the same ring twice, and rounds of sixths sweep
// faces already polished: about twice the sweeps to the goal.
struct TurnPlan {
    bool otherAxis;
    float degrees;
};
constexpr TurnPlan kTurns[] = {{false, 90}, {false, 90}, {false, 90}, {false, 90}, {true, 90},
                               {false, 90}, {false, 90}, {false, 90}, {false, 90}, {true, 135}};
constexpr int kTurnCount = int(sizeof kTurns / sizeof kTurns[0]);

}  // namespace

ScreenRect StoneOnScreen(const plat::Camera& cam, const PolishingDiamond_LevelStep& step) {
    ScreenRect out;
    const DiamondHolder* holder = step.diamondHolder.get();
    plat::GameObject* cover = holder ? holder->paintCover.get() : nullptr;
    const plat::Renderer* r = cover ? cover->GetComponent<plat::Renderer>() : nullptr;
    if (!r) return out;
    const plat::Bounds b = r->bounds();
    out.min = plat::Vec2(1e9f);
    out.max = plat::Vec2(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const plat::Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                i & 4 ? b.max().z : b.min().z);
        const plat::Vec3 s = cam.WorldToScreenPoint(corner);
        out.min = glm::min(out.min, plat::Vec2(s.x, s.y));
        out.max = glm::max(out.max, plat::Vec2(s.x, s.y));
    }
    return out;
}

std::vector<plat::Vec2> SweepPath(const ScreenRect& rect, float spacingPx) {
    std::vector<plat::Vec2> path;
    if (rect.empty()) return path;
    const float spacing = std::max(spacingPx, 2.0f);
    const int rows = std::max(2, int(std::ceil((rect.max.y - rect.min.y) / spacing)) + 1);
    for (int i = 0; i < rows; ++i) {
        const float y = rect.min.y + (rect.max.y - rect.min.y) * float(i) / float(rows - 1);
        const bool leftToRight = i % 2 == 0;
        path.push_back({leftToRight ? rect.min.x : rect.max.x, y});
        path.push_back({leftToRight ? rect.max.x : rect.min.x, y});
    }
    return path;
}

bool PolishingAutoplay::PressDone(plat::ScriptedInput& input) {
    UIManager* hud = UIManager::instance.get();
    if (!hud || !hud->doneButton || !hud->doneButton->activeInHierarchy()) return false;
    input.Tap(ScreenCentre(*hud->doneButton));
    donePressed_ = true;
    return true;
}

// Holds the finger where the step turns the stone: beside it at the right edge, or above it.
bool PolishingAutoplay::Turn(plat::ScriptedInput& input, const PolishingDiamond_LevelStep& step) {
    const plat::Camera* cam = step.mainCam.get();
    if (!cam) return false;
    const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
    const bool otherAxis = kTurns[turns_ % kTurnCount].otherAxis;
    const float degrees = kTurns[turns_ % kTurnCount].degrees;
    auto* events = engine_.FindService<plat::EventSystem>();
    std::vector<plat::Vec2> tries;
    if (!otherAxis) {
        for (float dy : {0.0f, 0.04f, -0.04f, 0.08f, -0.08f}) tries.push_back({w * 0.96f, h * (0.5f + dy)});
    } else {
        const float above = step.screenHightCenter + step.screenHieghtThrehold + 0.06f * h;
        const float below = step.screenHightCenter - step.screenHieghtThrehold - 0.06f * h;
        for (float dx : {0.0f, 0.05f, -0.05f}) {
            tries.push_back({w * (0.5f + dx), above});
            tries.push_back({w * (0.5f + dx), below});
        }
    }
    for (const plat::Vec2& at : tries) {
        if (at.y < 0 || at.y > h || (events && events->TopElementAt(at))) continue;
        input.Hold(at, degrees / std::max(step.rotateSpeed, 1.0f));
        ++turns_;
        return true;
    }
    ++turns_;  // no free place for this turn: try the next kind
    return false;
}

bool PolishingAutoplay::Tick(plat::ScriptedInput& input, LevelManager& level) {
    if (donePressed_) return true;
    auto* step = dynamic_cast<PolishingDiamond_LevelStep*>(level.polishing.get());
    if (!step) {
        failure_ = "no polishing step";
        return false;
    }
    if (!step->playing()) return false;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return false;
    }
    share_ = step->cleanedRatio;
    if (share_ >= goal() || sweeps_ >= 60) {
        if (PressDone(input)) return true;
        // Done appears with the first touch of the stone; rub once more to bring it.
    }
    const plat::Camera* cam = step->mainCam.get();
    if (!cam) {
        failure_ = "no camera";
        return false;
    }
    if (sweepNext_) {
        const ScreenRect rect = StoneOnScreen(*cam, *step);
        if (rect.empty()) {
            failure_ = "the stone is not on the screen";
            return false;
        }
        // Rows about a brush width apart: the brush covers a fixed share of the stone.
        const float size = std::max(rect.max.x - rect.min.x, rect.max.y - rect.min.y);
        const float spacing = size * step->brushShareOfStone * 1.3f;
        ScreenRect inner = rect;
        const plat::Vec2 pad = (rect.max - rect.min) * 0.04f;
        inner.min += pad;
        inner.max -= pad;
        const std::vector<plat::Vec2> path = SweepPath(inner, spacing);
        input.Drag(path, sloppy_ ? 0.6 : 0.18 * double(path.size() / 2));
        ++sweeps_;
        sweepNext_ = false;
        waitFrames_ = 2;
        return false;
    }
    Turn(input, *step);
    sweepNext_ = true;
    waitFrames_ = 2;
    return false;
}
