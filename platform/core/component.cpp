/*
 * Reaches the engine and the transform through the owning object, so both accessors need an owner.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace plat {

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), hooks_(other.hooks_) {}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no owner yet only the flag changes; the engine reads it when it later enables the
    // component.
    if (owner_) owner_->engine().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

}  // namespace plat
