#pragma once
// A row of slots filled one after the other: the slot in turn pulses; filling it shows the
// picked picture, marks the slot used and passes the turn on.
#include <cstdint>
#include <vector>

#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/sprite.h"

class PickFowerButton;

class PickMoreFlowersFrame : public plat::Behaviour {
    PLAT_COMPONENT(PickMoreFlowersFrame)
public:
    std::vector<plat::Ref<PickFowerButton>> pickButtons;
    plat::SpritePtr collectedSprite;
    std::int32_t currentActiveFrame = 0;

    // Pulses the slot in turn.
    void ActivateFirstEffect();
    // Fills the slot in turn; true when it was the last (later calls do nothing but log).
    bool ActivateNextFrame(const plat::SpritePtr& flowerImage, plat::Color flowerColor);

    void Fields(plat::FieldVisitor& f) override {
        f("pickButtons", pickButtons)("currentActiveFrame", currentActiveFrame);
    }
};
