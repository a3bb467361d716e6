#pragma once
// Animator controllers: the description an Animator plays. Parameters (float, int, bool,
// trigger), layers (each a state machine of clip states, with a default weight; a higher layer
// overrides the ones below by its weight wherever its clips drive a value), and transitions
// between states (conditions on parameters, exit time, cross-fade in seconds, start offset).
// Controllers are shared assets: build one fully, then hand it to animators. Names are resolved
// by each animator when it takes the controller; unknown names are logged there.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace plat {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static TransitionCondition If(std::string p) { return {std::move(p), ConditionMode::If, 0}; }
    static TransitionCondition IfNot(std::string p) {
        return {std::move(p), ConditionMode::IfNot, 0};
    }
    static TransitionCondition Greater(std::string p, float v) {
        return {std::move(p), ConditionMode::Greater, v};
    }
    static TransitionCondition Less(std::string p, float v) {
        return {std::move(p), ConditionMode::Less, v};
    }
    static TransitionCondition Equals(std::string p, int v) {
        return {std::move(p), ConditionMode::Equals, float(v)};
    }
    static TransitionCondition NotEqual(std::string p, int v) {
        return {std::move(p), ConditionMode::NotEqual, float(v)};
    }
};

// A transition is taken when every condition holds and, with an exit time, in the frame the
// source state's normalised time reaches it: below 1 once in every loop (at loop + exitTime),
// from 1 up as soon as it is reached. Triggers among the conditions are consumed when taken.
// A transition needs a condition or an exit time; one with neither is dropped with a warning.
struct TransitionDef {
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalised time of the source state
    float duration = 0.25f;  // cross-fade seconds; 0 switches at once
    float offset = 0;        // normalised start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorTransition {
    std::string destination;
    TransitionDef def;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be empty: the state then drives nothing
    float speed = 1.0f;     // playback speed (negative counts as 0)
    std::vector<AnimatorTransition> transitions;  // checked in order
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;  // the base layer always weighs 1
    std::string defaultState;    // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});
    static std::shared_ptr<AnimatorController> Create(std::string name = {});

    const std::string& name() const { return name_; }

    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);

    // Layer 0 (the base) exists from the start; returns the index of the new layer.
    int AddLayer(std::string name, float defaultWeight = 1.0f);
    // States are added to a layer by name; the first becomes the default unless one is set.
    AnimatorController& AddState(int layer, std::string name, AnimationClipPtr clip,
                                 float speed = 1.0f);
    AnimatorController& SetDefaultState(int layer, std::string name);
    AnimatorController& AddTransition(int layer, const std::string& from, std::string to,
                                      TransitionDef def);
    AnimatorController& AddAnyStateTransition(int layer, std::string to, TransitionDef def);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }

private:
    AnimatorLayer* Layer(int index, const char* what);
    AnimatorController& AddParameter(AnimatorParameter p);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace plat
