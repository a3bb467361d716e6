// The Animator component; see animator.h.
#include "platform/animation/animator.h"

#include "platform/animation/animator_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace plat {
namespace {

// Gives the word for a parameter's kind that the mismatch warning in Parameter() prints.
const char* ParameterTypeName(ParameterType t) {
    switch (t) {
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// Parameters, layer playback and pose are deliberately not copied. ResetPlayback builds the first
// two from the copied controller, and the pose stays unbound until the first Evaluate binds it to
// the copy's own object. Event handlers are copied, so whatever their closures captured is shared
// with the original.
Animator::Animator(const Animator& other)
    : Component(other),
      compiled_(other.compiled_),
      handlers_(other.handlers_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      keepStateOnDisable_(other.keepStateOnDisable_) {
    ResetPlayback();
}

void Animator::SetRuntimeAnimatorController(AnimatorControllerPtr controller) {
    // Setting the controller that is already in use does not restart it.
    if (controller == compiled_.source) return;
    // Unbinding lets the next Evaluate bind the new controller's paths; a pose that stayed bound
    // would skip that step. It also puts the old parts back at rest before new rest values are
    // read.
    pose_.Unbind();
    compiled_ = CompiledController::Compile(std::move(controller));
    // Tells a DispatchEvents that is running further up the call stack to stop.
    ++controllerGeneration_;
    ResetPlayback();
}

// Sets parameters and layers to the controller's defaults. The pose is not touched, so parts stay
// where they are until the next Evaluate.
void Animator::ResetPlayback() {
    parameters_.assign(compiled_.parameters.size(), ParameterValue{});
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const AnimatorParameter& p = compiled_.parameters[i];
        // Bools and triggers share this field. Only a Bool can start as true; a trigger starts
        // unset.
        parameters_[i].b = p.type == ParameterType::Bool && p.defaultBool;
        parameters_[i].i = p.defaultInt;
        // An Int keeps a float copy of its value in `f`: a default of 3 is stored as 3 and 3.0.
        // SetInteger keeps the two in step.
        parameters_[i].f = p.type == ParameterType::Int ? float(p.defaultInt) : p.defaultFloat;
    }
    layers_.resize(compiled_.layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) ResetLayer(compiled_.layers[i], layers_[i]);
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, ParameterType want, bool triggerToo,
                        const char* what) const {
    // Turns a name into an index into parameters_, or logs a warning and returns -1. The kinds
    // must match and nothing is converted, so SetFloat on an int parameter is refused. Getters
    // come through here too, so a misspelt name in a per-frame query warns every time.
    const int i = compiled_.FindParameter(name);
    if (i < 0) {
        LogWarning(std::string("Animator: ") + what + " \"" + std::string(name) +
                   "\": no such parameter");
        return -1;
    }
    const ParameterType t = compiled_.parameters[size_t(i)].type;
    if (t != want && !(triggerToo && t == ParameterType::Trigger)) {
        LogWarning(std::string("Animator: ") + what + " \"" + std::string(name) + "\": it is a " +
                   ParameterTypeName(t) + " parameter");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, ParameterType::Bool, false, "SetBool"); i >= 0)
        parameters_[size_t(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Bool, false, "GetBool");
    return i >= 0 && parameters_[size_t(i)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, ParameterType::Float, false, "SetFloat"); i >= 0)
        parameters_[size_t(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float, false, "GetFloat");
    return i >= 0 ? parameters_[size_t(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, ParameterType::Int, false, "SetInteger"); i >= 0) {
        parameters_[size_t(i)].i = value;
        // Both fields must change together, or the float copy would keep the old number.
        parameters_[size_t(i)].f = float(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int, false, "GetInteger");
    return i >= 0 ? parameters_[size_t(i)].i : 0;
}

// A trigger is a flag and not a count: setting it twice before a transition takes it has the
// effect of one.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger, false, "SetTrigger"); i >= 0)
        parameters_[size_t(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger, false, "ResetTrigger"); i >= 0)
        parameters_[size_t(i)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Trigger, false, "IsTriggerSet");
    return i >= 0 && parameters_[size_t(i)].b;
}

// ---------------------------------------------------------------- layers and playback

bool Animator::Layer(int layer, const char* what) const {
    // Guards the public calls that index layers_ and compiled_.layers; ResetPlayback keeps the two
    // at the same size. Without any layers every index is refused.
    if (layer >= 0 && layer < int(layers_.size())) return true;
    LogWarning(std::string("Animator: ") + what + ": layer " + std::to_string(layer) +
               " does not exist (" + std::to_string(layers_.size()) + " layers)");
    return false;
}

// Layer 0 reports 1 whatever SetLayerWeight stored for it, which matches how Evaluate weighs it.
float Animator::GetLayerWeight(int layer) const {
    if (!Layer(layer, "GetLayerWeight")) return 0;
    return layer == 0 ? 1.0f : layers_[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Layer(layer, "SetLayerWeight")) return;
    layers_[size_t(layer)].weight = Clamp01(weight);
}

// Expects a layer that has already been checked. A negative state gives the default info, with
// index -1 and an empty name.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const CompiledState& s = compiled_.layers[size_t(layer)].states[size_t(state)];
    // The info only views the name, so copy it if it has to outlive a change of controller.
    info.name = s.name;
    info.index = state;
    // Dividing by the state's normal length counts loops as well: 5 s at a normal length of 2 s
    // gives 2.5.
    info.normalizedTime = float(time / s.normalLength);
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!Layer(layer, "GetCurrentAnimatorStateInfo")) return {};
    const LayerPlayback& pb = layers_[size_t(layer)];
    return Info(layer, pb.current, pb.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!Layer(layer, "GetNextAnimatorStateInfo")) return {};
    const LayerPlayback& pb = layers_[size_t(layer)];
    return Info(layer, pb.next, pb.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return Layer(layer, "IsInTransition") && layers_[size_t(layer)].inTransition();
}

float Animator::TransitionProgress(int layer) const {
    if (!Layer(layer, "TransitionProgress")) return 0;
    const LayerPlayback& pb = layers_[size_t(layer)];
    return pb.inTransition() ? pb.fade() : 0.0f;
}

// State names are looked up on the given layer only. If the name is unknown, the layer goes on
// playing as before.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Layer(layer, "Play")) return;
    const int s = compiled_.FindState(layer, state);
    if (s < 0) {
        LogWarning("Animator: Play \"" + std::string(state) + "\": no such state on layer " +
                   std::to_string(layer));
        return;
    }
    PlayState(compiled_.layers[size_t(layer)], layers_[size_t(layer)], s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    if (!Layer(layer, "CrossFade")) return;
    const int s = compiled_.FindState(layer, state);
    if (s < 0) {
        LogWarning("Animator: CrossFade \"" + std::string(state) + "\": no such state on layer " +
                   std::to_string(layer));
        return;
    }
    CrossFadeState(compiled_.layers[size_t(layer)], layers_[size_t(layer)], s, seconds,
                   normalizedTime);
}

// Only the binding is dropped. Parameters, current states and their times stay, so playback
// continues from the same moment.
void Animator::Rebind() {
    pose_.Unbind();  // binds again at the next evaluation
}

// Speed is applied here and not in Evaluate: a frame of 0.02 s at speed 1.5 gives 0.03 s. Code
// that calls Evaluate directly has to scale `dt` itself if speed should count.
float Animator::FrameDelta() const {
    const Engine::Clock& clock = engine().clock();
    const float dt =
        updateMode_ == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    return dt * speed_;
}

// Steps each layer, mixes its states into the pose, writes the pose to the tree and then
// dispatches the events gathered on the way. Layers are handled in index order and share one set
// of parameters.
void Animator::Evaluate(float dt) {
    if (!compiled_.source) return;
    if (!pose_.bound()) pose_.Bind(gameObject(), compiled_);
    // A dispatch cut short by a controller swap leaves old pointers here; they must go before new
    // events are gathered.
    pendingEvents_.clear();
    pose_.BeginFrame();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const CompiledLayer& layer = compiled_.layers[li];
        LayerPlayback& pb = layers_[li];
        const float weight = li == 0 ? 1.0f : pb.weight;
        // A layer of zero weight is still stepped, so its states and times move on and it is up to
        // date when its weight rises. It passes no event list, so its events are dropped.
        StepLayer(compiled_, layer, pb, parameters_, dt, weight > 0 ? &pendingEvents_ : nullptr);
        if (weight <= 0 || pb.current < 0) continue;
        pose_.BeginLayer();
        const CompiledState& cur = layer.states[size_t(pb.current)];
        if (pb.inTransition()) {
            // The two shares add up to 1: a fade of 0.25 mixes 0.75 of the current state with 0.25
            // of the next.
            const float f = pb.fade();
            const CompiledState& nxt = layer.states[size_t(pb.next)];
            pose_.AddState(compiled_, int(li), pb.current, ClipTime(cur, pb.time), 1.0f - f);
            pose_.AddState(compiled_, int(li), pb.next, ClipTime(nxt, pb.nextTime), f);
        } else {
            pose_.AddState(compiled_, int(li), pb.current, ClipTime(cur, pb.time), 1.0f);
        }
        pose_.EndLayer(weight);
    }
    // The pose is written before the events go out, so handlers see the parts where this frame
    // puts them. A Play called from a handler shows at the next Evaluate.
    pose_.Apply();
    DispatchEvents();
}

// ---------------------------------------------------------------- events

void Animator::AddEventHandler(std::string eventName, EventHandler handler) {
    // Calling an empty std::function throws, so such a handler is never stored.
    if (!handler) return;
    handlers_.push_back({std::move(eventName), std::move(handler)});
}

void Animator::RemoveEventHandlers(std::string_view eventName) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.name == eventName; });
}

