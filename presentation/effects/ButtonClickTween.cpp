/*
 * Puts a bounce between a button's click and its actions. Awake hooks OnClick to the button on the
 * same object, and each click starts the Bounce sequence, which scales the object, then plays the
 * sound and runs the actions. Input is switched on the shared event system, so blocking affects
 * the whole interface.
 */
#include "presentation/effects/ButtonClickTween.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/effects/EffectTiming.h"

void ButtonClickTween::Awake() {
    plat::Button* button = gameObject().GetComponent<plat::Button>();
    if (!button) {
        plat::LogWarning("ButtonClickTween on " + gameObject().name() + " has no button");
        return;
    }
    button->AddListener(plat::Ref<ButtonClickTween>(this), &ButtonClickTween::OnClick);
}

void ButtonClickTween::SetInterfaceInput(bool on) {
    engine().Service<plat::EventSystem>().enabled = on;
    // Remembers that this object holds the block, so OnDisable gives back only what it took.
    blocking_ = !on;
}

// A bounce cut short must not leave the interface deaf.
void ButtonClickTween::OnDisable() {
    if (blocking_) SetInterfaceInput(true);
}

void ButtonClickTween::OnClick() { StartSequence(Bounce()); }

plat::Sequence ButtonClickTween::Bounce() {
    if (blockUI) SetInterfaceInput(false);
    plat::Transform* t = &transform();
    const plat::Vec3 rest = t->localScale();
    const plat::Vec3 big = rest * target;
    co_await effects::Animate(durationTime / 2, false, [t, rest, big](float k) { t->SetLocalScale(rest + (big - rest) * k); });
    co_await effects::Animate(durationTime / 2, false, [t, rest, big](float k) { t->SetLocalScale(big + (rest - big) * k); });
    // Input returns before the actions run, so an action that turns it off again keeps its effect.
    if (blockUI) SetInterfaceInput(true);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("pop");
    for (const auto& action : onClick)
        if (action) action();
}
