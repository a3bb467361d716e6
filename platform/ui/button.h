#pragma once
// A button: click listeners, interactable flag, and its look. Pressed, it darkens its target
// graphic a little and sinks to pressScale; released (or left by the finger, which then will
// not click it), it springs back with a small overshoot — the playful pop of every press. Disabled (or inside a non-interactable group) it fades to
// disabledColor and takes no clicks.
//
// Two kinds of listeners: plain functions (AddListener(fn)), which belong to this button only
// and are not copied by Instantiate, and calls on a component (AddListener(ref, method)), which
// are copied with the button and re-pointed at the copy's components like any other Ref.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace plat {

class Button final : public Component, public PointerHandler {
    PLAT_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor = Color(0.86f, 0.84f, 0.90f, 1.0f);
    Color disabledColor = Color(0.80f, 0.80f, 0.80f, 0.55f);
    float fadeDuration = 0.08f;  // seconds of real time
    float pressScale = 0.92f;
    float popOvershoot = 1.06f;  // peak scale of the spring back

    // Listeners run in the order added. Returns an id for RemoveListener.
    int AddListener(std::function<void()> fn);
    template <class T>
    int AddListener(Ref<T> target, void (T::*method)()) {
        PersistentCall call;
        call.target = Ref<Component>(target.get());
        call.id = nextId_++;
        call.invoke = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        persistent_.push_back(std::move(call));
        return persistent_.back().id;
    }
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const;

    // Called in the frame any interactable button is pressed down, before its look changes:
    // the game answers every press with its tap sound here. Empty: nothing.
    static void SetPressFeedback(std::function<void()> feedback);

    // Runs the listeners, as a click would (only when interactable and active).
    void Press();
    // Interactable itself, active, and no enclosing group says otherwise.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Pressed and the pressing pointer still over it: what the look shows.
    bool showsPressed() const;
    // Extra scale of the pressed look, around the pivot (1 at rest); drawing applies it.
    float visualScale() const { return visualScale_; }

    unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

    void Update() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    struct PersistentCall {
        Ref<Component> target;
        int id = 0;
        std::function<void(Component&)> invoke;
        void Fields(FieldVisitor& f) { f("target", target); }
    };
    // Plain listeners stay with the button they were added to.
    struct LocalListeners {
        std::vector<std::pair<int, std::function<void()>>> list;
        LocalListeners() = default;
        LocalListeners(const LocalListeners&) {}
        LocalListeners& operator=(const LocalListeners&) { return *this; }
    };

    Graphic* Target() const;
    void ApplyLook(bool instant);

    std::vector<PersistentCall> persistent_;
    LocalListeners local_;
    int nextId_ = 1;
    bool pressed_ = false;
    int pressPointer_ = 0;
    bool sunk_ = false;  // the look is (going) down
    float visualScale_ = 1.0f;
    float popTime_ = -1.0f;  // seconds since release while springing back; < 0 when at rest
    float popFrom_ = 1.0f;  // where the spring back started
    Color shownTint_ = Color::White();
};

}  // namespace plat
