// Building controllers; see animator_controller.h.
#include "platform/animation/animator_controller.h"

#include "platform/core/log.h"

namespace plat {

// The base layer is created here, so index 0 is valid from the start and the first AddLayer
// returns 1.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    AnimatorLayer base;
    base.name = "Base Layer";
    layers_.push_back(std::move(base));
}

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    return std::make_shared<AnimatorController>(std::move(name));
}

// Names are unique across all kinds. A repeated name is dropped together with its kind and
// default, so adding a float "speed" after an int "speed" leaves the int.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    for (const auto& existing : parameters_) {
        if (existing.name == p.name) {
            LogWarning("Animator controller " + name_ + ": parameter \"" + p.name +
                       "\" is declared twice; the first one is kept");
            return *this;
        }
    }
    parameters_.push_back(std::move(p));
    return *this;
}

// Like the other typed adders, fills only the default that belongs to its kind; the rest keep the
// values of a new AnimatorParameter.
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = ParameterType::Float;
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = ParameterType::Int;
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = ParameterType::Bool;
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

// Takes no default, since an animator starts every trigger unset.
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = ParameterType::Trigger;
    return AddParameter(std::move(p));
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    layer.defaultWeight = Clamp01(defaultWeight);
    layers_.push_back(std::move(layer));
    return int(layers_.size()) - 1;
}

// Returns null after a warning if the index is out of range; callers then leave the controller
// unchanged. The pointer leads into a vector, so do not keep it across AddLayer, which may move
// the layers.
AnimatorLayer* AnimatorController::Layer(int index, const char* what) {
    if (index < 0 || index >= int(layers_.size())) {
        LogWarning("Animator controller " + name_ + ": " + what + " on layer " +
                   std::to_string(index) + ", which does not exist");
        return nullptr;
    }
    return &layers_[size_t(index)];
}

AnimatorController& AnimatorController::AddState(int layer, std::string name,
                                                 AnimationClipPtr clip, float speed) {
    AnimatorLayer* l = Layer(layer, "a state");
    if (!l) return *this;
    // Names have to be unique within one layer only, because transitions find their source state
    // by name. The same name may be used on another layer.
    for (const auto& s : l->states) {
        if (s.name == name) {
            LogWarning("Animator controller " + name_ + ": state \"" + name +
                       "\" is added twice to one layer; the first one is kept");
            return *this;
        }
    }
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    l->states.push_back(std::move(s));
    return *this;
}

// The name is stored without a lookup, so it may be set before the state is added, and a misspelt
// one gives no warning here.
AnimatorController& AnimatorController::SetDefaultState(int layer, std::string name) {
    if (AnimatorLayer* l = Layer(layer, "a default state")) l->defaultState = std::move(name);
    return *this;
}

// The source state must already be on the layer, because the transition is stored inside it. The
// target is kept as a name and not checked, so it can be added later. For A to B and back, add A,
// then A to B, then B, then B to A.
AnimatorController& AnimatorController::AddTransition(int layer, const std::string& from,
                                                      std::string to, TransitionDef def) {
    AnimatorLayer* l = Layer(layer, "a transition");
    if (!l) return *this;
    for (auto& s : l->states) {
        if (s.name == from) {
            s.transitions.push_back({std::move(to), std::move(def)});
            return *this;
        }
    }
    LogWarning("Animator controller " + name_ + ": a transition leaves state \"" + from +
               "\", which is not on layer " + std::to_string(layer));
    return *this;
}

// Stored on the layer and not in a state, so it needs no source and can be added before any state
// exists. The target name is not checked here either.
AnimatorController& AnimatorController::AddAnyStateTransition(int layer, std::string to,
                                                              TransitionDef def) {
    if (AnimatorLayer* l = Layer(layer, "an any-state transition"))
        l->anyStateTransitions.push_back({std::move(to), std::move(def)});
    return *this;
}

}  // namespace plat
