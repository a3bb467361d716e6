#pragma once
// What the shop sells: the kinds of upgrade, the state of an upgrade button, and the designer's
// levels of each kind with their prices and textures (index 0 is the look the game starts with).
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

enum class ShopItemType : std::int32_t { floor = 0, wallPaper = 1 };

enum class ShopButtonState : std::int32_t {
    withAD = 0,     // the next level is unlocked by a rewarded advertisement
    withMoney = 1,  // the next level is bought with coins
    max = 2         // no further level
};

// One level of a kind.
struct ShopCategory {
    std::int32_t price = 0;
    plat::TexturePtr texture;
};

struct ShopItems_Data {
    std::vector<ShopCategory> floor;
    std::vector<ShopCategory> wallPapers;
};

// A material slot of the scene that shows the floor or the wallpaper.
struct ShopRendererItem {
    plat::Ref<plat::Renderer> rend;
    std::int32_t index = 0;

    void Fields(plat::FieldVisitor& f) { f("rend", rend)("index", index); }
};
