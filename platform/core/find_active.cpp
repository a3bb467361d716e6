/*
 * Searches depth first in child order, so a matching parent wins over its descendants and an
 * earlier sibling's subtree over a later one.
 */
#include "platform/core/find_active.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace plat {

GameObject* FindActive(GameObject* node, const std::string& name) {
    // Ends the search of the whole subtree, and accepts a null start.
    if (!node || !node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (GameObject* child : node->children())
        if (GameObject* hit = FindActive(child, name)) return hit;
    return nullptr;
}

GameObject* FindActive(Engine& engine, const std::string& name) {
    for (GameObject* root : engine.Roots())
        if (GameObject* hit = FindActive(root, name)) return hit;
    return nullptr;
}

}  // namespace plat
