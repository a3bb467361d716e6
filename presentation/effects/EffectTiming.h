#pragma once
// Frame-by-frame animation for the small effects: `apply` gets the eased progress (0 to 1) every
// frame for `seconds`, by game time or, when `realTime`, by real time (it runs on while the game
// is paused). The last call gets exactly 1. As a sequence it stops with its owner, so an effect
// that is paused or disabled leaves no animation behind.
#include <functional>

#include "platform/sequence/sequence.h"
#include "platform/tween/ease.h"

namespace effects {

plat::Sequence Animate(float seconds, bool realTime, std::function<void(float)> apply,
                       plat::Ease ease = plat::kDefaultEase);

// The frame time this frame: game or real seconds.
float FrameSeconds(bool realTime);

}  // namespace effects
