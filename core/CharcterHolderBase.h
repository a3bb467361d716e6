#pragma once
// What the level knows of the customer at the counter: who may wear which order, where a worn
// piece goes, the order bubble it carries in, and the walk. The customer component derives from
// it, so the level manager brings a customer in without knowing the rest of the character.
#include <string>

#include "core/ContentEnums.h"
#include "platform/sequence/behaviour.h"

class CharcterHolderBase : public plat::Behaviour {
public:
    plat::Ref<plat::GameObject> requirmentBubble;
    CharcterSex charcterSex = CharcterSex::none;
    std::string avatarSprite;                  // the portrait of this customer; empty when it has none
    plat::Ref<plat::GameObject> attachPoint;   // on the hand; its parent takes hand items
    plat::Ref<plat::GameObject> fingerPoint;   // on the main finger; its parent takes rings

    // Sets "walk"; on stopping, a customer wearing a piece (a worn order) holds it out.
    virtual void SetWalkState(bool walking) = 0;
};
