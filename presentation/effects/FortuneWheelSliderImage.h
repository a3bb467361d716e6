#pragma once
// A marker that slides along with a slider: its anchored x follows the value from `moveRange.x`
// to `moveRange.y`; its y stays.
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/rect_transform.h"

class FortuneWheelSliderImage : public plat::Behaviour {
    PLAT_COMPONENT(FortuneWheelSliderImage)
public:
    plat::Vec2 moveRange{-175.0f, 175.0f};
    plat::Ref<plat::RectTransform> rectTransform;

    void OnWheelSliderValueChanged(float value);
    void Fields(plat::FieldVisitor& f) override { f("moveRange", moveRange)("rectTransform", rectTransform); }
};
