#pragma once
// The values an animator drives and how they are blended. Binding resolves every track of every
// clip of a controller to a part of the object tree (by path) and keeps one entry per driven
// value with its rest value, read when bound. Each frame starts from the rest pose; each layer
// blends its states (weights summing to 1; a value only one state drives keeps what lies below
// for the rest), then lays the result over the layers below by the layer's weight. Apply writes
// the result, touching only values that changed. No allocation after binding.
#include <vector>

#include "platform/animation/compiled_controller.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace plat {

class GameObject;

class AnimatorPose {
public:
    // Resolves the controller's tracks below `root`. Missing parts are logged once, here.
    void Bind(GameObject& root, const CompiledController& controller);
    // Writes the rest values back (parts still alive only) and forgets the bindings.
    void Unbind();
    bool bound() const { return bound_; }
    size_t bindingCount() const { return bindings_.size(); }

    void BeginFrame();
    void BeginLayer();
    // Adds `state` of `layer` sampled at clip time `clipTime` with `weight`.
    void AddState(const CompiledController& controller, int layer, int state, float clipTime,
                  float weight);
    void EndLayer(float layerWeight);
    void Apply();

private:
    struct Binding {
        Ref<GameObject> target;
        TrackProperty property = TrackProperty::Position;
        FloatProperty floatProperty;  // Float only
        Vec4 rest{0};
    };
    int FindOrAdd(GameObject& target, const ClipTrack& track);

    std::vector<Binding> bindings_;
    // [layer][state][track] -> binding index, -1 when the part is missing.
    std::vector<std::vector<std::vector<int>>> trackBindings_;
    std::vector<Vec4> accum_, sum_;
    std::vector<float> sumWeight_;
    bool bound_ = false;
};

}  // namespace plat
