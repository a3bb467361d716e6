/*
 * Update turns the object by the current speed, which a tween started by SetSpeed may be changing
 * between frames.
 */
#include "presentation/effects/Rotate.h"

#include "platform/core/game_object.h"
#include "platform/tween/value_tweens.h"
#include "presentation/effects/EffectTiming.h"

void Rotate::Update() { transform().Rotate(axis, speed * effects::FrameSeconds(false), space); }

void Rotate::SetSpeed(float targetSpeed, float timeValue) {
    // An earlier tween still running would go on writing speed against the new one.
    speedTween_.Kill();
    speedTween_ = plat::TweenValue(this, speed, targetSpeed, timeValue, [this](float v) { speed = v; });
}
