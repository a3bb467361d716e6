/*
 * Maps a slider value to a marker's x: 0.5 gives 0 with the default range.
 */
#include "presentation/effects/FortuneWheelSliderImage.h"

void FortuneWheelSliderImage::OnWheelSliderValueChanged(float value) {
    plat::RectTransform* r = rectTransform.get();
    if (!r) return;
    const plat::Vec2 p = r->anchoredPosition();
    r->SetAnchoredPosition({plat::Lerp(moveRange.x, moveRange.y, value), p.y});
}
