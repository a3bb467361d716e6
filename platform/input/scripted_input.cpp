/*
 * Expands taps, drags and holds into timed steps and plays them back frame by frame. The public
 * script methods append to steps_ through Add, which stamps each step with its start time. The
 * input-phase hook runs Tick, which advances clock_ by one frame step and passes the due steps to
 * Feed. Feed sends them to the outlet if one is set, otherwise to the input service. Time is
 * counted in frame steps, not wall-clock time, so a script spans the same number of frames however
 * slowly they run.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace plat {

namespace {
constexpr double kEpsilon = 1e-6;
constexpr int kScriptHookOrder = -100;  // before the input service reads its queue
}  // namespace

// Walks the segments, using up the wanted length as it goes. For (0,0), (10,0), (10,30) and
// fraction 0.5 the total is 40 and 20 is wanted: the first segment uses 10, and the other 10 of 30
// gives (10,10). An empty path gives the origin, and a path without length its first point.
Vec2 PointAlongPath(const std::vector<Vec2>& path, float fraction) {
    if (path.empty()) return Vec2(0.0f);
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    if (total <= 0) return path.front();
    float want = Clamp01(fraction) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        float len = glm::length(path[i] - path[i - 1]);
        if (want <= len && len > 0) return path[i - 1] + (path[i] - path[i - 1]) * (want / len);
        want -= len;
    }
    // Reached when rounding leaves a little of the wanted length after the last segment.
    return path.back();
}

ScriptedInput::ScriptedInput(Engine& engine)
    : engine_(engine), input_(engine.Service<InputSystem>()) {
    hookId_ = engine_.AddHook(FramePhase::Input, [this] { Tick(); }, kScriptHookOrder);
}

// The hook captures this, so it must not outlive the object.
ScriptedInput::~ScriptedInput() { engine_.RemoveHook(hookId_); }

// Drag and Hold space their steps by this value and Tick advances by it, so a change of the
// configured frame time during a script shifts the frames its steps fall on.
double ScriptedInput::FrameStep() const {
    double fixed = engine_.config().fixedFrameTime;
    return fixed > 0 ? fixed : 1.0 / 60.0;
}

void ScriptedInput::Add(double time, Action action, Vec2 position, int finger,
                        PointerDevice device) {
    // A script starts at the next tick; the clock then reads clock_ (+ one frame once ticking).
    double start = ticked_ ? clock_ + FrameStep() : clock_;
    steps_.push_back({time, start, action, position, finger, device});
}

void ScriptedInput::Tap(Vec2 at, int finger, PointerDevice device) {
    Add(0, Action::Down, at, finger, device);
    Add(0, Action::Up, at, finger, device);
}

void ScriptedInput::Drag(std::vector<Vec2> path, double seconds, int finger,
                         PointerDevice device) {
    if (path.empty()) {
        LogWarning("ScriptedInput::Drag: empty path");
        return;
    }
    double dt = FrameStep();
    // The epsilon stops a quotient a hair above a whole number from costing an extra frame. At 60
    // frames a second, 0.1 s gives 6 moves in frames 1 to 6 and the up in frame 7. Zero seconds
    // still gives one move, straight to the end.
    int frames = std::max(1, int(std::ceil(seconds / dt - kEpsilon)));
    Add(0, Action::Down, path.front(), finger, device);
    for (int k = 1; k <= frames; ++k)
        Add(k * dt, Action::Move, PointAlongPath(path, float(k) / float(frames)), finger, device);
    Add((frames + 1) * dt, Action::Up, path.back(), finger, device);
}

void ScriptedInput::Hold(Vec2 at, double seconds, int finger, PointerDevice device) {
    double dt = FrameStep();
    int frames = std::max(1, int(std::ceil(seconds / dt - kEpsilon)));
    Add(0, Action::Down, at, finger, device);
    Add(frames * dt, Action::Up, at, finger, device);
}

void ScriptedInput::Press(Vec2 at, int finger, PointerDevice device) {
    Add(0, Action::Down, at, finger, device);
}
void ScriptedInput::MoveTo(Vec2 at, int finger, PointerDevice device) {
    Add(0, Action::Move, at, finger, device);
}
void ScriptedInput::Release(Vec2 at, int finger, PointerDevice device) {
    Add(0, Action::Up, at, finger, device);
}
void ScriptedInput::Cancel(int finger) {
    Add(0, Action::Cancel, Vec2(0.0f), finger, PointerDevice::Touch);
}
void ScriptedInput::PressBack() { Add(0, Action::Back, Vec2(0.0f), 0, PointerDevice::Touch); }

void ScriptedInput::Feed(const Step& s) {
    // With an outlet set the input service gets nothing from here, so a step is not delivered
    // twice.
    if (outlet_) {
        using Kind = ScriptedPointerStep::Kind;
        Kind kind = Kind::Move;
        switch (s.action) {
            case Action::Down: kind = Kind::Down; break;
            case Action::Move: kind = Kind::Move; break;
            case Action::Up: kind = Kind::Up; break;
            case Action::Cancel: kind = Kind::Cancel; break;
            case Action::Back: kind = Kind::Back; break;
        }
        outlet_({kind, s.position, s.finger, s.device});
        return;
    }
    if (s.device == PointerDevice::Mouse) {
        switch (s.action) {
            case Action::Down:
                input_.FeedMousePosition(s.position);
                input_.FeedMouseButton(MouseButton::Left, true);
                break;
            case Action::Move: input_.FeedMousePosition(s.position); break;
            case Action::Up:
                input_.FeedMousePosition(s.position);
                input_.FeedMouseButton(MouseButton::Left, false);
                break;
            case Action::Cancel: input_.FeedMouseButton(MouseButton::Left, false); break;
            case Action::Back: input_.FeedBack(); break;
        }
        return;
    }
    switch (s.action) {
        case Action::Down: input_.FeedTouchDown(s.finger, s.position); break;
        case Action::Move: input_.FeedTouchMove(s.finger, s.position); break;
        case Action::Up: input_.FeedTouchUp(s.finger, s.position); break;
        case Action::Cancel: input_.FeedTouchCancel(s.finger); break;
        case Action::Back: input_.FeedBack(); break;
    }
}

void ScriptedInput::Tick() {
    if (ticked_) clock_ += FrameStep();
    ticked_ = true;
    // Feed due steps in the order they were added (stable: a tap's down before its up).
    std::vector<Step> left;
    for (const Step& s : steps_) {
        // Both sides are sums of frame steps that can differ by rounding; the epsilon keeps a step
        // from slipping to the next frame.
        if (s.start + s.time <= clock_ + kEpsilon)
            Feed(s);
        else
            left.push_back(s);
    }
    steps_.swap(left);
}

}  // namespace plat
