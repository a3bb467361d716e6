#include "platform/ui/canvas_group.h"

#include <vector>

#include "platform/core/game_object.h"

namespace plat {

GroupState ApplyGroups(const GameObject& object, GroupState s) {
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= Clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState EffectiveGroupState(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    GroupState s;
    for (size_t i = chain.size(); i-- > 0;) s = ApplyGroups(*chain[i], s);
    return s;
}

}  // namespace plat
