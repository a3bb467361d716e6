#pragma once
// A transparency group: alpha, interactivity and raycast blocking for an element and everything
// below it. Nested groups multiply their alpha and combine the flags (any non-interactable or
// non-blocking group up the chain wins) unless a group ignores its parents.
#include "platform/core/component.h"

namespace plat {

class CanvasGroup final : public Component {
    PLAT_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& f) override {
        f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
        f("ignoreParentGroups", ignoreParentGroups);
    }
};

// The combined effect of every enabled group from `object` up to its root.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject& object);
// The state below `parent` after applying the groups of `object` itself.
GroupState ApplyGroups(const GameObject& object, GroupState parent);

}  // namespace plat
