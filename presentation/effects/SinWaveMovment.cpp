/*
 * Adds a sine-shaped step to the world position each frame, so magnitude bounds the step of one
 * frame, at most 0.15 either way by default, and not the height of the bob.
 */
#include "presentation/effects/SinWaveMovment.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

void SinWaveMovment::Start() { speed = plat::Random::Range(0.6f, 1.1f); }

void SinWaveMovment::Update() {
    const float wave = std::sin(float(engine().clock().time) * speed) * magnitude;
    transform().SetPosition(transform().position() + plat::Vec3(0, wave, 0));
}
