#pragma once
// Sprites: a region of a texture with a border for nine-slice stretching, shared by images.
// The rounded shapes of the interface are generated here (white, tinted by the image colour),
// so buttons and panels stay round and soft at any size without image files.
#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/ui_rect.h"

namespace plat {

struct Sprite {
    TexturePtr texture;
    UiRect rect;              // texels of the texture it shows
    Vec4 border{0.0f};        // left, bottom, right, top texels that do not stretch when sliced
    float pixelsPerUnit = 100.0f;
    std::string name;

    Vec2 size() const { return rect.size(); }
    // The rectangle in texture coordinates (0..1, v up).
    UiRect uvRect() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// The whole texture (or `rect` of it) as a sprite. A null texture gives nullptr.
SpritePtr MakeSprite(TexturePtr texture, Vec4 border = Vec4(0.0f), std::string name = {});
SpritePtr MakeSprite(TexturePtr texture, UiRect rect, Vec4 border, std::string name = {});

// A white rounded rectangle, nine-sliced: corners of `radius` texels with an edge blurred over
// `softness` texels. Results are cached per (radius, softness).
SpritePtr RoundedRectSprite(int radius, float softness = 1.5f);
// A white disc of `radius` texels (a rounded rectangle that is all corner).
SpritePtr CircleSprite(int radius, float softness = 1.5f);

}  // namespace plat
