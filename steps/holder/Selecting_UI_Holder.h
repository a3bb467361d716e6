#pragma once
// A panel of option buttons (the children of `holder`) that can lock a few of them at random
// behind an advertisement: the picture of a locked option and the badge put on it.
#include "platform/sequence/behaviour.h"
#include "platform/ui/sprite.h"

class Selecting_UI_Holder : public plat::Behaviour {
    PLAT_COMPONENT(Selecting_UI_Holder)
public:
    plat::SpritePtr withAdSprite;
    plat::Ref<plat::GameObject> adIcon;  // template of the badge
    plat::Ref<plat::GameObject> holder;

    // Locks `itemscount` different options with child indices in [1, children - minusCount):
    // each shows withAdSprite, needs an ad, and gets a copy of the badge. Asking for more than
    // that range holds locks as many as there are (logged).
    void SelectRandomLockedAd(int minusCount, int itemscount);

    void Fields(plat::FieldVisitor& f) override { f("adIcon", adIcon)("holder", holder); }
};
