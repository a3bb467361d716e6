/*
 * Plays a hand hint once per enabling as a single sequence: fade in, swing between two fixed
 * anchored points, fade out, hide. The image's colour and scale go through SetLook, while the
 * movement is applied to this object's own rectangle.
 */
#include "presentation/SecondHintImage.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "presentation/HintPhase.h"

namespace {
constexpr plat::Vec2 kLeft{-175.0f, -500.0f};
constexpr plat::Vec2 kRight{175.0f, -500.0f};
}  // namespace

void SecondHintImage::OnEnable() { StartSequence(Animate()); }

void SecondHintImage::SetLook(plat::Color color, float scale) {
    if (plat::UiImage* image = targetImgRect.get()) {
        image->color = color;
        image->transform().SetLocalScale(plat::Vec3(scale));
    }
}

plat::Sequence SecondHintImage::Animate() {
    plat::RectTransform& rect = plat::EnsureRectTransform(gameObject());
    rect.SetAnchoredPosition(kLeft);
    const plat::Color clear{0, 0, 0, 0}, white{1, 1, 1, 1}, clearWhite{1, 1, 1, 0};
    // The colours are captured by reference, which holds because they live in this sequence while
    // it waits for the phase.
    co_await hint::Phase(0.3, [&, this](float t) {
        const float k = hint::Factor(t, 0.3f);
        SetLook(plat::Color::Lerp(clear, white, k), plat::Lerp(0.5f, 1.0f, k));
    });
    // counts is not reset here, so once it reaches 3 a later enabling only fades in and out.
    while (counts <= 2) {
        co_await hint::Phase(1.0, [&rect](float t) {
            rect.SetAnchoredPosition(kLeft + (kRight - kLeft) * hint::Factor(t, 1.0f));
        });
        co_await hint::Phase(1.0, [&rect](float t) {
            rect.SetAnchoredPosition(kRight + (kLeft - kRight) * hint::Factor(t, 1.0f));
        });
        ++counts;
    }
    // Fades toward white with zero alpha, so the tint does not darken on the way out.
    co_await hint::Phase(0.3, [&, this](float t) {
        SetLook(plat::Color::Lerp(white, clearWhite, hint::Factor(t, 0.3f)), 1.0f);
    });
    gameObject().SetActive(false);
}

void SecondHintImage::Fields(plat::FieldVisitor& f) {
    f("targetImgRect", targetImgRect)("counts", counts);
}
