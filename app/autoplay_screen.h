#pragma once
// Where the autoplay drivers look on the screen: the centre of an interface element, and the
// first active object of a name, as a player sees only what is shown.
#include <string>

#include "platform/core/game_object.h"
#include "platform/math/math.h"

namespace plat {
class Engine;
}

// Centre of an overlay element on the screen in pixels (overlay world units are pixels).
plat::Vec2 ScreenCentre(plat::GameObject& element);

// The first object called `name` below `node` (depth first) that is active in the hierarchy.
plat::GameObject* FindActive(plat::GameObject* node, const std::string& name);
// The same below every root of the engine's scene.
plat::GameObject* FindActive(plat::Engine& e, const std::string& name);
