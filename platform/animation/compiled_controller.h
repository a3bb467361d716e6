#pragma once
// A controller with every name resolved to an index, as one animator plays it: what the state
// machine and the pose blender read each frame without looking anything up by name. Made when
// an animator takes a controller; bad references are logged then and left out.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"

namespace plat {

struct CompiledCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct CompiledTransition {
    int destination = -1;
    std::vector<CompiledCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;
};

struct CompiledState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
    float length = 0;        // seconds of the clip (0 when there is none)
    float normalLength = 1;  // what normalised time divides by: the length, or 1 for an empty clip
    bool loop = false;
    std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = -1;  // -1: the layer has no states and drives nothing
    std::vector<CompiledState> states;
    std::vector<CompiledTransition> anyState;
};

struct CompiledController {
    AnimatorControllerPtr source;
    std::vector<AnimatorParameter> parameters;
    std::vector<CompiledLayer> layers;

    static CompiledController Compile(AnimatorControllerPtr controller);
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    int FindLayer(std::string_view name) const;
};

// Run-time value of one parameter (the field of its type is used).
struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
};

}  // namespace plat