// Delivers each event to the object's receivers first and then to the handlers of that name, in
// the order they were added. Receivers get every event, whatever its name.
void Animator::DispatchEvents() {
    if (pendingEvents_.empty()) return;
    // The events point into clips of this controller: keep it alive while the game is called,
    // and stop once a call swaps the controller.
    const AnimatorControllerPtr keep = compiled_.source;
    const unsigned generation = controllerGeneration_;
    const size_t count = pendingEvents_.size();
    // The second test is for a handler that calls Evaluate on this animator, which clears the list
    // during the loop.
    for (size_t e = 0; e < count && e < pendingEvents_.size(); ++e) {
        const AnimationEvent& event = *pendingEvents_[e];
        GameObject& self = gameObject();
        // Components are walked by index and the size is read again each time, because a receiver
        // may add or remove some, which would break iterators.
        for (size_t c = 0; c < self.components().size(); ++c) {
            // Checked before every call, since any earlier one may have swapped the controller.
            if (generation != controllerGeneration_) return;
            Component* comp = self.components()[c].get();
            if (comp->isActiveAndEnabled())
                if (auto* r = dynamic_cast<AnimationEventReceiver*>(comp)) r->OnAnimationEvent(event);
        }
        for (size_t h = 0; h < handlers_.size(); ++h) {
            if (generation != controllerGeneration_) return;
            if (handlers_[h].name == event.name) {
                const EventHandler fn = handlers_[h].fn;  // the handler may remove handlers
                fn(self, event);
            }
        }
    }
    pendingEvents_.clear();
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() { engine().Service<AnimatorSystem>().Add(*this); }

// With only the component switched off, enabled() is false and playback is kept. Deactivating the
// object resets parameters and states, unless keepStateOnDisable_ is set.
void Animator::OnDisable() {
    // FindService may return null, so leaving works when the service does not exist.
    if (auto* system = engine().FindService<AnimatorSystem>()) system->Remove(*this);
    // Still enabled itself: the object was deactivated (or is going away).
    if (enabled() && !keepStateOnDisable_) ResetPlayback();
}

void Animator::OnDestroy() {
    if (auto* system = engine().FindService<AnimatorSystem>()) system->Remove(*this);
}

// The controller's name and each layer's state and weight are handed over as local copies, so a
// visitor that writes to them changes nothing in the animator.
void Animator::Fields(FieldVisitor& f) {
    std::string controller = compiled_.source ? compiled_.source->name() : std::string();
    f("controller", controller)("speed", speed_)("updateMode", updateMode_)(
        "keepStateOnDisable", keepStateOnDisable_);
    // The layer list holds no object references, so a visitor that wants only those can stop here.
    if (f.RefsOnly()) return;
    f.BeginList("layers", layers_.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        f.BeginRecord("");
        std::string state = layers_[i].current >= 0
                                ? compiled_.layers[i].states[size_t(layers_[i].current)].name
                                : std::string();
        float weight = i == 0 ? 1.0f : layers_[i].weight;
        f("state", state)("weight", weight);
        f.EndRecord();
    }
    f.EndList();
}

}  // namespace plat
