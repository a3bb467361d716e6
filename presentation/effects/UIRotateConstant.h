#pragma once
// Turns a rectangle about z at `speed` degrees a second, every frame.
#include "platform/sequence/behaviour.h"
#include "platform/ui/rect_transform.h"

class UIRotateConstant : public plat::Behaviour {
    PLAT_COMPONENT(UIRotateConstant)
public:
    plat::Ref<plat::RectTransform> rectTransform;
    float speed = 10.0f;

    void Update() override;
    void Fields(plat::FieldVisitor& f) override { f("rectTransform", rectTransform)("speed", speed); }
};
