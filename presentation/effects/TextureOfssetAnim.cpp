#include "presentation/effects/TextureOfssetAnim.h"

#include <cmath>

#include "presentation/effects/EffectTiming.h"

void TextureOfssetAnim::Update() {
    offset_ += speed * effects::FrameSeconds(false);
    // The texture repeats every whole unit: keeping the offset small keeps it precise.
    offset_ -= plat::Vec2(std::floor(offset_.x), std::floor(offset_.y));
    if (plat::MeshRenderer* r = meshRenderer.get())
        if (auto m = r->material()) m->SetTextureOffset("_MainTex", offset_);
}
