#pragma once
// The state machine of one animator layer: which state plays, how far into it, and the
// cross-fade to the next one. Stepping advances time, collects the events crossed and takes at
// most one transition per frame. While a cross-fade runs no other transition starts; triggers
// stay set until a transition takes them, so a trigger set meanwhile acts when the fade ends.
#include <vector>

#include "platform/animation/compiled_controller.h"

namespace plat {

struct LayerPlayback {
    float weight = 1;
    int current = -1;   // state index, -1 when the layer has no states
    double time = 0;    // seconds into the current state, speed applied, not wrapped
    int next = -1;      // destination of the running cross-fade, -1 when none
    double nextTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;

    bool inTransition() const { return next >= 0; }
    // Weight of the destination state, 0..1.
    float fade() const {
        return fadeDuration > 0 ? (fadeElapsed >= fadeDuration ? 1.0f : fadeElapsed / fadeDuration)
                                : 1.0f;
    }
};

// Puts the layer in its default state at time 0 with its default weight.
void ResetLayer(const CompiledLayer& layer, LayerPlayback& playback);

// Advances the layer by `dt` seconds. Events of the clips whose time crosses them are appended to
// `events` (when not null), in time order per state.
void StepLayer(const CompiledController& controller, const CompiledLayer& layer,
               LayerPlayback& playback, std::vector<ParameterValue>& parameters, float dt,
               std::vector<const AnimationEvent*>* events);

// Jumps to `state` at `normalizedTime`, dropping any cross-fade.
void PlayState(const CompiledLayer& layer, LayerPlayback& playback, int state,
               float normalizedTime);
// Cross-fades from what plays now (the heavier side of a running fade) to `state`.
void CrossFadeState(const CompiledLayer& layer, LayerPlayback& playback, int state,
                    float seconds, float normalizedTime);

// Where a state's clip is sampled after `time` seconds in it: wrapped for loops, held at the
// end otherwise.
float ClipTime(const CompiledState& state, double time);

}  // namespace plat
