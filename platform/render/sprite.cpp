/*
 * Turns a pixel rectangle of a texture into a world size and texture coordinates; the
 * whole-texture factory feeds the general one, and a null texture yields the full 0..1 range.
 */
#include "platform/render/sprite.h"

namespace plat {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit) {
    const float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    return Create(std::move(texture), {0, 0, w, h}, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, RectF rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

// A 200x100 rect at 100 pixels per unit measures 2x1 world units; Create replaces a zero or
// negative divisor with 100.
Vec2 Sprite::size() const { return Vec2(rect.width, rect.height) / pixelsPerUnit; }

Vec2 Sprite::uvMin() const {
    if (!texture) return {0, 0};
    return {rect.x / texture->width(), rect.y / texture->height()};
}

Vec2 Sprite::uvMax() const {
    if (!texture) return {1, 1};
    return {(rect.x + rect.width) / texture->width(), (rect.y + rect.height) / texture->height()};
}

}  // namespace plat
