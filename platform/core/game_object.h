#pragma once
// A node of the scene: name, tag, layer, active flag, a transform, ordered children and components.
// The engine owns every game object; others keep Ref<GameObject>. Children lists are views of the
// engine's tree, valid until the next structural change.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/transform.h"

namespace plat {

class Engine;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation propagates down the tree: OnEnable/OnDisable for every component whose
    // effective state changes, Awake first for those never woken.
    void SetActive(bool active);
    // Part of a template tree (kept outside the scene, never updated, copied by Instantiate).
    bool isTemplate() const;
    bool destroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = detail::HooksOf<T>();
        return static_cast<T*>(Attach(std::move(c)));
    }
    // Adds a copy made elsewhere (Instantiate); runs Awake/OnEnable when the object is active.
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = detail::ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    // Calls f(T&) for each component that is a T, in order, as GetComponents would list them,
    // without making the list.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            if (auto* t = detail::ComponentCast<T>(c)) f(*t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Grows whenever a component is added to this object or starts going: a component found
    // here by GetComponent is still the answer while this reads the same (never 0).
    std::uint32_t componentsRevision() const { return componentsRevision_; }

private:
    friend class Engine;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
        }
        for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool templateRoot_ = false;
    bool keepOnLoad_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsRevision_ = 1;
    Transform transform_;
    size_t engineIndex_ = 0;  // position in the engine's object list
};

}  // namespace plat
