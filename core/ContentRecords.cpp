/*
 * Picks the picture name for a shelf item, at random when there are several.
 */
#include "core/ContentRecords.h"

#include "platform/core/random.h"

std::string ShelfItemSprite::GetRandomSprite() const {
    if (sprites.empty()) return {};
    if (sprites.size() == 1) return sprites[0];
    return sprites[size_t(plat::Random::Range(0, int(sprites.size())))];
}
