/*
 * Turns the rectangle it refers to, and does nothing while none is set.
 */
#include "presentation/effects/UIRotateConstant.h"

#include "presentation/effects/EffectTiming.h"

void UIRotateConstant::Update() {
    if (plat::RectTransform* r = rectTransform.get()) r->transform().Rotate(plat::Vec3(0, 0, 1), speed * effects::FrameSeconds(false));
}
