#include "app/autoplay_cutting.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay_screen.h"
#include "core/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"

namespace {

plat::Vec2 Screen(const plat::Camera& cam, plat::Vec3 world) {
    const plat::Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

plat::Vec2 StoneMiddle(const plat::Camera& cam, const DiamondHolder& holder) {
    const plat::GameObject* at = holder.diamondPos.get();
    return Screen(cam, at ? at->transform().position() : holder.transform().position());
}

plat::GameObject* VisibleGuide(const DiamondHolder& holder) {
    for (const plat::Ref<plat::GameObject>* g : {&holder.topGuid, &holder.sideGuid, &holder.upperGuid})
        if (plat::GameObject* o = g->get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

}  // namespace

std::vector<CutStroke> GuideStrokes(const plat::Camera& cam, const DiamondHolder& holder,
                                    float marginPx) {
    std::vector<CutStroke> out;
    plat::GameObject* guide = VisibleGuide(holder);
    auto* filter = guide ? guide->GetComponent<plat::MeshFilter>() : nullptr;
    if (!filter || !filter->sharedMesh()) return out;
    const auto& positions = filter->sharedMesh()->positions;
    const size_t half = positions.size() / 2;  // one bar per guide plane
    const plat::Vec2 middle = StoneMiddle(cam, holder);
    std::vector<plat::Vec2> idealOutline;
    if (plat::GameObject* ideal = holder.originalDiamond.get())
        if (auto* f = ideal->GetComponent<plat::MeshFilter>(); f && f->sharedMesh())
            for (const plat::Vec3& p : f->sharedMesh()->positions)
                idealOutline.push_back(Screen(cam, ideal->transform().TransformPoint(p)));
    for (size_t bar = 0; bar < 2; ++bar) {
        std::vector<plat::Vec2> points;
        for (size_t i = bar * half; i < (bar + 1) * half; ++i)
            points.push_back(Screen(cam, guide->transform().TransformPoint(positions[i])));
        if (points.size() < 2) continue;
        // The bar's ends: the two projected corners farthest apart.
        plat::Vec2 a = points[0], b = points[1];
        float best = -1;
        for (size_t i = 0; i < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j)
                if (float d = glm::distance(points[i], points[j]); d > best) {
                    best = d;
                    a = points[i];
                    b = points[j];
                }
        const plat::Vec2 dir = glm::normalize(b - a);
        plat::Vec2 side(-dir.y, dir.x);
        const plat::Vec2 centre = (a + b) * 0.5f;
        if (glm::dot(side, centre - middle) < 0) side = -side;
        // A cut is the plane through the camera and the stroke: it spares the ideal shape
        // when the whole of the ideal's outline on the screen stays inside the stroke.
        float reachOut = -1e9f;
        for (const plat::Vec2& q : idealOutline) reachOut = std::max(reachOut, glm::dot(side, q - centre));
        const float shift = std::max(marginPx, reachOut + marginPx);
        const plat::Vec2 c = centre + side * (idealOutline.empty() ? marginPx : shift);
        const float reach = best * 0.5f;
        out.push_back({c - dir * reach, c + dir * reach});
    }
    return out;
}

CutStroke CrossStroke(const plat::Camera& cam, const DiamondHolder& holder, float degrees,
                      float offsetPx) {
    const plat::Vec2 middle = StoneMiddle(cam, holder);
    const float r = glm::radians(degrees);
    const plat::Vec2 dir(std::sin(r), -std::cos(r));
    const plat::Vec2 side(-dir.y, dir.x);
    const float reach = float(cam.pixelHeight()) * 0.12f;
    const plat::Vec2 c = middle + side * offsetPx;
    return {c - dir * reach, c + dir * reach};
}

CutStroke HintStroke() {
    SwipeHintImage* hand = SwipeHintImage::instance.get();
    plat::RectTransform* line = hand ? hand->GetCuttedLineRect() : nullptr;
    if (!line || !line->gameObject().activeInHierarchy()) return {};
    const auto c = line->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    // Along the middle of the top edge (where the step checks the release): the cut is a whole
    // plane, and the ends of the line may lie under the interface.
    const plat::Vec2 a(c[1].x, c[1].y), b(c[2].x, c[2].y);
    return {a + (b - a) * 0.3f, a + (b - a) * 0.7f};
}

std::vector<plat::Vec2> PlanGuideTurns(const CuttingDiamond_LevelStep& step,
                                       const DiamondHolder& holder,
                                       const std::vector<const plat::GameObject*>& done) {
    // The guides' poses relative to the holder stay fixed; a turn changes the holder's only.
    const plat::Quat start = holder.transform().rotation();
    const plat::Ref<plat::GameObject>* order[] = {&holder.topGuid, &holder.sideGuid,
                                                  &holder.upperGuid};
    struct Guide {
        const plat::GameObject* object;
        plat::Quat relative;
    };
    std::vector<Guide> guides;
    for (const auto* g : order)
        if (const plat::GameObject* o = g->get())
            guides.push_back({o, glm::inverse(start) * o->transform().rotation()});
    // What the holder shows after a turn to `rotation`: the first guide standing upright.
    auto shown = [&](const plat::Quat& rotation) -> const plat::GameObject* {
        for (const Guide& g : guides)
            if (std::fabs(glm::dot(rotation * g.relative * plat::kForward, plat::kUp)) >= 0.9f)
                return g.object;
        return nullptr;
    };
    // The step's turns: sideways about its forward axis, up and down about its right axis.
    const plat::Vec3 forward = step.transform().forward(), right = step.transform().right();
    struct Move {
        plat::Vec2 stick;
        plat::Quat turn;
    };
    const Move moves[4] = {
        {{1, 0}, glm::angleAxis(glm::radians(90.0f), forward)},
        {{-1, 0}, glm::angleAxis(glm::radians(-90.0f), forward)},
        {{0, -1}, glm::angleAxis(glm::radians(90.0f), right)},
        {{0, 1}, glm::angleAxis(glm::radians(-90.0f), right)}};
    struct Node {
        plat::Quat rotation;
        std::vector<plat::Vec2> sticks;
    };
    std::vector<Node> frontier{{start, {}}};
    for (int depth = 0; depth < 4; ++depth) {
        std::vector<Node> next;
        for (const Node& n : frontier)
            for (const Move& m : moves) {
                Node child{glm::normalize(m.turn * n.rotation), n.sticks};
                child.sticks.push_back(m.stick);
                const plat::GameObject* g = shown(child.rotation);
                if (g && std::find(done.begin(), done.end(), g) == done.end()) return child.sticks;
                next.push_back(std::move(child));
            }
        frontier = std::move(next);
    }
    return {};
}

// ---------------------------------------------------------------- the driver

void CuttingAutoplay::Swipe(plat::ScriptedInput& input, const CutStroke& stroke) {
    // A touch that begins on the interface (the joystick) turns the stone instead of cutting:
    // begin the swipe where the screen is free, from whichever end, shortened if need be.
    CutStroke s = stroke;
    if (auto* events = engine_.FindService<plat::EventSystem>()) {
        auto covered = [events](plat::Vec2 p) { return events->TopElementAt(p) != nullptr; };
        if (covered(s.from) && !covered(s.to)) std::swap(s.from, s.to);
        for (int i = 0; i < 20 && covered(s.from); ++i) s.from += (s.to - s.from) * 0.05f;
    }
    input.Drag({s.from, s.to}, 0.35);
    wait_ = 1.0;  // the cut follows 0.125 s after release; the pieces a frame later
}

void CuttingAutoplay::TurnWithJoystick(plat::ScriptedInput& input, plat::Vec2 direction) {
    UIManager* hud = UIManager::instance.get();
    plat::GameObject* holder = hud ? hud->joyStickHolder.get() : nullptr;
    if (!holder || !holder->activeInHierarchy() || holder->children().empty()) return;
    plat::GameObject& stick = *holder->children().front();
    const plat::Vec2 c = ScreenCentre(stick);
    const auto corners = plat::EnsureRectTransform(stick).GetWorldCorners();
    const float radius = (corners[2].x - corners[1].x) * 0.5f;
    // The thumb lands a little off the middle already in the direction of the push, as a
    // player's does: the stick reads any offset at all, and a touch meant for its very middle
    // turns the stone whichever way the touch's position was rounded (a browser gives whole CSS
    // pixels).
    input.Drag({c + direction * radius * 0.3f, c + direction * radius * 0.8f,
                c + direction * radius * 0.8f}, 0.4);
    wait_ = 1.25;  // the 0.5 s turn and the guides after it
    ++turns_;
}

bool CuttingAutoplay::PressDone(plat::ScriptedInput& input) {
    UIManager* hud = UIManager::instance.get();
    if (!hud || !hud->doneButton || !hud->doneButton->activeInHierarchy()) {
        failure_ = "Done did not appear after cutting";
        return false;
    }
    input.Tap(ScreenCentre(*hud->doneButton));
    donePressed_ = true;
    return true;
}

bool CuttingAutoplay::Tick(plat::ScriptedInput& input, LevelManager& level) {
    if (donePressed_ || failure_) return donePressed_;
    if (!input.idle()) return false;
    auto* step = dynamic_cast<CuttingDiamond_LevelStep*>(level.cuttingDiamond.get());
    // A player waits to see the pieces of the last swipe; the worker may take its time.
    if (MouseBehaviour* cutter = step ? step->mouseBehaviour.get() : nullptr;
        cutter && (cutter->cutWaiting() || cutter->pendingCuts() > 0))
        return false;
    if (wait_ > kWaitOver) {
        wait_ -= FrameSeconds();
        return false;
    }
    auto* holder = dynamic_cast<DiamondHolder*>(level.diamondHolder.get());
    if (!step || !holder) {
        failure_ = "no cutting step or no chosen diamond";
        return false;
    }
    if (!step->playing()) return false;
    if (step->guided()) return PlayGuided(input);
    return sloppy_ ? PlaySloppy(input, *holder) : PlayGuides(input, *holder);
}

bool CuttingAutoplay::PlayGuided(plat::ScriptedInput& input) {
    const CutStroke s = HintStroke();
    if (s.from == s.to) {
        failure_ = "the tutorial shows no cut line";
        return false;
    }
    Swipe(input, s);
    ++cuts_;
    wait_ = 1.5;  // and the turn some entries ask for
    if (cuts_ > 12) failure_ = "the tutorial did not end";
    return false;
}

bool CuttingAutoplay::PlayGuides(plat::ScriptedInput& input, DiamondHolder& holder) {
    plat::Camera* cam = plat::Camera::main();
    if (!cam) {
        failure_ = "no camera";
        return false;
    }
    if (!queue_.empty()) {
        Swipe(input, queue_.back());
        queue_.pop_back();
        ++cuts_;
        return false;
    }
    plat::GameObject* guide = VisibleGuide(holder);
    const bool cut = std::find(guidesCut_.begin(), guidesCut_.end(), guide) != guidesCut_.end();
    if (guide && !cut) {
        queue_ = GuideStrokes(*cam, holder, 3.0f);
        guidesCut_.push_back(guide);
        return false;
    }
    if (guidesCut_.size() >= 3) return PressDone(input);
    LevelManager* level = LevelManager::instance.get();
    auto* step = level ? dynamic_cast<CuttingDiamond_LevelStep*>(level->cuttingDiamond.get()) : nullptr;
    if (!step) {
        failure_ = "no cutting step";
        return false;
    }
    const std::vector<plat::Vec2> plan =
        PlanGuideTurns(*step, holder, std::vector<const plat::GameObject*>(
                                          guidesCut_.begin(), guidesCut_.end()));
    if (plan.empty() || turns_ >= 12) {
        failure_ = "no joystick turns bring up a guide that is not cut yet";
        return false;
    }
    TurnWithJoystick(input, plan.front());  // then look again: the plan is made afresh
    return false;
}

bool CuttingAutoplay::PlaySloppy(plat::ScriptedInput& input, DiamondHolder& holder) {
    plat::Camera* cam = plat::Camera::main();
    if (!cam) {
        failure_ = "no camera";
        return false;
    }
    if (cuts_ >= 3) return PressDone(input);
    // Random swipes across the stone, though not through its middle (where the diamond's core
    // would refuse them).
    const float side = plat::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    Swipe(input, CrossStroke(*cam, holder, plat::Random::Range(-60.0f, 60.0f),
                             side * plat::Random::Range(0.03f, 0.06f) * float(cam->pixelHeight())));
    ++cuts_;
    return false;
}
