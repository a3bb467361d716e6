/*
 * Runs a hint group's opacity through a number of dips and a final fade, as one sequence built
 * from timed phases. Enabling the object or calling StartAnimation starts it, and pulse_ holds the
 * running one so that a restart replaces it. With the default fields it lasts about 4 * (0.4 +
 * 0.4) + 0.6 = 3.8 seconds.
 */
#include "presentation/HintAnimateCanvas.h"

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace {

// A phase that runs while t <= length, t growing by the frame time after each frame.
plat::Sequence While(float length, std::function<void(float)> apply) {
    float t = 0;
    while (t <= length) {
        // A zero length still gets one call, with the end value, and no division by zero.
        apply(length > 0 ? plat::Clamp01(t / length) : 1.0f);
        t += plat::Time::deltaTime();
        co_await plat::NextFrame();
    }
}

}  // namespace

void HintAnimateCanvas::Awake() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<plat::CanvasGroup>();
}

void HintAnimateCanvas::OnEnable() {
    if (startAutamticly) StartAnimation();
}

void HintAnimateCanvas::StartAnimation() {
    // Two pulses at once would both write the alpha, so the earlier one goes first.
    StopSequence(pulse_);
    pulse_ = StartSequence(Pulse());
}

plat::Sequence HintAnimateCanvas::Pulse() {
    plat::Ref<plat::CanvasGroup> group = canvasGroup;
    auto setAlpha = [group](float a) {
        if (plat::CanvasGroup* g = group.get()) g->alpha = a;
    };
    for (int i = 0; i < flashsCount; ++i) {
        co_await While(flashTime, [setAlpha](float k) { setAlpha(plat::Lerp(1.0f, 0.6f, k)); });
        co_await While(flashTime, [setAlpha](float k) { setAlpha(plat::Lerp(0.6f, 1.0f, k)); });
    }
    co_await While(0.6f, [setAlpha](float k) { setAlpha(plat::Lerp(1.0f, 0.0f, k)); });
    // While may stop short of 1: with 0.25 second frames the 0.6 second fade last sees t = 0.5,
    // which leaves alpha near 0.17.
    setAlpha(0);
    if (!gameObject().children().empty()) {
        plat::RectTransform& child = plat::EnsureRectTransform(*gameObject().children().front());
        child.transform().SetLocalScale(plat::Vec3(1.0f));
        child.SetAnchoredPosition({25.0f, -50.0f});
    }
}

void HintAnimateCanvas::Fields(plat::FieldVisitor& f) {
    f("canvasGroup", canvasGroup)("flashsCount", flashsCount)("flashTime", flashTime)(
        "startAutamticly", startAutamticly);
}
