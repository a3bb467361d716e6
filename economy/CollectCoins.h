#pragma once
// Starts an icon run (UICollectableItem) with its `coins` record every time its object is shown:
// the coins of a payout flying to the coin counter.
#include "economy/UICollectableItem.h"
#include "platform/sequence/behaviour.h"

class CollectCoins : public plat::Behaviour {
    PLAT_COMPONENT(CollectCoins)
public:
    UICollectableItemData coins;

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override { f("coins", coins); }
};
