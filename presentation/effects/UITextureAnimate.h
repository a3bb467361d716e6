#pragma once
// A flip-book that fades away: for `duration` seconds after it is enabled (or started), the image
// shows the next picture of `sprites` every frame while its colour goes from opaque to clear
// white; then the object hides itself. Pausing does nothing.
#include <vector>

#include "platform/sequence/behaviour.h"
#include "platform/ui/image.h"
#include "presentation/effects/IUiEffect.h"

class UITextureAnimate : public plat::Behaviour, public IUiEffect {
    PLAT_COMPONENT(UITextureAnimate)
public:
    std::vector<plat::SpritePtr> sprites;
    float duration = 1.5f;
    plat::Ref<plat::UiImage> image;

    void PauseEffect() override {}
    void StartEffect() override;

    void OnEnable() override { StartEffect(); }
    void Fields(plat::FieldVisitor& f) override { f("duration", duration)("image", image); }

private:
    plat::Sequence Play();
    plat::SequenceHandle play_;
};
