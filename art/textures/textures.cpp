// Wallpapers, floors, wood, dust and sprites. Each pattern repeats a whole number of times
// across the texture so that it tiles; noise comes from the tileable lattice.
#include "art/textures/textures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/textures/texture_canvas.h"

namespace art {

using canvas::Canvas;
using canvas::Hash;
using canvas::Mix;
using canvas::Rgba;
using canvas::Step;
using canvas::TileFbm;
using glm::vec4;

namespace {
// Paints textures texel by texel from functions of (u, v). The wallpaper and floor patterns share
// one signature, so MakeWallpaper and MakeFloor just choose a function pointer and pass it to
// Paint, which fills a canvas, adds paper grain if asked and converts the result. Inside a
// pattern, 1 - Step(...) makes a soft-edged mask and successive Mix calls lay colours over one
// another, so a later call covers an earlier one. The wood grain, dust and sprite makers fill a
// canvas of their own instead.
constexpr float kTau = 6.28318530717958647692f;

// floor, unlike a cast to int, rounds down below zero too, so Frac(-0.25) is 0.75; Trellis relies
// on this, as its u - v goes negative.
float Frac(float x) { return x - std::floor(x); }
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Distance to the nearest edge of the unit cell, from the fractional coordinates.
float EdgeDistance(float fx, float fy) { return std::min({fx, 1 - fx, fy, 1 - fy}); }

// The noise lies in 0..1, so brightness moves by at most 3% either way; alpha passes through
// unchanged.
vec4 Paper(const vec4& c, float u, float v, std::uint64_t seed) {
    const float n = TileFbm(u, v, 16, 3, seed);
    return vec4(glm::vec3(c) * (0.97f + 0.06f * n), c.a);
}

// ---- Wallpapers -------------------------------------------------------------------------------

vec4 Stripes(const TexturePalette& p, float u, float v, std::uint64_t) {
    const float f = Frac(u * 6.0f);
    // f = 0.5 is the middle of a band; reaching 0.2 to both sides, the band fills 40% of its
    // repeat.
    const float band = 1.0f - Step(0.2f, std::fabs(f - 0.5f), 0.02f);
    // min(f, 1 - f) is the distance to the border between two repeats, so the thin line falls
    // midway between two bands.
    const float line = 1.0f - Step(0.012f, std::min(f, 1.0f - f), 0.006f);
    // Small dots running down the middle of each band.
    const float dv = Frac(v * 24.0f) - 0.5f, du = f - 0.5f;
    // One unit of du spans 1/6 of the texture and one of dv 1/24, so du counts four times as much
    // (16 under the root) to keep the dots round. The 0.25 turns the distance back into band
    // units, where 0.045 is the radius.
    const float dot = 1.0f - Step(0.045f, std::sqrt(du * du * 16.0f + dv * dv) * 0.25f, 0.01f);
    vec4 c = Mix(Rgba(p.base), Rgba(p.accent), band * 0.85f);
    c = Mix(c, Rgba(p.detail), std::max(line, dot * band) * 0.8f);
    return c;
}

vec4 Dots(const TexturePalette& p, float u, float v, std::uint64_t) {
    const float n = 6.0f;
    const float y = v * n;
    const int row = static_cast<int>(std::floor(y));
    // Odd rows move half a cell. The row count is even, so the row above the top edge has the same
    // offset as row 0 and the stagger survives tiling.
    const float x = u * n + (row % 2 == 0 ? 0.0f : 0.5f);
    const float fx = Frac(x) - 0.5f, fy = Frac(y) - 0.5f;
    const float r = std::sqrt(fx * fx + fy * fy);
    const float dot = 1.0f - Step(0.2f, r, 0.02f);
    // The product of a disc of radius 0.29 and the outside of one of radius 0.25 leaves a ring; it
    // ends well short of the cell border at 0.5, so nothing is cut off.
    const float ring = (1.0f - Step(0.29f, r, 0.015f)) * Step(0.25f, r, 0.015f);
    vec4 c = Mix(Rgba(p.base), Rgba(p.accent), dot);
    return Mix(c, Rgba(p.detail), ring * 0.7f);
}

vec4 Flowers(const TexturePalette& p, float u, float v, std::uint64_t seed) {
    const int n = 4;
    const float y = v * n;
    const int row = static_cast<int>(std::floor(y));
    const float x = u * n + (row % 2 == 0 ? 0.0f : 0.5f);
    const int col = static_cast<int>(std::floor(x));
    const float fx = Frac(x) - 0.5f, fy = Frac(y) - 0.5f;
    // In a shifted row x runs up to 4.5, so column 4 is the rest of the flower that column 0
    // starts. Wrapping gives both parts the same spin.
    const float spin = Hash(Wrap(col, n), Wrap(row, n), seed) * kTau;
    const float r = std::sqrt(fx * fx + fy * fy), a = std::atan2(fy, fx) + spin;
    // |cos(2.5a)| peaks every 72 degrees, which makes five petals reaching from 0.15 at the
    // notches to 0.3 at the tips. The absolute value also hides the jump of atan2: a full turn
    // adds 5 pi inside the cosine and flips just its sign.
    const float petalEdge = 0.3f * (0.5f + 0.5f * std::fabs(std::cos(2.5f * a)));
    const float petal = 1.0f - Step(petalEdge, r, 0.02f);
    const float heart = 1.0f - Step(0.07f, r, 0.015f);
    // Little buds between the flowers.
    const float bx = Frac(x + 0.5f) - 0.5f, by = Frac(y + 0.5f) - 0.5f;
    const float bud = 1.0f - Step(0.035f, std::sqrt(bx * bx + by * by), 0.01f);
    vec4 c = Mix(Rgba(p.base), Rgba(p.accent), petal);
    c = Mix(c, Rgba(p.detail), std::max(heart, bud * 0.7f));
    return c;
}

vec4 Trellis(const TexturePalette& p, float u, float v, std::uint64_t) {
    const float n = 4.0f;
    // The two diagonals serve as axes. A step of one whole texture in u or v moves both by 4, a
    // whole number, so the lattice tiles.
    const float a = Frac((u + v) * n), b = Frac((u - v) * n);
    const float da = std::min(a, 1 - a), db = std::min(b, 1 - b);
    const float line = 1.0f - Step(0.03f, std::min(da, db), 0.012f);
    const int cell = static_cast<int>(std::floor((u + v) * n)) + static_cast<int>(std::floor((u - v) * n));
    // The sum can be -1: u = 0.05, v = 0.1 gives 0 and -1. Comparing with 0 still works, since -1
    // % 2 is -1; a test for 1 would miss that cell.
    const float tint = (cell % 2 == 0) ? 0.35f : 0.0f;
    // da and db are both small just where two lines cross, so the knot sits on the crossings.
    const float knot = 1.0f - Step(0.07f, std::sqrt(da * da + db * db), 0.02f);
    vec4 c = Mix(Rgba(p.base), Rgba(p.accent), tint);
    c = Mix(c, Rgba(p.accent), line);
    return Mix(c, Rgba(p.detail), knot);
}

// Rows of overlapping fish scales: discs on a staggered grid, each row laid over the one below
// it, shaded from the rim of the disc on top, with a fine rim line.
vec4 Scallops(const TexturePalette& p, float u, float v, std::uint64_t) {
    const int n = 6;
    const float radius = 0.72f;
    const float y = v * float(n);
    const int row = static_cast<int>(std::floor(y));
    // No point is farther than 0.625 from the nearest disc centre on this grid, so a radius of
    // 0.72 leaves no gaps. A smaller radius or another row spacing needs that checked again.
    float top = radius;
    for (int r = row - 1; r <= row + 1; ++r) {
        const float x = u * float(n) + (Wrap(r, n) % 2 == 0 ? 0.0f : 0.5f);
        const float fx = Frac(x) - 0.5f, fy = y - float(r);
        const float d = std::sqrt(fx * fx + fy * fy);
        if (d < radius) top = d;  // rows run upward, so the last disc found lies on top
    }
    const float shade = top / radius;
    // `shade` is 0 at the middle of the disc on top and 1 at its rim, so the accent fades outwards
    // into the base.
    vec4 c = Mix(Rgba(p.accent), Rgba(p.base), shade * shade);
    const float rim = 1.0f - Step(0.03f, radius - top, 0.012f);
    return Mix(c, Rgba(p.detail), rim * 0.85f);
}

// ---- Floors ---------------------------------------------------------------------------------

vec4 Planks(const TexturePalette& p, float u, float v, std::uint64_t seed) {
    // Fixed wood tones take on just a part of the palette, so the floor still looks like wood
    // under a pink or blue one.
    const vec4 light = Mix(vec4(0.93f, 0.8f, 0.64f, 1), Rgba(p.base), 0.3f);
    const vec4 dark = Mix(vec4(0.8f, 0.62f, 0.45f, 1), Rgba(p.accent), 0.25f);
    const int rows = 5;
    const float y = v * rows;
    const int row = static_cast<int>(std::floor(y));
    const float fy = Frac(y);
    const float shift = Hash(Wrap(row, rows), 0, seed);
    const float x = u * 2.0f + shift;  // two planks per row, joints staggered
    const int plank = static_cast<int>(std::floor(x));
    const float fx = Frac(x);
    // With a shift of 0.6, x runs from 0.6 to 2.6, and plank 2 is plank 0 carried on past the
    // edge. Wrapping to two planks gives both pieces one tone.
    const float tone = Hash(Wrap(row, rows), Wrap(plank, 2), seed + 1);
    // Nine waves to a row make 45 over the texture, a whole number, so the grain meets itself at
    // the top edge; the tiling noise bends the lines.
    const float grain = 0.5f + 0.5f * std::sin((v * rows * 9.0f + 2.2f * TileFbm(u, v, 4, 3, seed + 2)) * kTau);
    vec4 c = Mix(light, dark, 0.25f + 0.35f * tone + 0.3f * grain * grain);
    // fy spans 1/5 of the texture and fx 1/2, so 0.03 and 0.012 both come to 0.006 of the texture:
    // long joints and butt joints look equally wide.
    const float gap = std::max(1.0f - Step(0.03f, std::min(fy, 1 - fy), 0.02f),
                               1.0f - Step(0.012f, std::min(fx, 1 - fx), 0.008f));
    const float bevel = 0.04f * (fy - 0.5f);
    c = vec4(glm::vec3(c) * (1.0f + bevel), 1.0f);
    return Mix(c, Mix(dark, Rgba(p.detail), 0.3f) * 0.8f, gap);
}

vec4 Checker(const TexturePalette& p, float u, float v, std::uint64_t seed) {
    const float n = 4.0f;
    const float x = u * n, y = v * n;
    // u and v are not negative here, so parity is 0 or 1. Four tiles a side, an even number, keep
    // the colours alternating across the texture's edge.
    const int parity = (static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2;
    const float edge = EdgeDistance(Frac(x), Frac(y));
    vec4 c = parity == 0 ? Rgba(p.base) : Rgba(p.accent);
    c = vec4(glm::vec3(c) * (0.96f + 0.05f * TileFbm(u, v, 8, 3, seed) + 0.05f * Step(0.08f, edge, 0.1f)), 1.0f);
    const float grout = 1.0f - Step(0.025f, edge, 0.012f);
    return Mix(c, Rgba(p.detail), grout * 0.8f);
}

vec4 Hexes(const TexturePalette& p, float u, float v, std::uint64_t seed) {
    const float s3 = std::sqrt(3.0f);
    const int cols = 4, rows = 4;
    // Units are hexagon sides: centres lie sqrt(3) apart in a row and rows 1.5 apart. The area is
    // about 6.93 by 6 but fills a square texture, so the tiles come out a little narrower than
    // regular hexagons.
    const float x = u * s3 * cols, y = v * 1.5f * rows;
    const int j0 = static_cast<int>(std::floor(y / 1.5f)), i0 = static_cast<int>(std::floor(x / s3));
    float d1 = 1e9f, d2 = 1e9f;
    int best = 0;
    // The search goes beyond the texture's edge with unwrapped i and j, so distances stay true
    // there; j & 1 also gives the right stagger for j = -1.
    for (int j = j0 - 1; j <= j0 + 2; ++j) {
        for (int i = i0 - 1; i <= i0 + 2; ++i) {
            const float cx = s3 * (static_cast<float>(i) + ((j & 1) ? 0.5f : 0.0f)), cy = 1.5f * j;
            const float d = std::hypot(x - cx, y - cy);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                // Packs the wrapped column and row into one number, taken apart again below with %
                // 16 and / 16. The factor must stay at least as large as `cols`.
                best = Wrap(i, cols) + 16 * Wrap(j, rows);
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    const float pick = Hash(best % 16, best / 16, seed);
    vec4 c = pick < 0.45f ? Rgba(p.base) : (pick < 0.8f ? Rgba(p.accent) : Mix(Rgba(p.accent), Rgba(p.detail), 0.5f));
    c = vec4(glm::vec3(c) * (0.97f + 0.04f * TileFbm(u, v, 8, 2, seed + 3)), 1.0f);
    // d2 - d1 is 0 where two tiles meet and grows inwards, so a threshold on it draws the joint
    // along the borders without working out the hexagon's sides.
    const float grout = 1.0f - Step(0.07f, d2 - d1, 0.04f);
    return Mix(c, vec4(1.0f, 0.98f, 0.96f, 1.0f) * 0.92f, grout);
}

vec4 Basket(const TexturePalette& p, float u, float v, std::uint64_t seed) {
    const float n = 4.0f;
    const float x = u * n, y = v * n;
    const int parity = (static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2;
    const float fx = Frac(x), fy = Frac(y);
    const float across = parity == 0 ? fy : fx;  // strips run along the other axis
    const float strip = Frac(across * 3.0f);
    const int stripId = static_cast<int>(std::floor(across * 3.0f));
    const vec4 light = Mix(vec4(0.94f, 0.82f, 0.66f, 1), Rgba(p.base), 0.35f);
    const vec4 dark = Mix(vec4(0.82f, 0.64f, 0.47f, 1), Rgba(p.accent), 0.3f);
    // Three numbers for each block column, plus the strip's own 0..2, give ids 0 to 11, so strips
    // in a block row do not share a hash input.
    const float tone = Hash(Wrap(static_cast<int>(std::floor(x)), 4) * 3 + stripId, Wrap(static_cast<int>(std::floor(y)), 4), seed);
    const float along = parity == 0 ? u : v;
    const float grain = 0.5f + 0.5f * std::sin((along * 40.0f + 3.0f * TileFbm(u, v, 8, 2, seed + 5)) * kTau);
    vec4 c = Mix(light, dark, 0.2f + 0.4f * tone + 0.2f * grain);
    // A strip is a third of a block, so 0.04 here is about 0.013 of a block, close to the 0.015
    // used for the joint around the block.
    const float gap = std::max(1.0f - Step(0.04f, std::min(strip, 1 - strip), 0.03f),
                               1.0f - Step(0.015f, EdgeDistance(fx, fy), 0.01f));
    return Mix(c, Mix(dark, Rgba(p.detail), 0.3f) * 0.8f, gap);
}

// Large polished slabs of veined stone: warped noise folded into thin veins, each slab turned
// a little lighter or darker, with fine joints.
vec4 Marble(const TexturePalette& p, float u, float v, std::uint64_t seed) {
    const float n = 2.0f;
    const float x = u * n, y = v * n;
    const int sx = static_cast<int>(std::floor(x)), sy = static_cast<int>(std::floor(y));
    const float slab = Hash(Wrap(sx, 2), Wrap(sy, 2), seed);
    const float warp = TileFbm(u, v, 4, 5, seed + 11);
    // |sin(pi t)| is 0 at whole t, which is where a vein runs. A step of one texture adds 3 to t,
    // so the veins tile; they ignore the slab and run on across the joints.
    const float vein = std::fabs(std::sin(((u + v) * 3.0f + 2.6f * warp) * kTau * 0.5f));
    // The powers set the width: at vein = 0.1 the thin line has dropped to about 0.23 while the
    // wide halo is still at 0.73.
    const float thin = std::pow(1.0f - vein, 14.0f), wide = std::pow(1.0f - vein, 3.0f);
    const vec4 stone = Mix(Rgba(p.base), vec4(1, 1, 1, 1), 0.45f + 0.1f * slab);
    vec4 c = Mix(stone, Rgba(p.accent), wide * 0.35f);
    c = Mix(c, Rgba(p.detail), thin * 0.8f);
    c = vec4(glm::vec3(c) * (0.97f + 0.05f * slab), 1.0f);
    const float joint = 1.0f - Step(0.006f, EdgeDistance(Frac(x), Frac(y)), 0.004f);
    return Mix(c, Rgba(p.detail) * 0.85f, joint * 0.6f);
}

plat::TexturePtr Paint(int size, const std::string& name, plat::WrapMode wrap,
                       vec4 (*pattern)(const TexturePalette&, float, float, std::uint64_t),
                       const TexturePalette& palette, std::uint64_t seed, bool paper) {
    Canvas c(canvas::ClampSize(size));
    c.Fill([&](float u, float v) {
        const vec4 col = pattern(palette, u, v, seed);
        // The offset on the seed keeps the paper grain from following noise the pattern drew from
        // the same seed.
        return paper ? Paper(col, u, v, seed + 99) : col;
    });
    return canvas::ToTexture(c, name, wrap);
}
}  // namespace

TexturePalette PastelPalette(int index) {
    static const TexturePalette palettes[kPastelPaletteCount] = {
        {plat::Color::FromBytes(252, 236, 230), plat::Color::FromBytes(246, 196, 206), plat::Color::FromBytes(232, 150, 170)},
        {plat::Color::FromBytes(232, 248, 240), plat::Color::FromBytes(182, 228, 206), plat::Color::FromBytes(118, 188, 162)},
        {plat::Color::FromBytes(242, 236, 252), plat::Color::FromBytes(210, 194, 242), plat::Color::FromBytes(158, 138, 210)},
        {plat::Color::FromBytes(255, 240, 224), plat::Color::FromBytes(250, 206, 172), plat::Color::FromBytes(228, 158, 118)},
        {plat::Color::FromBytes(232, 244, 252), plat::Color::FromBytes(182, 214, 242), plat::Color::FromBytes(118, 168, 214)},
        {plat::Color::FromBytes(254, 250, 228), plat::Color::FromBytes(246, 230, 162), plat::Color::FromBytes(218, 188, 98)},
    };
    // Any index is accepted: one past the end starts over at the first palette, and -1 gives the
    // last.
    return palettes[Wrap(index, kPastelPaletteCount)];
}

std::string_view WallpaperPatternName(WallpaperPattern pattern) {
    switch (pattern) {
        case WallpaperPattern::Stripes: return "stripes";
        case WallpaperPattern::Dots: return "dots";
        case WallpaperPattern::Flowers: return "flowers";
        case WallpaperPattern::Trellis: return "trellis";
        case WallpaperPattern::Scallops: return "scallops";
    }
    return "unknown";
}

std::string_view FloorPatternName(FloorPattern pattern) {
    switch (pattern) {
        case FloorPattern::WoodPlanks: return "wood_planks";
        case FloorPattern::CheckerTiles: return "checker_tiles";
        case FloorPattern::HexTiles: return "hex_tiles";
        case FloorPattern::BasketWeave: return "basket_weave";
        case FloorPattern::Marble: return "marble";
    }
    return "unknown";
}

plat::TexturePtr MakeWallpaper(WallpaperPattern pattern, const TexturePalette& palette, int size,
                               std::uint64_t seed) {
    // A value outside the enum keeps this default, so it paints stripes under the name
    // "wallpaper_unknown".
    vec4 (*f)(const TexturePalette&, float, float, std::uint64_t) = Stripes;
    switch (pattern) {
        case WallpaperPattern::Stripes: f = Stripes; break;
        case WallpaperPattern::Dots: f = Dots; break;
        case WallpaperPattern::Flowers: f = Flowers; break;
        case WallpaperPattern::Trellis: f = Trellis; break;
        case WallpaperPattern::Scallops: f = Scallops; break;
    }
    return Paint(size, "wallpaper_" + std::string(WallpaperPatternName(pattern)), plat::WrapMode::Repeat, f,
                 palette, seed, true);
}

plat::TexturePtr MakeFloor(FloorPattern pattern, const TexturePalette& palette, int size,
                           std::uint64_t seed) {
    vec4 (*f)(const TexturePalette&, float, float, std::uint64_t) = Planks;
    switch (pattern) {
        case FloorPattern::WoodPlanks: f = Planks; break;
        case FloorPattern::CheckerTiles: f = Checker; break;
        case FloorPattern::HexTiles: f = Hexes; break;
        case FloorPattern::BasketWeave: f = Basket; break;
        case FloorPattern::Marble: f = Marble; break;
    }
    // Floors go without the paper grain. The name depends on the pattern alone, so textures with
    // different palettes or seeds share it.
    return Paint(size, "floor_" + std::string(FloorPatternName(pattern)), plat::WrapMode::Repeat, f,
                 palette, seed, false);
}

plat::TexturePtr MakeWoodGrain(int size, std::uint64_t seed, plat::Color light, plat::Color dark) {
    Canvas c(canvas::ClampSize(size));
    const vec4 lo = Rgba(light), hi = Rgba(dark);
    // Two knots per repeat, at seeded places.
    const glm::vec2 knots[2] = {{Hash(1, 0, seed), Hash(2, 0, seed)}, {Hash(3, 0, seed), Hash(4, 0, seed)}};
    c.Fill([&](float u, float v) {
        float warp = 1.6f * TileFbm(u, v, 4, 4, seed);
        float ring = 0.0f;
        for (const glm::vec2& k : knots) {
            // Stretching v by 3 makes the knots three times as long in u, the direction the grain
            // runs.
            glm::vec2 d(u - k.x, (v - k.y) * 3.0f);
            // Takes the shorter way round the texture: 0.95 - 0.05 = 0.9 becomes -0.1, so a knot
            // near the edge reaches across it. In the stretched v one repeat is 3 long, hence the
            // 3 in the next step.
            d.x -= std::round(d.x);
            d.y -= 3.0f * std::round(d.y / 3.0f);
            const float r = glm::length(d);
            // Near a knot the bands shift by up to 0.6 of a cycle and so bend around it. The dark
            // core fades much faster (40 against 14) and stays inside the bend.
            warp += 0.6f * std::exp(-r * 14.0f);
            ring = std::max(ring, std::exp(-r * 40.0f));
        }
        const float bands = 0.5f + 0.5f * std::sin((v * 10.0f + warp) * kTau);
        const float fine = TileFbm(u, v, 32, 2, seed + 11);
        vec4 col = Mix(lo, hi, 0.15f + 0.55f * bands * bands + 0.2f * fine);
        col = Mix(col, hi * 0.85f, ring * 0.7f);
        col.a = 1.0f;
        return col;
    });
    return canvas::ToTexture(c, "wood_grain", plat::WrapMode::Repeat);
}

plat::TexturePtr MakeDustTexture(int size, std::uint64_t seed) {
    Canvas c(canvas::ClampSize(size));
    const vec4 pale(0.8f, 0.75f, 0.7f, 1.0f), grime(0.62f, 0.55f, 0.49f, 1.0f);
    c.Fill([&](float u, float v) {
        const float blotch = TileFbm(u, v, 4, 5, seed);
        const float cloud = TileFbm(u, v, 8, 3, seed + 17);
        // With a softness of 0.5 the change runs from 0.25 to 0.75, so pale and grime merge
        // gradually instead of forming patches with outlines.
        vec4 col = Mix(pale, grime, Step(0.5f, blotch, 0.5f));
        // Specks of grit: round and soft-edged, a few to a patch.
        const float grit = -canvas::TileSpecks(u, v, 72, 0.42f, 0.0f, 0.14f, seed + 31);
        col = Mix(col, grime * 0.8f, 0.5f * grit);
        // Alpha stays between 0.6 and 1, reaching 1 once `cloud` passes about 0.83.
        col.a = 0.6f + 0.4f * std::clamp(cloud * 1.2f, 0.0f, 1.0f);
        return col;
    });
    return canvas::ToTexture(c, "dust", plat::WrapMode::Repeat);
}

plat::TexturePtr MakeSparkleSprite(int size) {
    Canvas c(canvas::ClampSize(size));
    c.Fill([](float u, float v) {
        const float x = u * 2 - 1, y = v * 2 - 1;
        auto ray = [](float along, float across) {
            // Thin across and fading to 0 at |along| = 1, so a ray dies out at the sprite's border
            // instead of being cut.
            return std::exp(-std::fabs(across) * 28.0f) * std::pow(std::max(0.0f, 1.0f - std::fabs(along)), 1.6f);
        };
        const float r = std::sqrt(x * x + y * y);
        // Turns the axes by 45 degrees (0.7071 is about 1/sqrt(2)) for the diagonal rays, which
        // end at 1/1.8, some 0.56 of the way out.
        const float dx = (x + y) * 0.7071f, dy = (x - y) * 0.7071f;
        auto shortRay = [&](float along, float across) {
            return std::exp(-std::fabs(across) * 40.0f) * std::pow(std::max(0.0f, 1.0f - std::fabs(along) * 1.8f), 2.0f);
        };
        const float glow = std::exp(-r * r * 14.0f) * std::max(0.0f, 1.0f - r);
        // Taking the largest ray, not the sum, keeps the crossing from swelling; the glow is added
        // on top, and the clamp holds the bright centre at 1.
        const float a = std::clamp(std::max({ray(x, y), ray(y, x), 0.6f * shortRay(dx, dy), 0.6f * shortRay(dy, dx)}) + glow, 0.0f, 1.0f);
        return vec4(1.0f, 1.0f, 1.0f, a);
    });
    return canvas::ToTexture(c, "sparkle", plat::WrapMode::Clamp);
}

plat::TexturePtr MakeSoftParticle(int size) {
    Canvas c(canvas::ClampSize(size));
    c.Fill([](float u, float v) {
        const float x = u * 2 - 1, y = v * 2 - 1;
        // Without the max, the corners, where the bracket is negative, would turn positive again
        // when squared. Halfway out the alpha is 0.75 * 0.75 = 0.5625.
        const float k = std::max(0.0f, 1.0f - (x * x + y * y));
        return vec4(1.0f, 1.0f, 1.0f, k * k);
    });
    return canvas::ToTexture(c, "soft_particle", plat::WrapMode::Clamp);
}

}  // namespace art
