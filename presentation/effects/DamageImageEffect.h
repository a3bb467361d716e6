#pragma once
// A colour flash on an image: DamageEffect goes from `colorTranspaarent` to `myColor` over
// `duration` and back; GoldEffect does the same with the second pair.
#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/image.h"

class DamageImageEffect : public plat::Behaviour {
    PLAT_COMPONENT(DamageImageEffect)
public:
    float duration = 0.2f;
    plat::Ref<plat::UiImage> myimage;  // the image on this object when not set
    plat::Color myColor = plat::Color(1, 0.2f, 0.2f, 0.6f);
    plat::Color colorTranspaarent = plat::Color(1, 0.2f, 0.2f, 0);
    plat::Color myColor2 = plat::Color(1, 0.85f, 0.3f, 0.6f);
    plat::Color colorTranspaarent2 = plat::Color(1, 0.85f, 0.3f, 0);

    void DamageEffect();
    void GoldEffect();

    void Awake() override;
    void Fields(plat::FieldVisitor& f) override { f("duration", duration)("myimage", myimage); }

private:
    void Flash(plat::Color clear, plat::Color full);
    plat::Sequence Run(plat::Color clear, plat::Color full);
    plat::SequenceHandle flash_;
};
