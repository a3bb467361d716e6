#pragma once
// The event system: which interface element each pointer is over, and presses, releases,
// clicks and drags sent to the elements' handlers. Runs in FramePhase::Input right after the
// input service, so Update already sees this frame's answers.
//
// Rules:
// - Hit tests go from the top-most canvas down (overlays over camera and world canvases, then
//   higher sorting order), and inside a canvas from the last drawn element back; the first
//   raycast target under the point wins and hides everything below it.
// - Elements inside a group that does not block raycasts are not hit (the pointer goes through).
//   Elements inside a non-interactable group are hit, so they block what is below, but their
//   buttons take no clicks.
// - A click is a press and a release over the same handler. Press here, release there: no
//   click. A canceled touch never clicks.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/ray.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace plat {

class Canvas;
class Graphic;
class InputSystem;
struct UiLayer;

inline constexpr int kMousePointerId = -1;
inline constexpr int kEventSystemOrder = 100;  // FramePhase::Input

struct UiHit {
    Ref<GameObject> object;
    Ref<Graphic> graphic;
    Vec2 localPoint{0.0f};  // in the graphic's own space
};

class EventSystem final : public EngineService {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Every element under a screen point, top-most first.
    std::vector<UiHit> RaycastAll(Vec2 screen) const;
    GameObject* TopElementAt(Vec2 screen) const;

    // Whether the pointer is over an element: kMousePointerId for the mouse (or, on a touch
    // screen, the first finger that drives it), else a finger id with a touch this frame.
    bool IsPointerOverElement(int pointerId = kMousePointerId) const;
    GameObject* ElementUnderPointer(int pointerId = kMousePointerId) const;

    // The point of `rect`'s own plane under a screen point, through its canvas's camera.
    // False when the plane is edge-on or behind the camera, or the rect is in no canvas.
    bool ScreenToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) const;
    // The pointer ray of `canvas` for a screen point (overlay canvases: straight into the screen).
    std::optional<Ray> CanvasRay(const Canvas& canvas, Vec2 screen) const;

    bool enabled = true;

    // This frame's work (the Input hook); tests without frames may call it.
    void Process();
    // Hit tests run since the event system was made.
    int hitTests() const { return hitTests_; }

private:
    // The element last found under a point, and when.
    struct HitMemo {
        Vec2 at{0.0f};
        std::uint64_t revision = 0;
        Ref<GameObject> top;
        bool valid = false;
    };
    struct PointerState {
        int id = 0;
        Ref<GameObject> hover;
        Ref<Component> press, click, drag;
        Vec2 pressPosition{0.0f};
        bool live = false;
        HitMemo memo;
    };
    std::vector<UiHit> Raycast(const std::vector<UiLayer>& layers, Vec2 screen) const;
    PointerState* State(int id);
    const PointerState* State(int id) const;

    Engine& engine_;
    int hookId_ = 0;
    std::vector<PointerState> pointers_;
    Ref<GameObject> mouseHover_;
    HitMemo mouseMemo_;
    mutable int hitTests_ = 0;
};

// The nearest enabled component at or above `object` that takes the event `bit`.
Component* FindPointerHandler(GameObject* object, unsigned bit);

}  // namespace plat
