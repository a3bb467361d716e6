/*
 * Tweens a fill image towards a value and lights the emojis whose thresholds that value reaches,
 * with isDone remembering the lit ones until ResetBar. Thresholds are compared with the target,
 * not the moving fill, so emojis start to light as soon as SetSliderValue is called.
 */
#include "customer/SatsficationBar.h"

#include "platform/tween/tweens.h"
#include "customer/UiPictures.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

void SatsficationBar::SetSliderValue(float value) {
    if (plat::UiImage* slider = sliderImage.get()) {
        // An older tween would keep pulling the fill to its own target.
        fill_.Kill();
        fill_ = plat::TweenValueTo<float>(
            slider, [slider] { return slider->fillAmount; },
            [slider](float v) { slider->fillAmount = v; }, value, 0.19f);
    }
    for (SatsficationRatio& r : satsficationRatios) {
        // With ratios 0.3 and 0.6, a value of 0.5 lights the first; a later 0.7 lights only the
        // second.
        if (r.isDone || r.ratio > value) continue;
        r.isDone = true;
        plat::UiImage* emoji = r.emoji.get();
        if (!emoji) continue;
        plat::TweenValueTo<plat::Color>(
            emoji, [emoji] { return emoji->color; }, [emoji](plat::Color c) { emoji->color = c; },
            plat::Color::White(), 0.2f);
        plat::TweenPunchScale(emoji->gameObject(), plat::Vec3(1.1f), 0.3f, 1, 1.0f);
    }
}

void SatsficationBar::ResetBar() {
    fill_.Kill();
    if (sliderImage) sliderImage->fillAmount = 0;
    for (SatsficationRatio& r : satsficationRatios) {
        if (r.emoji) r.emoji->color = {1, 1, 1, 0.5f};
        r.isDone = false;
    }
}

void SatsficationBar::SetEmojis(const std::vector<std::string>& sprites) {
    // The reset comes before the size test, so a list of the wrong length still clears the bar but
    // leaves the pictures alone.
    ResetBar();
    if (sprites.empty() || sprites.size() != satsficationRatios.size()) return;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (satsficationRatios[i].emoji)
            satsficationRatios[i].emoji->sprite = uipictures::Sprite(sprites[i]);
}

void SatsficationBar::Fields(plat::FieldVisitor& f) {
    f("sliderImage", sliderImage)("cv", cv)("satsficationRatios", satsficationRatios);
}
