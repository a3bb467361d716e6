#pragma once
// A sprite that blinks and fades out: when enabled, `flashesCount` times it goes from white to
// half-clear white over 0.4 s and back over 0.4 s, then fades from white to clear black in 0.5 s.
#include "platform/render/sprite_renderer.h"
#include "platform/sequence/behaviour.h"

class SpriteFlashDisappear : public plat::Behaviour {
    PLAT_COMPONENT(SpriteFlashDisappear)
public:
    plat::Ref<plat::SpriteRenderer> spriteRenderer;
    int flashesCount = 4;

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override { f("spriteRenderer", spriteRenderer)("flashesCount", flashesCount); }

private:
    plat::Sequence Flash();
};
