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
