#pragma once
// Where the autoplay drivers look on the screen: the centre of an interface element, and the
// first active object of a name, as a player sees only what is shown.
#include <string>

#include "platform/core/find_active.h"
#include "platform/core/game_object.h"
#include "platform/math/math.h"

namespace plat {
class Engine;
}

// Centre of an overlay element on the screen in pixels (overlay world units are pixels).
plat::Vec2 ScreenCentre(plat::GameObject& element);

// The first active object of a name, below a node or in the whole scene.
using plat::FindActive;

// The drivers' waits and patience are game seconds, not frames: the game moves on by game time,
// so a larger fixed frame time (--fixed-dt) plays a level in fewer frames. This frame's share
// (unscaled: a paused game does not stop the driver's clock).
double FrameSeconds();
// A wait with less than this left is over (frame times are floats).
constexpr double kWaitOver = 1e-4;
// True on the first frame of a stage whose clock reads `t` (this frame included) and on each
// frame that passes a whole multiple of `period` seconds.
bool EachPeriod(double t, double period);
