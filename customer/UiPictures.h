#pragma once
// Shared by the customer's interface pieces: a library picture as an interface sprite, and the
// colour swatches copied from a template under a parent.
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/ui/sprite.h"

namespace plat {
class GameObject;
}

namespace uipictures {

// nullptr for an empty or unknown name.
plat::SpritePtr Sprite(const std::string& name);
// One shown copy of `swatch` under `holder` per colour, its image tinted with the colour.
void AddSwatches(plat::GameObject* swatch, plat::GameObject* holder,
                 const std::vector<plat::Color>& colors);

}  // namespace uipictures
