#pragma once
// A sprite: a rectangle of a texture with a pivot, and how many texture pixels make one world
// unit. Shared asset (std::shared_ptr), as textures are.
#include <memory>

#include "platform/render/camera_math.h"
#include "platform/render/texture.h"

namespace plat {

struct Sprite {
    TexturePtr texture;
    RectF rect{0, 0, 1, 1};  // in texture pixels, origin lower-left
    Vec2 pivot{0.5f, 0.5f};  // 0..1 across the rect
    float pixelsPerUnit = 100.0f;

    // The whole texture with a centred pivot. A null texture gives a 1x1 white sprite size.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(TexturePtr texture, RectF rect, Vec2 pivot,
                                          float pixelsPerUnit = 100.0f);
    // Size in world units.
    Vec2 size() const;
    // Texture coordinates of the rect's lower-left and upper-right corners.
    Vec2 uvMin() const;
    Vec2 uvMax() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace plat
