// Sprite quads; see sprite_renderer.h.
#include "platform/render/sprite_renderer.h"

#include <map>
#include <utility>

#include "platform/render/render_service.h"

namespace plat {

namespace {
// Built on first use and then kept, so renderers without a material share one id, which
// SharedDrawMaterial needs to find one entry for them.
MaterialPtr DefaultSpriteMaterial() {
    static MaterialPtr material = [] {
        auto m = Material::Create(ShaderKind::Sprite);
        m->SetName("Sprites-Default");
        return m;
    }();
    return material;
}

// Sprites of one texture drawn with one material share one draw material, so that they batch.
// Entries are weak: the draw materials live as long as some renderer uses them.
MaterialPtr SharedDrawMaterial(const MaterialPtr& base, const TexturePtr& texture) {
    // Keyed by material id and texture id; 0 stands for no texture and cannot clash, since texture
    // ids start at 1.
    static std::map<std::pair<std::uint64_t, std::uint64_t>, std::weak_ptr<Material>> cache;
    const auto key = std::make_pair(base->id(), texture ? texture->id() : 0);
    if (MaterialPtr found = cache[key].lock()) return found;
    // The lookup above has already inserted an empty entry for this key, and the sweep may erase
    // it; that is why the store below indexes the map again.
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    MaterialPtr made = base->Clone();
    made->SetMainTexture(texture);
    cache[key] = made;
    return made;
}
}  // namespace

// The cached quad and draw material are not copied; the new renderer builds its own on first use.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other),
      sprite_(other.sprite_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_) {}

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    // Compare before the move below; a dropped quad is rebuilt by the next geometry() call.
    if (sprite != sprite_) geometry_.reset();
    sprite_ = std::move(sprite);
}

void SpriteRenderer::SetFlipX(bool on) {
    if (on != flipX_) geometry_.reset();
    flipX_ = on;
}

void SpriteRenderer::SetFlipY(bool on) {
    if (on != flipY_) geometry_.reset();
    flipY_ = on;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Bounds::Empty();
    const Vec2 size = sprite_->size();
    // The pivot lands on the local origin: size 2x1 with pivot (0.5, 0.5) puts the lower-left
    // corner at (-1, -0.5).
    const Vec2 lo = -sprite_->pivot * size;
    return Bounds::FromMinMax({lo, 0.0f}, {lo + size, 0.0f}).Transformed(transform().localToWorld());
}

// Stays null while there is no sprite.
const std::shared_ptr<const DynamicGeometry>& SpriteRenderer::geometry() {
    if (!geometry_ && sprite_) {
        auto g = std::make_shared<DynamicGeometry>();
        const Vec2 size = sprite_->size();
        const Vec2 lo = -sprite_->pivot * size, hi = lo + size;
        Vec2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
        // Flipping swaps texture coordinates and leaves the corners in place, so bounds() need not
        // know about flips.
        if (flipX_) std::swap(uv0.x, uv1.x);
        if (flipY_) std::swap(uv0.y, uv1.y);
        // The tint is not baked into the vertices, which lets SetColor keep the quad.
        const Vec4 white(1.0f);
        g->AddQuad({{lo.x, lo.y, 0}, {uv0.x, uv0.y}, white}, {{lo.x, hi.y, 0}, {uv0.x, uv1.y}, white},
                   {{hi.x, hi.y, 0}, {uv1.x, uv1.y}, white}, {{hi.x, lo.y, 0}, {uv1.x, uv0.y}, white});
        geometry_ = std::move(g);
    }
    return geometry_;
}

// The clone is looked up again only when the base or texture changes, but its colour is copied on
// every call because a clone does not follow its base.
MaterialPtr SpriteRenderer::DrawMaterial() {
    const MaterialPtr base = sharedMaterial() ? sharedMaterial() : DefaultSpriteMaterial();
    const TexturePtr& texture = sprite_ ? sprite_->texture : nullptr;
    if (!drawMaterial_ || drawTexture_ != texture || drawBase_ != base) {
        drawMaterial_ = SharedDrawMaterial(base, texture);
        drawTexture_ = texture;
        drawBase_ = base;
    }
    // Follow edits of the shared material's colour.
    drawMaterial_->SetColor(base->color());
    return drawMaterial_;
}

void SpriteRenderer::OnEnable() { engine().Service<RenderService>().Add(this); }
void SpriteRenderer::OnDisable() { engine().Service<RenderService>().Remove(this); }

}  // namespace plat
