/*
 * Folds the enabled groups of an object and its ancestors into one state, from the root down.
 */
#include "platform/ui/canvas_group.h"

#include <vector>

#include "platform/core/game_object.h"

namespace plat {

GroupState ApplyGroups(const GameObject& object, GroupState s) {
    object.ForEachComponent<CanvasGroup>([&s](const CanvasGroup& g) {
        if (!g.enabled()) return;
        // Must precede the group's own values: alpha 0.5 under a parent's 0.5 then stays 0.5
        // instead of becoming 0.25.
        if (g.ignoreParentGroups) s = GroupState{};
        s.alpha *= Clamp01(g.alpha);
        s.interactable = s.interactable && g.interactable;
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    });
    return s;
}

GroupState EffectiveGroupState(const GameObject& object) {
    // Parents first: the recursion's depth is the tree's.
    GroupState s;
    if (const GameObject* p = object.parent()) s = EffectiveGroupState(*p);
    return ApplyGroups(object, s);
}

}  // namespace plat
