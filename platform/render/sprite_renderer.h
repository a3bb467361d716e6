#pragma once
// Draws a sprite as a quad in the object's XY plane (facing -Z, toward a camera looking along
// +Z), tinted by its colour, blended, ordered among blended items by sortingOrder first.
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace plat {

class SpriteRenderer final : public Renderer {
    PLAT_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}
    SpriteRenderer(const SpriteRenderer& other);

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool on);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool on);
    // Without a material of its own it draws with a shared sprite material; either way the
    // main texture drawn is the sprite's texture.
    Bounds bounds() const override;

    // Local-space quad of the current sprite (rebuilt when the sprite or flips change).
    const std::shared_ptr<const DynamicGeometry>& geometry();
    // The material drawn with: the shared one with the sprite's texture, one per material and
    // texture (sprites of one atlas batch together).
    MaterialPtr DrawMaterial();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override { v("sortingOrder", sortingOrder_)("flipX", flipX_)("flipY", flipY_); }

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    MaterialPtr drawMaterial_;  // the base material with the sprite's texture
    MaterialPtr drawBase_;
    TexturePtr drawTexture_;
    std::shared_ptr<const DynamicGeometry> geometry_;
};

}  // namespace plat
