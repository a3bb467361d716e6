/*
 * StartEffect begins the flip-book again from the first picture, replacing one under way. Play
 * shows a picture a frame and then switches the object off.
 */
#include "presentation/effects/UITextureAnimate.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void UITextureAnimate::StartEffect() {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(play_);
    play_ = StartSequence(Play());
}

plat::Sequence UITextureAnimate::Play() {
    float t = 0;
    size_t frame = 0;
    while (t < duration) {
        if (plat::UiImage* img = image.get()) {
            // The count wraps round: three sprites show 0, 1, 2, 0. The check for an empty list
            // also prevents a modulo by zero.
            if (!sprites.empty()) img->sprite = sprites[frame++ % sprites.size()];
            img->color = plat::Color(1, 1, 1, 1.0f - t / duration);
        }
        t += effects::FrameSeconds(false);
        co_await plat::NextFrame();
    }
    if (plat::UiImage* img = image.get()) img->color = plat::Color(1, 1, 1, 0);
    gameObject().SetActive(false);
}
