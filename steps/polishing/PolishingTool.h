#pragma once
// The polishing tool prop: while it works its head spins and its motor hums.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PolishingTool : public plat::Component {
    PLAT_COMPONENT(PolishingTool)
public:
    plat::Ref<plat::Component> rotate;  // the head's spin; enabled while the tool works
    plat::Ref<plat::AudioSource> polishingSound;

    void StartEffect();
    void EndEffect();

    void Fields(plat::FieldVisitor& f) override {
        f("rotate", rotate)("polishingSound", polishingSound);
    }
};
