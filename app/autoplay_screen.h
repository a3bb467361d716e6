#pragma once
// Where the autoplay drivers look on the screen: the centre of an interface element.
#include "platform/core/game_object.h"
#include "platform/math/math.h"

// Centre of an overlay element on the screen in pixels (overlay world units are pixels).
plat::Vec2 ScreenCentre(plat::GameObject& element);
