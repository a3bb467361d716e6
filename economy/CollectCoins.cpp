/*
 * Gives each showing a run object of its own, held here only until AnimateThis returns.
 */
#include "economy/CollectCoins.h"

#include <memory>

void CollectCoins::OnEnable() {
    auto run = std::make_shared<UICollectableItem>(this);
    run->AnimateThis(coins);
}
