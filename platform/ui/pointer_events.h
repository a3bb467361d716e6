#pragma once
// What the event system tells interface components about pointers. A component that wants
// pointer events also derives from PointerHandler and says which events it takes; the event
// system sends each event to the nearest such component at or above the element that was hit.
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace plat {

class GameObject;

struct PointerEventData {
    int pointerId = 0;            // finger id (the mouse finger without a touch screen)
    Vec2 position{0.0f};          // screen pixels, origin lower-left
    Vec2 delta{0.0f};             // since the previous frame
    Vec2 pressPosition{0.0f};     // where the pointer went down
    Ref<GameObject> hit;          // top-most element under the pointer now (may be empty)
};

enum PointerEventBits : unsigned {
    kPointerDown = 1,
    kPointerUp = 2,
    kPointerClick = 4,
    kPointerDrag = 8,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which of PointerEventBits this handler takes.
    virtual unsigned pointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace plat
