#include "app/autoplay_screen.h"

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

plat::Vec2 ScreenCentre(plat::GameObject& element) {
    const auto corners = plat::EnsureRectTransform(element).GetWorldCorners();
    plat::Vec3 sum(0.0f);
    for (const plat::Vec3& c : corners) sum += c;
    return {sum.x / 4, sum.y / 4};
}

plat::GameObject* FindActive(plat::GameObject* node, const std::string& name) {
    if (!node || !node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (plat::GameObject* child : node->children())
        if (plat::GameObject* hit = FindActive(child, name)) return hit;
    return nullptr;
}

plat::GameObject* FindActive(plat::Engine& e, const std::string& name) {
    for (plat::GameObject* root : e.Roots())
        if (plat::GameObject* hit = FindActive(root, name)) return hit;
    return nullptr;
}
