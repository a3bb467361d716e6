#pragma once
// The base of every behaviour attached to a game object. The engine calls the hooks in this
// order: Awake (once, when the object is first active), OnEnable, Start (once, before the first
// Update it gets), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy (only after an Awake).
// Scene loads run every Awake of the scene before any OnEnable, and every OnEnable before any Start.
#include <memory>
#include <string>

#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace plat {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies the enabled flag, none of the run-time state
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The object is active in the hierarchy and this component is enabled.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object was given another parent (Transform::SetParent); its children were not.
    virtual void OnTransformParentChanged() {}

    // Declares the component's fields once: Refs for copy re-pointing, values for the dump.
    virtual void Fields(FieldVisitor&) {}
    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    unsigned char hooks_ = 0;  // which per-frame hooks the concrete type overrides
};

namespace detail {
enum HookBits : unsigned char { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
template <class T>
constexpr unsigned char HooksOf() {
    unsigned char h = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        h |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        h |= kLateUpdate;
    return h;
}
}  // namespace detail

}  // namespace plat

// In the body of every concrete component: its type name and the copy Instantiate uses.
#define PLAT_COMPONENT(Type)                                                         \
public:                                                                              \
    const char* TypeName() const override { return #Type; }                          \
    std::unique_ptr<::plat::Component> CloneComponent() const override {             \
        return std::make_unique<Type>(*this);                                        \
    }                                                                                \
                                                                                     \
private:
