// Counter binding: built when enabled, listening to the canvas until disabled.
#include "platform/mesh/painting/change_counter.h"

namespace plat {

// Keeps a TexelCounter registered as a listener on the canvas of `paintableTexture` while the
// component is enabled. Bind builds the counter, scans the texture once and registers it, and
// Unbind undoes this in reverse. Ratio binds late if the texture was not there at enable time. A
// copy takes the settings but not the binding, so it starts uncounted.
ChangeCounter::ChangeCounter(const ChangeCounter& other)
    : Component(other),
      paintableTexture(other.paintableTexture),
      color(other.color),
      threshold(other.threshold),
      mask(other.mask),
      maskSubMesh(other.maskSubMesh) {}

ChangeCounter::~ChangeCounter() { Unbind(); }

void ChangeCounter::Bind() {
    PaintableTexture* pt = paintableTexture.get();
    if (!pt || (bound_.get() == pt && counter_)) return;
    Unbind();
    PaintCanvas& canvas = pt->canvas();
    const TextureData& tex = canvas.texture();
    std::vector<std::uint8_t> coverage;
    // The settings are read only here; a later change to color, threshold or mask counts from the
    // next binding.
    if (mask) coverage = BuildUvCoverageMask(*mask, maskSubMesh, tex.width(), tex.height());
    counter_ = std::make_unique<TexelCounter>(std::move(coverage), Texel::FromFloat(color), threshold);
    counter_->Recount(tex);
    canvas.AddListener(counter_.get());
    bound_ = Ref<PaintableTexture>(pt);
}

void ChangeCounter::Unbind() {
    if (counter_) {
        // The canvas was given a raw pointer, so it must let go before the counter is freed.
        if (PaintableTexture* pt = bound_.get()) pt->canvas().RemoveListener(counter_.get());
    }
    counter_.reset();
    bound_.Reset();
}

float ChangeCounter::Ratio() {
    if (!counter_ || !bound_.get()) {
        if (!isActiveAndEnabled()) return counter_ ? counter_->Ratio() : 0.0f;
        Bind();
    }
    return counter_ ? counter_->Ratio() : 0.0f;
}

int ChangeCounter::total() {
    // Called for its late binding; the returned share is not used.
    Ratio();
    return counter_ ? counter_->total() : 0;
}

int ChangeCounter::differing() {
    Ratio();
    return counter_ ? counter_->differing() : 0;
}

}  // namespace plat
