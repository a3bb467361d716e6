/*
 * Picks the one visible part of a group.
 */
#include "customer/CharcterParts.h"

#include "platform/core/random.h"

void CharcterParts::EnableRandomeOne() {
    for (auto& part : parts)
        if (part) part->SetActive(false);
    if (canIgnore) (void)(plat::Random::value() > 0.5f);
    if (parts.empty()) return;
    // The upper bound is exclusive: three parts give index 0, 1 or 2.
    const auto& shown = parts[size_t(plat::Random::Range(0, int(parts.size())))];
    if (shown) shown->SetActive(true);
}
