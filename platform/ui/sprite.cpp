#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/log.h"

namespace plat {

UiRect Sprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    float w = float(texture->width()), h = float(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

SpritePtr MakeSprite(TexturePtr texture, Vec4 border, std::string name) {
    if (!texture) return nullptr;
    UiRect r{0, 0, float(texture->width()), float(texture->height())};
    return MakeSprite(std::move(texture), r, border, std::move(name));
}

SpritePtr MakeSprite(TexturePtr texture, UiRect rect, Vec4 border, std::string name) {
    if (!texture) {
        LogWarning("MakeSprite: no texture");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    s->name = std::move(name);
    return s;
}

SpritePtr RoundedRectSprite(int radius, float softness) {
    radius = std::clamp(radius, 1, 512);
    softness = std::clamp(softness, 0.25f, float(radius));
    static std::map<std::pair<int, int>, SpritePtr> cache;
    auto key = std::make_pair(radius, int(std::lround(softness * 100)));
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    int pad = int(std::ceil(softness)) + 1;
    int half = radius + pad;
    int n = 2 * half + 2;  // two texels of straight middle to stretch
    auto tex = Texture::Create(n, n, TextureFormat::RGBA32, false);
    tex->SetWrapMode(WrapMode::Clamp);
    tex->SetName("rounded_rect_" + std::to_string(radius));
    float c = n * 0.5f;
    float corner = c - float(pad) - float(radius);  // corner centres, from the middle
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Signed distance to the rounded outline, negative inside.
            float ox = std::max(std::abs(x + 0.5f - c) - corner, 0.0f);
            float oy = std::max(std::abs(y + 0.5f - c) - corner, 0.0f);
            float sdf = std::sqrt(ox * ox + oy * oy) - float(radius);
            tex->SetPixel(x, y, Color(1, 1, 1, Clamp01(0.5f - sdf / softness)));
        }
    }
    tex->Apply();
    float b = float(half);
    SpritePtr s = MakeSprite(tex, Vec4(b, b, b, b), tex->name());
    cache[key] = s;
    return s;
}

SpritePtr CircleSprite(int radius, float softness) { return RoundedRectSprite(radius, softness); }

}  // namespace plat
