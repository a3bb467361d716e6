// One layer's state machine; see layer_playback.h.
#include "platform/animation/layer_playback.h"

#include <cmath>

namespace plat {
namespace {

// Appends the events of `state`'s clip met while its time goes from t0 (included) to t1
// (excluded). A looping clip meets each event once per loop; a long frame meets a few loops
// at most, so a stall cannot flood the game with calls.
void CollectEvents(const CompiledState& state, double t0, double t1,
                   std::vector<const AnimationEvent*>& out) {
    // A speed of zero or below gives an empty span, so a state that stands still or runs backwards
    // raises no events.
    if (!state.clip || t1 <= t0) return;
    const auto& events = state.clip->events();
    if (events.empty()) return;
    // Without looping, event times compare directly with the state's time, so each event can be
    // met only as that time first passes it.
    if (!state.loop || state.length <= 0) {
        for (const auto& e : events)
            if (t0 <= e.time && e.time < t1) out.push_back(&e);
        return;
    }
    const double len = state.length;
    constexpr int kMaxLoops = 4;
    const double firstLoop = std::floor(t0 / len);
    // The bound is inclusive, so up to five loop indexes are visited; events beyond them are
    // dropped, since the next step starts at t1.
    const double lastLoop = std::min(std::floor(t1 / len), firstLoop + kMaxLoops);
    for (double k = firstLoop; k <= lastLoop; k += 1) {
        for (const auto& e : events) {
            // Shifts the event into loop k. With length 2, a span of 1.5 to 4.5 visits loops 0 to
            // 2; an event at 0.5 lands on 0.5, 2.5 and 4.5, and only 2.5 lies inside.
            const double at = k * len + e.time;
            if (t0 <= at && at < t1) out.push_back(&e);
        }
    }
}

// Times here are in units of the state's normalLength and keep counting past 1. An exit time of 1
// or more stays reached once passed; a smaller one holds only in the step that crosses it, so if
// the conditions fail then, the transition waits for the next loop.
bool ExitTimeReached(const CompiledTransition& t, double prevN, double curN) {
    if (!t.hasExitTime) return true;
    if (t.exitTime >= 1) return curN >= t.exitTime;
    // Below 1 the exit time comes round once per loop: loop + exitTime within [prevN, curN).
    const double k = std::floor(prevN);
    // With exit time 0.75, a step from 1.6 to 1.8 tests 1.75 and succeeds; a step from 1.8 to 2.1
    // skips 1.75 as already past and stops at 2.75.
    for (double at = k + t.exitTime; at < curN; at += 1)
        if (at >= prevN) return true;
    return false;
}

// Conditions are joined by "and"; an empty list holds, leaving the exit time alone to decide.
bool ConditionsHold(const CompiledTransition& t, const std::vector<ParameterValue>& p) {
    for (const CompiledCondition& c : t.conditions) {
        const ParameterValue& v = p[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            // Int parameters keep their float twin in step, so both kinds compare here.
            case ConditionMode::Greater: ok = v.f > c.threshold; break;
            case ConditionMode::Less: ok = v.f < c.threshold; break;
            // The threshold is a float and is cut towards zero before comparing, so 2.9 matches 2.
            case ConditionMode::Equals: ok = v.i == int(c.threshold); break;
            case ConditionMode::NotEqual: ok = v.i != int(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Runs only once a transition is chosen, so a refused one leaves its triggers set. Plain bools
// keep their value. A layer stepped later with the same vector sees the trigger already cleared.
void ConsumeTriggers(const CompiledController& controller, const CompiledTransition& t,
                     std::vector<ParameterValue>& p) {
    for (const CompiledCondition& c : t.conditions)
        if (controller.parameters[size_t(c.parameter)].type == ParameterType::Trigger)
            p[size_t(c.parameter)].b = false;
}

void Begin(const CompiledLayer& layer, LayerPlayback& pb, const CompiledTransition& t) {
    const CompiledState& dest = layer.states[size_t(t.destination)];
    const double start = double(t.offset) * dest.normalLength;
    // Without a duration the switch is immediate. Otherwise current stays on the source state
    // until StepLayer completes the fade.
    if (t.duration <= 0) {
        pb.current = t.destination;
        pb.time = start;
        pb.next = -1;
        return;
    }
    pb.next = t.destination;
    pb.nextTime = start;
    pb.fadeElapsed = 0;
    pb.fadeDuration = t.duration;
}

}  // namespace

float ClipTime(const CompiledState& state, double time) {
    if (state.length <= 0) return 0;
    if (state.loop) {
        // fmod keeps the sign of the time, hence the added length: with length 2, -0.5 becomes
        // 1.5.
        double t = std::fmod(time, double(state.length));
        return float(t < 0 ? t + state.length : t);
    }
    return float(time < state.length ? time : state.length);
}

void ResetLayer(const CompiledLayer& layer, LayerPlayback& pb) {
    pb = LayerPlayback{};
    pb.weight = layer.defaultWeight;
    pb.current = layer.defaultState;
}

void StepLayer(const CompiledController& controller, const CompiledLayer& layer,
               LayerPlayback& pb, std::vector<ParameterValue>& parameters, float dt,
               std::vector<const AnimationEvent*>* events) {
    if (pb.current < 0 || dt < 0) return;
    const CompiledState& cur = layer.states[size_t(pb.current)];
    const double t0 = pb.time;
    // Left unwrapped on purpose: CollectEvents and ExitTimeReached both need to know which loop
    // the time is in.
    pb.time += double(dt) * cur.speed;
    if (events) CollectEvents(cur, t0, pb.time, *events);

    // Both states keep running and raising events during a fade. The return below means the
    // destination's own transitions are first tested on the next step.
    if (pb.inTransition()) {
        const CompiledState& nxt = layer.states[size_t(pb.next)];
        const double n0 = pb.nextTime;
        pb.nextTime += double(dt) * nxt.speed;
        if (events) CollectEvents(nxt, n0, pb.nextTime, *events);
        pb.fadeElapsed += dt;
        if (pb.fadeElapsed >= pb.fadeDuration) {
            pb.current = pb.next;
            // The destination keeps the time it reached while fading in, so its motion goes on
            // without a jump.
            pb.time = pb.nextTime;
            pb.next = -1;
            pb.fadeElapsed = pb.fadeDuration = 0;
        }
        return;
    }

    const double prevN = t0 / cur.normalLength;
    const double curN = pb.time / cur.normalLength;
    // Any-state transitions are tried before the state's own, and within each list the first that
    // passes wins, so order is priority.
    for (const CompiledTransition& t : layer.anyState) {
        if (t.destination == pb.current && !t.canTransitionToSelf) continue;
        if (!ExitTimeReached(t, prevN, curN) || !ConditionsHold(t, parameters)) continue;
        ConsumeTriggers(controller, t, parameters);
        Begin(layer, pb, t);
        return;
    }
    for (const CompiledTransition& t : cur.transitions) {
        if (!ExitTimeReached(t, prevN, curN) || !ConditionsHold(t, parameters)) continue;
        ConsumeTriggers(controller, t, parameters);
        Begin(layer, pb, t);
        return;
    }
}

// An index out of range leaves the playback untouched. Events before the new time are not raised,
// as the next step collects from there.
void PlayState(const CompiledLayer& layer, LayerPlayback& pb, int state, float normalizedTime) {
    if (state < 0 || state >= int(layer.states.size())) return;
    pb.current = state;
    pb.time = double(normalizedTime) * layer.states[size_t(state)].normalLength;
    pb.next = -1;
    pb.fadeElapsed = pb.fadeDuration = 0;
}

void CrossFadeState(const CompiledLayer& layer, LayerPlayback& pb, int state, float seconds,
                    float normalizedTime) {
    if (state < 0 || state >= int(layer.states.size())) return;
    if (pb.current < 0 || seconds <= 0) {
        PlayState(layer, pb, state, normalizedTime);
        return;
    }
    // Past the halfway point the old destination becomes the new source; before it, that
    // destination is dropped. The inTransition test must stay: fade() returns 1 when no fade runs,
    // and current would then become -1.
    if (pb.inTransition() && pb.fade() >= 0.5f) {
        pb.current = pb.next;
        pb.time = pb.nextTime;
    }
    pb.next = state;
    pb.nextTime = double(normalizedTime) * layer.states[size_t(state)].normalLength;
    pb.fadeElapsed = 0;
    pb.fadeDuration = seconds;
}

}  // namespace plat
