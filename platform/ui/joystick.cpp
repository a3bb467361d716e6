/*
 * Tracks one pointer from press to release and turns its position into a direction. Follow does
 * the work for both press and drag, storing the direction and moving the handle; pointerId_
 * decides whose events count, and Release clears it together with the direction.
 */
#include "platform/ui/joystick.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"

namespace plat {

Vec2 Joystick::DirectionForLocalPoint(Vec2 local) const {
    UiRect r = EnsureRectTransform(gameObject()).rect();
    Vec2 radius = r.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return Vec2(0.0f);
    // Each axis is divided by its own radius, so an oval background also reaches 1 at its edge: 50
    // right of the centre in a width of 200 reads 0.5.
    Vec2 d = (local - r.center()) / radius;
    float m = glm::length(d);
    if (m > 1) d /= m;
    if (m < deadZone) return Vec2(0.0f);
    return d;
}

void Joystick::Follow(const PointerEventData& e) {
    Vec2 local;
    if (!engine().Service<EventSystem>().ScreenToLocalPoint(EnsureRectTransform(gameObject()),
                                                            e.position, local))
        return;
    direction_ = DirectionForLocalPoint(local);
    if (RectTransform* h = handle.get()) {
        Vec2 radius = EnsureRectTransform(gameObject()).rect().size() * 0.5f;
        h->SetAnchoredPosition(direction_ * radius * handleRange);
    }
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held()) return;  // one finger at a time
    pointerId_ = e.pointerId;
    Follow(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Follow(e);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Release();
}

void Joystick::Release() {
    pointerId_ = kNoPointer;
    direction_ = Vec2(0.0f);
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(Vec2(0.0f));
}

}  // namespace plat
