/*
 * Changes a node's own state and leaves the consequences to the engine, which is told only after
 * the new flag or component is in place.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace plat {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogWarning("GameObject.SetLayer: layer " + std::to_string(layer) + " of '" + name_ +
                   "' is outside 0-31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Repeating the current value returns here, so the engine is not notified twice.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->OnActivationChanged(*this);
}

bool GameObject::isTemplate() const {
    // The flag may sit on any ancestor, so the walk continues up to the root.
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->templateRoot_) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below empties the unique_ptr.
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    ++componentsRevision_;
    engine_->OnComponentAttached(*c);
    return c;
}

}  // namespace plat
