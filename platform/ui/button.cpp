/*
 * Turns pointer events into listener calls and into the button's look: a tint faded on the target
 * graphic and a scale that sinks while held, then springs back. The handlers mostly record the
 * press; Update derives the look from that state each frame, in unscaled time. Clicks and direct
 * calls to Press share one path, gated by IsInteractable. Plain and component listeners sit in two
 * lists but draw ids from one counter, which is what lets Press restore their common order.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace plat {

namespace {
constexpr float kPressSpeed = 1.0f / 0.06f;  // reaches pressScale in about 60 ms
constexpr float kPopDuration = 0.28f;        // spring back, seconds
constexpr float kPopPeak = 0.4f;             // share of it spent rising to the overshoot

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
float EaseInOut(float t) { return t * t * (3 - 2 * t); }
}  // namespace

int Button::AddListener(std::function<void()> fn) {
    int id = nextId_++;
    local_.list.emplace_back(id, std::move(fn));
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(local_.list, [id](const auto& l) { return l.first == id; });
    std::erase_if(persistent_, [id](const PersistentCall& c) { return c.id == id; });
}

void Button::RemoveAllListeners() {
    local_.list.clear();
    persistent_.clear();
}

int Button::listenerCount() const { return int(local_.list.size() + persistent_.size()); }

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

void Button::Press() {
    if (!IsInteractable()) return;
    // In the order added; a listener may add or remove listeners, which counts from the next click.
    std::vector<std::pair<int, std::function<void()>>> calls = local_.list;
    for (const PersistentCall& p : persistent_) {
        // Target and function are captured by value, so a listener that edits persistent_ cannot
        // disturb calls already queued. A target that is gone is skipped.
        Ref<Component> target = p.target;
        auto invoke = p.invoke;
        calls.emplace_back(p.id, [target, invoke] {
            if (Component* c = target.get()) invoke(*c);
        });
    }
    // Ids grow with each AddListener and are unique across both lists, so sorting by id gives the
    // order added.
    std::sort(calls.begin(), calls.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Ref<Button> self(this);
    for (auto& [id, fn] : calls) {
        if (!self) break;  // a listener destroyed the button
        if (fn) fn();
    }
}

// May return null when neither the reference nor this object has a graphic; callers must check.
Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

namespace {
std::function<void()>& PressFeedback() {
    static std::function<void()> feedback;
    return feedback;
}
}  // namespace

void Button::SetPressFeedback(std::function<void()> feedback) { PressFeedback() = std::move(feedback); }

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    pressPointer_ = e.pointerId;
    popTime_ = -1;
    if (const auto& feedback = PressFeedback()) feedback();
}

// pressed_ stays set when the finger slides off, so sliding back on sinks the button again. The
// walk up the parents makes a child, such as a label, count as the button. Without an event system
// the press alone decides.
bool Button::showsPressed() const {
    if (!pressed_) return false;
    auto* events = engine().FindService<EventSystem>();
    if (!events) return true;
    for (const GameObject* o = events->ElementUnderPointer(pressPointer_); o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::ApplyLook(bool instant) {
    Color want = !IsInteractable() ? disabledColor : showsPressed() ? pressedColor : normalColor;
    float dt = Time::unscaledDeltaTime();
    // Each channel moves at a steady pace and arrives within fadeDuration.
    float step = instant || fadeDuration <= 0 ? 1.0f : dt / fadeDuration;
    shownTint_ = Color(MoveTowards(shownTint_.r, want.r, step), MoveTowards(shownTint_.g, want.g, step),
                       MoveTowards(shownTint_.b, want.b, step), MoveTowards(shownTint_.a, want.a, step));
    if (Graphic* g = Target()) g->SetTint(shownTint_);
}

void Button::Update() {
    // Clearing sunk_ as well means a button made non-interactable while held returns to scale 1 at
    // once, with no spring back.
    if (!IsInteractable()) {
        pressed_ = false;
        sunk_ = false;
        popTime_ = -1;
    }
    float dt = Time::unscaledDeltaTime();
    bool down = showsPressed();
    if (down) {
        sunk_ = true;
        popTime_ = -1;
        // The factor (1 - pressScale) keeps the time the same for any depth: at 0.92 a 0.03 s step
        // moves 0.04, half of the 0.08 to travel.
        visualScale_ = MoveTowards(visualScale_, pressScale, dt * kPressSpeed * (1 - pressScale));
    } else if (sunk_) {
        sunk_ = false;  // released or left: spring back from where it is
        popTime_ = 0;
        popFrom_ = visualScale_;
    }
    if (!down && popTime_ >= 0) {
        popTime_ += dt;
        float u = popTime_ / kPopDuration;
        if (u >= 1) {
            visualScale_ = 1;
            popTime_ = -1;
        } else if (u < kPopPeak) {
            // From 0.92 towards 1.06, u = 0.2 gives EaseOut(0.5) = 0.75 and a scale of 1.025. Both
            // branches meet at popOvershoot when u reaches kPopPeak, so the scale does not jump.
            visualScale_ = LerpUnclamped(popFrom_, popOvershoot, EaseOut(u / kPopPeak));
        } else {
            visualScale_ = LerpUnclamped(popOvershoot, 1, EaseInOut((u - kPopPeak) / (1 - kPopPeak)));
        }
    } else if (!down) {
        visualScale_ = 1;
    }
    ApplyLook(false);
}

void Button::OnDisable() {
    pressed_ = false;
    sunk_ = false;
    popTime_ = -1;
    visualScale_ = 1;
    ApplyLook(true);
}

// Plain listeners are not visited, only the component calls.
void Button::Fields(FieldVisitor& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("onClick", persistent_);
}

}  // namespace plat
