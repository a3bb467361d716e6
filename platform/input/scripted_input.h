#pragma once
// Scripted touches and mouse input for tests and the autoplay driver. A script feeds the input
// service exactly as a backend would, just before it reads its events each frame, so the game
// sees the same phases, deltas and one-frame rules as with real fingers.
//
// Every script starts at the next frame and runs beside the others (two drags on two fingers
// are a two-finger gesture). Times count in frames: at the engine's fixed frame time dt (1/60 s
// when none is set) a script of s seconds takes ceil(s / dt) frames.
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace plat {

enum class PointerDevice { Touch, Mouse };

// One scripted step as an outlet receives it (see ScriptedInput::SetOutlet).
struct ScriptedPointerStep {
    enum class Kind { Down, Move, Up, Cancel, Back };
    Kind kind = Kind::Move;
    Vec2 position{0.0f};  // screen pixels, origin lower-left
    int finger = 0;
    PointerDevice device = PointerDevice::Touch;
};

class ScriptedInput final : public EngineService {
public:
    explicit ScriptedInput(Engine& engine);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Down and up at once: Began this frame, Ended the next.
    void Tap(Vec2 at, int finger = 0, PointerDevice device = PointerDevice::Touch);
    // Down at the path's first point, then along the path (by length) over `seconds`, one move a
    // frame, and up one frame after reaching its end: Began, Moved..., Ended.
    void Drag(std::vector<Vec2> path, double seconds, int finger = 0,
              PointerDevice device = PointerDevice::Touch);
    // Down at `at`, still for `seconds` (Stationary frames), then up.
    void Hold(Vec2 at, double seconds, int finger = 0, PointerDevice device = PointerDevice::Touch);

    // Single steps, fed at the next frame.
    void Press(Vec2 at, int finger = 0, PointerDevice device = PointerDevice::Touch);
    void MoveTo(Vec2 at, int finger = 0, PointerDevice device = PointerDevice::Touch);
    void Release(Vec2 at, int finger = 0, PointerDevice device = PointerDevice::Touch);
    void Cancel(int finger = 0);
    void PressBack();

    // No script has steps left to feed (and the outlet has made all it was sent).
    bool idle() const { return steps_.empty() && !(outletBusy_ && outletBusy_()); }

    // Sends every due step to `outlet` instead of feeding the input service, at the same
    // moments: a test that drives the real window passes them on as the platform's own pointer
    // events, which come back through the backend. An empty outlet feeds the service again.
    void SetOutlet(std::function<void(const ScriptedPointerStep&)> outlet) { outlet_ = std::move(outlet); }
    // An outlet whose steps are made later (a browser test turns them into trusted touches)
    // says here while it still has some to make; the scripts count as busy until then.
    void SetOutletBusy(std::function<bool()> busy) { outletBusy_ = std::move(busy); }

private:
    enum class Action { Down, Move, Up, Cancel, Back };
    struct Step {
        double time;  // seconds after the script started
        double start;  // script start, in the service's clock
        Action action;
        Vec2 position;
        int finger;
        PointerDevice device;
    };

    void Add(double time, Action action, Vec2 position, int finger, PointerDevice device);
    double FrameStep() const;
    void Tick();
    void Feed(const Step& s);

    Engine& engine_;
    InputSystem& input_;
    int hookId_ = 0;
    double clock_ = 0;  // seconds since the service began; advances one frame per tick
    bool ticked_ = false;
    std::vector<Step> steps_;
    std::function<void(const ScriptedPointerStep&)> outlet_;
    std::function<bool()> outletBusy_;
};

// Point at `fraction` (0..1) of the polyline's length.
Vec2 PointAlongPath(const std::vector<Vec2>& path, float fraction);

}  // namespace plat
