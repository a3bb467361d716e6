#pragma once
// Marks an object whose textures brushes may paint.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plat {

class Paintable : public Component {
    PLAT_COMPONENT(Paintable)
};

}  // namespace plat
