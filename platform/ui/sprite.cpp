/*
 * Keeps a border and a name for sprites in a side table, and draws white rounded shapes into
 * textures at run time. Table entries are found by sprite address and checked against a weak
 * pointer, so they neither keep a sprite alive nor pass to a later one at the same address.
 * Generated shapes go through MakeSprite for their border and name, then stay in a cache that does
 * own them.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"

namespace plat {

namespace {

struct SpriteExtras {
    std::weak_ptr<Sprite> sprite;
    Vec4 border{0.0f};
    std::string name;
};

// Keyed by address; an entry counts only while its sprite lives (a new sprite at a reused
// address finds a dead entry and ignores it).
std::unordered_map<const Sprite*, SpriteExtras>& Extras() {
    static std::unordered_map<const Sprite*, SpriteExtras> map;
    return map;
}

// Finds or creates the entry for a sprite, which must not be null. Dead entries are swept only
// here, once the table has passed 256; living ones stay, so it can grow beyond that.
SpriteExtras& ExtrasFor(const SpritePtr& s) {
    auto& map = Extras();
    if (map.size() > 256) std::erase_if(map, [](const auto& e) { return e.second.sprite.expired(); });
    SpriteExtras& e = map[s.get()];
    // A fresh entry and one left by a dead sprite both count as expired, so either starts again
    // with a zero border and no name.
    if (e.sprite.expired() || e.sprite.lock() != s) e = SpriteExtras{s, Vec4(0.0f), {}};
    return e;
}

const SpriteExtras* FindExtras(const Sprite& s) {
    auto it = Extras().find(&s);
    if (it == Extras().end() || it->second.sprite.lock().get() != &s) return nullptr;
    return &it->second;
}

}  // namespace

SpritePtr MakeSprite(TexturePtr texture, Vec4 border, std::string name) {
    if (!texture) {
        LogWarning("MakeSprite: no texture" + (name.empty() ? std::string() : " for " + name));
        return nullptr;
    }
    SpritePtr s = Sprite::Create(std::move(texture));
    SpriteExtras& e = ExtrasFor(s);
    e.border = border;
    e.name = std::move(name);
    return s;
}

void SetSpriteBorder(const SpritePtr& sprite, Vec4 border) {
    if (sprite) ExtrasFor(sprite).border = border;
}

Vec4 SpriteBorder(const Sprite& sprite) {
    const SpriteExtras* e = FindExtras(sprite);
    return e ? e->border : Vec4(0.0f);
}

void SetSpriteName(const SpritePtr& sprite, std::string name) {
    if (sprite) ExtrasFor(sprite).name = std::move(name);
}

std::string SpriteName(const Sprite& sprite) {
    if (const SpriteExtras* e = FindExtras(sprite); e && !e->name.empty()) return e->name;
    return sprite.texture ? sprite.texture->name() : std::string();
}

UiRect SpriteUvRect(const Sprite& sprite) {
    Vec2 a = sprite.uvMin(), b = sprite.uvMax();
    return UiRect::MinMax(a, b);
}

SpritePtr RoundedRectSprite(int radius, float softness) {
    radius = std::clamp(radius, 1, 512);
    softness = std::clamp(softness, 0.25f, float(radius));
    static std::map<std::pair<int, int>, SpritePtr> cache;
    // Softness is keyed in hundredths, so 1.5 becomes 150 and values that round alike share one
    // sprite. Callers get the same object: changing its border or name changes it for all of them.
    auto key = std::make_pair(radius, int(std::lround(softness * 100)));
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    int pad = int(std::ceil(softness)) + 1;
    // With radius 10 and softness 1.5, pad is 3, half is 13 and n is 28. The corner centres then
    // lie 1 texel from the middle, and borders of 13 leave 2 texels to stretch.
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
            // Alpha is 0.5 on the outline and fades over half the softness to each side.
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
