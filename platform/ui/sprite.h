#pragma once
// Interface sprites are the renderer's sprites (platform/render/sprite.h). What the interface
// adds: a nine-slice border per sprite (texels that do not stretch when an image is sliced) and
// a name for the scene dump, kept beside the sprite until it goes; and the generated rounded
// shapes, white to be tinted, so buttons and panels stay round and soft at any size.
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/ui/ui_rect.h"

namespace plat {

// The whole texture as a sprite with a border (left, bottom, right, top, in texels) and a name.
// A null texture gives nullptr.
SpritePtr MakeSprite(TexturePtr texture, Vec4 border = Vec4(0.0f), std::string name = {});
// Sets or reads the border and name kept for a sprite (zero and empty when none was set).
void SetSpriteBorder(const SpritePtr& sprite, Vec4 border);
Vec4 SpriteBorder(const Sprite& sprite);
void SetSpriteName(const SpritePtr& sprite, std::string name);
std::string SpriteName(const Sprite& sprite);
// The sprite's rectangle in texture coordinates (0..1, v up).
UiRect SpriteUvRect(const Sprite& sprite);
// The sprite's size in texels.
inline Vec2 SpriteTexels(const Sprite& sprite) { return {sprite.rect.width, sprite.rect.height}; }

// A white rounded rectangle, nine-sliced: corners of `radius` texels with an edge blurred over
// `softness` texels. Results are cached per (radius, softness).
SpritePtr RoundedRectSprite(int radius, float softness = 1.5f);
// A white disc of `radius` texels (a rounded rectangle that is all corner).
SpritePtr CircleSprite(int radius, float softness = 1.5f);

}  // namespace plat
