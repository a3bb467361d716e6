/*
 * Sends every fade through Run, which ends the previous fade and starts a new Fade sequence. Fade
 * tweens the group's alpha and waits alongside in real time, then sets the final value and, if
 * asked, deactivates the object.
 */
#include "presentation/CanvasGroubAlphaAnim.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/value_tweens.h"

void CanvasGroubAlphaAnim::Awake() {
    if (!canvasGroup) canvasGroup = plat::Ref<plat::CanvasGroup>(gameObject().GetComponent<plat::CanvasGroup>());
}

void CanvasGroubAlphaAnim::OnEnable() { FadeIn(); }

void CanvasGroubAlphaAnim::FadeIn() { Run(0.0f, 1.0f, true, false); }

void CanvasGroubAlphaAnim::FadeOut(bool disappear) {
    if (disappear) {
        Run(1.0f, 0.0f, false, true);
    } else {
        Run(1.0f, 0.0f, true, false);
    }
}

plat::CanvasGroup* CanvasGroubAlphaAnim::ReturnCanvasGroup() { return canvasGroup.get(); }

void CanvasGroubAlphaAnim::Run(float from, float to, bool wait, bool hideAtEnd) {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(running_);
    // The tween is separate from the sequence that started it, so it is killed as well; otherwise
    // the old and new fades would both write alpha.
    if (plat::CanvasGroup* g = canvasGroup.get()) plat::TweenSystem::Current().KillAll(*g);
    running_ = StartSequence(Fade(from, to, wait, hideAtEnd));
}

plat::Sequence CanvasGroubAlphaAnim::Fade(float from, float to, bool wait, bool hideAtEnd) {
    if (wait) {
        co_await plat::NextFrame();
        // Set before the delay, so the group waits at its starting alpha.
        if (plat::CanvasGroup* g = canvasGroup.get()) g->alpha = from;
        co_await plat::RealSeconds(delayWait);
    }
    plat::CanvasGroup* group = canvasGroup.get();
    if (!group) co_return;
    // The callback holds a Ref and checks it on each step, since the group may be gone before the
    // tween ends.
    plat::Ref<plat::CanvasGroup> ref(group);
    plat::TweenValue(group, from, to, timeAll, [ref](float a) {
        if (plat::CanvasGroup* g = ref.get()) g->alpha = a;
    }).SetRealTime();
    co_await plat::RealSeconds(timeAll);
    if (plat::CanvasGroup* g = canvasGroup.get()) g->alpha = to;
    if (hideAtEnd) gameObject().SetActive(false);
}
