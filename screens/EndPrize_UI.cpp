/*
 * Plays the jar's filling as one sequence. SetPrizeValue puts the starting picture, number and
 * full opacity in place at once, then starts Fill, which waits, runs the picture's tween beside
 * its own count, holds the result, fades out and deactivates the object. The handle in fill_ lets
 * a new call stop the sequence before it.
 */
#include "screens/EndPrize_UI.h"

#include <algorithm>
#include <cmath>

#include "core/Vibration.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void EndPrize_UI::SetSpriteIndex(int value) {
    // With an empty list the clamp below would get an upper bound of -1, under its lower bound of
    // 0.
    if (jarsSprites.empty()) return;
    SetImageSprite(jarsSprites[size_t(std::clamp(value, 0, int(jarsSprites.size()) - 1))]);
}

void EndPrize_UI::SetImageSprite(const plat::SpritePtr& value) {
    for (const auto* image : {&outLineIamge, &bgImage, &fillImage})
        if (plat::UiImage* i = image->get()) i->sprite = value;
}

void EndPrize_UI::SetPrizeValue(float previus, float target) {
    if (fillImage) fillImage->fillAmount = previus;
    // The small addition keeps a product such as 28.99999 from being cut down to 28.
    const int start = int(std::trunc(previus * 100.0f + 1e-4f));
    const int end = int(std::trunc(target * 100.0f + 1e-4f));
    if (percentageText) percentageText->SetText(std::to_string(start));
    if (plat::CanvasGroup* group = gameObject().GetComponent<plat::CanvasGroup>()) group->alpha = 1;
    StopSequence(fill_);
    fill_ = StartSequence(Fill(start, end, 1.0f, target));
}

plat::Sequence EndPrize_UI::Fill(int start, int end, float duration, float finalFill) {
    co_await plat::Seconds(0.5);
    if (plat::UiImage* fill = fillImage.get())
        plat::TweenValue(fill, fill->fillAmount, finalFill, duration,
                         [fill](float v) { fill->fillAmount = v; });
    for (float t = 0; t < duration;) {
        t += plat::Time::deltaTime();
        const int shown = int(std::trunc(plat::Lerp(float(start), float(end), t / duration)));
        if (percentageText) percentageText->SetText(std::to_string(shown) + "%");
        co_await plat::NextFrame();
    }
    // Written outright, so the count ends on the exact number however long the last frame was.
    if (percentageText) percentageText->SetText(std::to_string(end) + "%");
    if (end >= 100) {
        Vibration::Vibrate(100);
        co_await plat::Seconds(1.35);
    } else {
        co_await plat::Seconds(0.95);
    }
    if (plat::CanvasGroup* group = gameObject().GetComponent<plat::CanvasGroup>())
        plat::TweenValue(group, group->alpha, 0.0f, 0.4f, [group](float a) { group->alpha = a; });
    // Slightly longer than the 0.4 second fade, so the object is not switched off while still
    // visible.
    co_await plat::Seconds(0.425);
    gameObject().SetActive(false);
}

void EndPrize_UI::Fields(plat::FieldVisitor& f) {
    f("outLineIamge", outLineIamge)("bgImage", bgImage)("fillImage", fillImage)(
        "percentageText", percentageText);
}
