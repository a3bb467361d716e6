// Resolving a controller's names; see compiled_controller.h.
#include "platform/animation/compiled_controller.h"

#include "platform/core/log.h"

namespace plat {
namespace {

// Translates a controller's names into indices and clamps its numbers to the ranges playback works
// with. Compile creates the output and lets Compiler::Run fill it in two passes, states first and
// transitions second. The Find methods search that output while it is still being built, and work
// the same way on the finished result. A transition that fails a check is logged and dropped
// whole, so those that are kept hold valid indices.
bool ConditionFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If: return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot: return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less: return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: return type == ParameterType::Int;
    }
    return false;
}

// Holds references only, so it must not outlive the controller and the output that Compile passes
// in.
struct Compiler {
    const AnimatorController& src;
    CompiledController& out;

    void Warn(const std::string& text) const {
        LogWarning("Animator controller " + src.name() + ": " + text);
    }

    // Fills ct and returns true when the transition can be used. On false ct may be half filled
    // and the caller discards it. Needs the parameters and the states of the layer to be in the
    // output already.
    bool Transition(int layer, const std::string& from, const AnimatorTransition& t,
                    CompiledTransition& ct) {
        const std::string where = "transition " + from + " -> " + t.destination;
        ct.destination = out.FindState(layer, t.destination);
        if (ct.destination < 0) {
            Warn(where + " leads to a state that is not on its layer; it is left out");
            return false;
        }
        if (t.def.conditions.empty() && !t.def.hasExitTime) {
            Warn(where + " has neither a condition nor an exit time; it is left out");
            return false;
        }
        // One bad condition drops the whole transition. Leaving out just that condition would make
        // the transition fire more easily than it was described.
        for (const auto& c : t.def.conditions) {
            CompiledCondition cc;
            cc.parameter = out.FindParameter(c.parameter);
            if (cc.parameter < 0) {
                Warn(where + " tests \"" + c.parameter + "\", which is not a parameter; it is left out");
                return false;
            }
            if (!ConditionFits(c.mode, out.parameters[size_t(cc.parameter)].type)) {
                Warn(where + " tests \"" + c.parameter +
                     "\" in a way its type does not allow; it is left out");
                return false;
            }
            cc.mode = c.mode;
            cc.threshold = c.threshold;
            ct.conditions.push_back(cc);
        }
        ct.hasExitTime = t.def.hasExitTime;
        // A negative exit time or duration counts as 0, and the offset is held within 0 to 1, so
        // an offset of 1.2 starts the destination at 1.
        ct.exitTime = t.def.exitTime < 0 ? 0 : t.def.exitTime;
        ct.duration = t.def.duration < 0 ? 0 : t.def.duration;
        ct.offset = Clamp01(t.def.offset);
        ct.canTransitionToSelf = t.def.canTransitionToSelf;
        return true;
    }

    void Run() {
        out.parameters = src.parameters();
        const auto& layers = src.layers();
        // Sized once up front, so the references into out.layers taken below stay valid.
        out.layers.resize(layers.size());
        // States first, so that transitions can name states added after them.
        for (size_t li = 0; li < layers.size(); ++li) {
            const AnimatorLayer& l = layers[li];
            CompiledLayer& cl = out.layers[li];
            cl.name = l.name;
            // The base layer has nothing below it to blend with, so its weight is 1 whatever the
            // controller says.
            cl.defaultWeight = li == 0 ? 1.0f : Clamp01(l.defaultWeight);
            for (const AnimatorState& s : l.states) {
                CompiledState cs;
                cs.name = s.name;
                cs.clip = s.clip;
                cs.speed = s.speed < 0 ? 0 : s.speed;
                cs.length = s.clip ? s.clip->length() : 0;
                // A state without a clip, or with one of length 0, still needs a normalised time
                // for exit times. Dividing by 1 makes that time count plain seconds and avoids
                // dividing by 0.
                cs.normalLength = cs.length > 0 ? cs.length : 1.0f;
                cs.loop = s.clip && s.clip->loop();
                // No state is ever skipped, so a state has the same index here as in the source
                // layer; the second pass relies on that.
                cl.states.push_back(std::move(cs));
            }
            if (!cl.states.empty()) {
                // FindState can already see this layer's states, as they were all added just
                // above. A layer without states keeps -1.
                cl.defaultState = l.defaultState.empty() ? 0 : out.FindState(int(li), l.defaultState);
                if (cl.defaultState < 0) {
                    Warn("default state \"" + l.defaultState + "\" of layer " + l.name +
                         " does not exist; the first state is used");
                    cl.defaultState = 0;
                }
            }
        }
        for (size_t li = 0; li < layers.size(); ++li) {
            const AnimatorLayer& l = layers[li];
            CompiledLayer& cl = out.layers[li];
            for (size_t si = 0; si < l.states.size(); ++si) {
                for (const auto& t : l.states[si].transitions) {
                    CompiledTransition ct;
                    // Dropped transitions leave no gap, so their indices may differ from the
                    // source, but the order in which they are checked is kept.
                    if (Transition(int(li), l.states[si].name, t, ct))
                        cl.states[si].transitions.push_back(std::move(ct));
                }
            }
            for (const auto& t : l.anyStateTransitions) {
                CompiledTransition ct;
                if (Transition(int(li), "Any State", t, ct)) cl.anyState.push_back(std::move(ct));
            }
        }
    }
};

}  // namespace

CompiledController CompiledController::Compile(AnimatorControllerPtr controller) {
    CompiledController out;
    out.source = controller;
    // No controller gives an empty result without layers or parameters, not an error.
    if (!controller) return out;
    Compiler{*controller, out}.Run();
    return out;
}

// Returns the first match, so a later parameter with the same name cannot be reached by name; -1
// when there is none.
int CompiledController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// State names are looked up within one layer, so two layers may use the same name. A bad layer
// index gives -1, just like an unknown name.
int CompiledController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int CompiledController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return int(i);
    return -1;
}

}  // namespace plat
