#pragma once
// Start values and per-frame application of the transform kinds (moves, rotations, scales,
// jumps, punches, shakes, paths). Internal to the tween system.
#include "platform/tween/tween_slot.h"

namespace plat {
class GameObject;
namespace detail {

void StartTransformTween(TweenSlot& slot, TweenCold& cold, GameObject& target);
// `t` is the raw progress of the current play (0..1, already reversed for yoyo).
void ApplyTransformTween(TweenSlot& slot, TweenCold& cold, GameObject& target, float t);

}  // namespace detail
}  // namespace plat
