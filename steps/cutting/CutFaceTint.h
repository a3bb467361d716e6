#pragma once
// Fresh cut faces take the colour of the stone being cut, lightened: a new face catches more
// light than the rough skin around it, and reads as the same stone opened up. Keeps the
// cutter's cut-face material in step with the colour chosen for the level's diamond.
#include "platform/core/component.h"
#include "platform/render/material.h"

class CutFaceTint : public plat::Component {
    PLAT_COMPONENT(CutFaceTint)
public:
    plat::MaterialPtr cutMaterial;  // the cutter's own material for new faces
    float whiten = 0.4f;            // 0: the stone's colour, 1: white

    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    int tintedFor_ = -2;  // the colour id the material shows
};
