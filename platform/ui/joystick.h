#pragma once
// An on-screen joystick: a round background with a handle child. While a pointer holds it the
// direction is the pointer's offset from the background's centre over its radius, clamped to the
// unit disc (so each axis lies in [-1, 1]); below deadZone it reads zero. The handle follows the
// direction; on release both return to zero.
#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace plat {

class Joystick final : public Component, public PointerHandler {
    PLAT_COMPONENT(Joystick)
public:
    Ref<RectTransform> handle;  // moved inside the background; may be empty
    float handleRange = 1.0f;   // how far the handle travels, in background radii
    float deadZone = 0.0f;

    Vec2 direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool held() const { return pointerId_ != kNoPointer; }

    // Direction for a point of the background's own space (the maths of a drag).
    Vec2 DirectionForLocalPoint(Vec2 local) const;

    unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override { Release(); }
    void Fields(FieldVisitor& f) override {
        f("handle", handle)("handleRange", handleRange)("deadZone", deadZone);
    }

private:
    static constexpr int kNoPointer = -1000;
    void Follow(const PointerEventData& e);
    void Release();

    Vec2 direction_{0.0f};
    int pointerId_ = kNoPointer;
};

}  // namespace plat
