#pragma once
// The Animator component: plays a controller on its object's tree. Parameters are set by name
// (SetBool, SetFloat, SetInteger, SetTrigger; a trigger stays set until a transition takes it),
// layers have weights, the controller can be swapped at run time (the new one starts in its
// default states with default parameters), and a disabled animator moves nothing: the pose stays
// where it was and playback resumes from there when enabled again. Deactivating the object
// resets playback unless keepStateOnDisable is set. Evaluation runs once per frame through the
// AnimatorSystem service, after Update, sequences and tweens and before LateUpdate. A value that
// any clip of the controller drives belongs to the animator: it is written every frame (its rest
// value, read when first bound, where no playing state drives it), so move such parts only
// through clips; parts no clip names are left to the game.
//
// Events of the playing clips call back into the game after the pose is written: every
// component on the animator's object that is an AnimationEventReceiver, then the handlers added
// for that event name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_pose.h"
#include "platform/animation/compiled_controller.h"
#include "platform/animation/layer_playback.h"
#include "platform/core/component.h"

namespace plat {

// A component that wants the animation events of the animator on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string_view name;  // empty when the layer plays nothing
    int index = -1;
    float normalizedTime = 0;  // not wrapped: 2.5 is half-way through the third loop
    float length = 0;          // seconds of the clip
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator final : public Component {
    PLAT_COMPONENT(Animator)
public:
    Animator() = default;
    // A copy takes the controller and settings and starts afresh: default states and parameters.
    Animator(const Animator& other);

    // ---- controller
    const AnimatorControllerPtr& runtimeAnimatorController() const { return compiled_.source; }
    void SetRuntimeAnimatorController(AnimatorControllerPtr controller);
    void SetController(AnimatorControllerPtr controller) {
        SetRuntimeAnimatorController(std::move(controller));
    }

    // ---- parameters (an unknown name or a wrong kind logs a warning and changes nothing)
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether the trigger is set and waiting for a transition to take it.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return compiled_.FindParameter(name) >= 0; }

    // ---- layers
    int layerCount() const { return int(layers_.size()); }
    int GetLayerIndex(std::string_view name) const { return compiled_.FindLayer(name); }
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1. The base layer always counts as 1.
    void SetLayerWeight(int layer, float weight);

    // ---- playback
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running cross-fade (index -1 when none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // How far the running cross-fade is, 0..1 (0 when none).
    float TransitionProgress(int layer) const;
    // Jumps to a state (by name) of `layer`; an unknown name logs a warning.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Puts the tree back in its rest pose and binds the clips' paths again (for parts added
    // after the animator first played).
    void Rebind();
    // Advances by `dt` seconds, writes the pose and calls the events (the service does this
    // every frame; tests and tools may call it directly).
    void Evaluate(float dt);
    // The seconds the service advances this animator by this frame.
    float FrameDelta() const;

    // ---- events
    using EventHandler = std::function<void(GameObject& animated, const AnimationEvent& event)>;
    void AddEventHandler(std::string eventName, EventHandler handler);
    void RemoveEventHandlers(std::string_view eventName);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& f) override;

private:
    int Parameter(std::string_view name, ParameterType want, bool triggerToo, const char* what) const;
    bool Layer(int layer, const char* what) const;
    void ResetPlayback();
    AnimatorStateInfo Info(int layer, int state, double time) const;
    void DispatchEvents();

    CompiledController compiled_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerPlayback> layers_;
    AnimatorPose pose_;
    std::vector<const AnimationEvent*> pendingEvents_;
    struct Handler {
        std::string name;
        EventHandler fn;
    };
    std::vector<Handler> handlers_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    unsigned controllerGeneration_ = 0;  // bumped by every swap; stops events of the old one
};

}  // namespace plat
