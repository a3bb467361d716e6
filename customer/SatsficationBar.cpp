#include "customer/SatsficationBar.h"

#include "core/Motion.h"
#include "customer/UiPictures.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

void SatsficationBar::SetSliderValue(float value) {
    if (plat::Ref<plat::UiImage> slider = sliderImage) {
        StopSequence(fill_);
        fill_ = StartSequence(motion::FloatTo(
            [slider] { return bool(slider); }, [slider] { return slider->fillAmount; },
            [slider](float v) { slider->fillAmount = v; }, value, 0.19f));
    }
    for (SatsficationRatio& r : satsficationRatios) {
        if (r.isDone || r.ratio > value) continue;
        r.isDone = true;
        plat::Ref<plat::UiImage> emoji = r.emoji;
        if (!emoji) continue;
        auto alive = [emoji] { return bool(emoji); };
        StartSequence(motion::Vec3To(
            alive, [emoji] { return plat::Vec3(emoji->color.r, emoji->color.g, emoji->color.b); },
            [emoji](plat::Vec3 c) { emoji->color = {c.x, c.y, c.z, emoji->color.a}; },
            plat::Vec3(1.0f), 0.2f));
        StartSequence(motion::FloatTo(
            alive, [emoji] { return emoji->color.a; }, [emoji](float a) { emoji->color.a = a; },
            1.0f, 0.2f));
        const plat::Vec3 base = emoji->transform().localScale();
        StartSequence(motion::PunchVec3(
            alive, [emoji](plat::Vec3 s) { emoji->transform().SetLocalScale(s); }, base,
            plat::Vec3(1.1f), 0.3f));
    }
}

void SatsficationBar::ResetBar() {
    StopSequence(fill_);
    if (sliderImage) sliderImage->fillAmount = 0;
    for (SatsficationRatio& r : satsficationRatios) {
        if (r.emoji) r.emoji->color = {1, 1, 1, 0.5f};
        r.isDone = false;
    }
}

void SatsficationBar::SetEmojis(const std::vector<std::string>& sprites) {
    ResetBar();
    if (sprites.empty() || sprites.size() != satsficationRatios.size()) return;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (satsficationRatios[i].emoji)
            satsficationRatios[i].emoji->sprite = uipictures::Sprite(sprites[i]);
}

void SatsficationBar::Fields(plat::FieldVisitor& f) {
    f("sliderImage", sliderImage)("cv", cv)("satsficationRatios", satsficationRatios);
}
