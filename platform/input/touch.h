#pragma once
// One finger on the screen as the game reads it in a frame: id, position in screen pixels
// (origin lower-left, y up), movement since the previous frame and its phase.
#include "platform/math/math.h"

namespace plat {

enum class TouchPhase {
    Began,       // the finger came down this frame
    Moved,       // it moved since the previous frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame (its last report)
    Canceled,    // the system took it away (its last report)
};

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // position minus the previous frame's (zero when it began)
    TouchPhase phase = TouchPhase::Began;
    // True when the mouse stands in for a finger (no touch screen).
    bool fromMouse = false;
};

}  // namespace plat
