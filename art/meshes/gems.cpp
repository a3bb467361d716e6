// Cut gems built from the girdle outline of each kind: rings of facets stacked above and below
// the girdle. Brilliant kinds stagger the rings by half a step (triangular star and kite
// facets); step cuts (emerald, baguette) keep them aligned (trapezoid steps).
#include "art/meshes/gems.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/meshes/mesh_builder.h"
#include "art/meshes/uv_atlas.h"

namespace art {

namespace {
// Builds each gem at unit width from a flat outline, then scales it. Outline gives a centred
// polygon, MakeRing copies it at chosen scales and heights, and Band, ZigZag and the two fans join
// neighbouring rings into flat facets. MakeGem picks the ring stack by cut style and finishes the
// mesh. Rings joined together must have equal counts and matching index order, since corners are
// paired by index alone.
constexpr float kTau = 6.28318530717958647692f;

enum class CutStyle { Brilliant, Step };

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// size and the sign put back: v = -0.25 with p = 0.5 gives -0.5.
float SignedPow(float v, float p) { return std::copysign(std::pow(std::fabs(v), p), v); }

// The girdle outline in the XZ plane: counter-clockwise from +X toward +Z, area centroid at the
// origin, the wider of x and z spanning 1.
std::vector<Vec2> Outline(GemKind kind) {
    std::vector<Vec2> p;
    auto sample = [&](int n, auto&& f) {
        // The angle stops one step short of a full turn; a point at i = n would repeat the first
        // and make a zero-length side.
        for (int i = 0; i < n; ++i) p.push_back(f(kTau * static_cast<float>(i) / n));
    };
    switch (kind) {
        case GemKind::RoundBrilliant:
            sample(16, [](float t) { return Vec2(std::cos(t), std::sin(t)) * 0.5f; });
            break;
        case GemKind::Oval:
            sample(16, [](float t) { return Vec2(0.5f * std::cos(t), 0.36f * std::sin(t)); });
            break;
        case GemKind::Cushion:
            sample(16, [](float t) {
                // An exponent below 1 pushes the circle toward a square: at 45 degrees each
                // coordinate is about 0.41 instead of 0.35.
                return Vec2(SignedPow(std::cos(t), 0.6f), SignedPow(std::sin(t), 0.6f)) * 0.5f;
            });
            break;
        case GemKind::Princess:
            sample(16, [](float t) {
                const float c = std::cos(t), s = std::sin(t);
                // Pushes each direction out to a square of half side 0.5. With 16 samples, i = 2
                // is exactly 45 degrees and lands on the corner (0.5, 0.5), so the count must stay
                // a multiple of 8 to keep the corners.
                return Vec2(c, s) * (0.5f / std::max(std::fabs(c), std::fabs(s)));
            });
            break;
        case GemKind::Marquise:
            sample(16, [](float t) {
                const float s = std::sin(t);
                // The extra square root narrows the ends: at 22.5 degrees z is about 0.07, against
                // 0.115 for a plain ellipse.
                return Vec2(0.5f * std::cos(t), 0.3f * s * std::sqrt(std::fabs(s)));
            });
            break;
        case GemKind::Pear:
            sample(16, [](float t) {
                const float c = std::cos(t), s = std::sin(t);
                // The two halves meet at t = 90 and 270 degrees, where both formulas give 0.36 in
                // size, so the outline has no step.
                const float z = c > 0.0f ? 0.36f * s * std::sqrt(std::fabs(s)) : 0.36f * s;
                return Vec2(0.5f * c, z);
            });
            break;
        case GemKind::Heart:
            sample(20, [](float t) {
                const float s = std::sin(t);
                const float x = 16.0f * s * s * s;
                const float z = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) -
                                2.0f * std::cos(3 * t) - std::cos(4 * t);
                // This curve starts at the notch on -X and runs clockwise, so it relies on the
                // reversal below. The even sample count puts i = 10 at the tip, (0.5, 0).
                return Vec2(-z, x) / 34.0f;  // the point toward +X
            });
            break;
        case GemKind::Trillion:
            sample(12, [](float t) {
                // Gently curved sides: corners at 0, 120 and 240 degrees.
                const float sector = kTau / 3.0f;
                // Angle from the middle of the current side, -60 to 60 degrees. The radius grows
                // from 0.3 at mid-side to about 0.52 at a corner; a power of 1 instead of 0.8
                // would make the sides straight.
                float a = std::fmod(t, sector) - sector * 0.5f;
                return Vec2(std::cos(t), std::sin(t)) * (0.3f / std::pow(std::cos(a), 0.8f));
            });
            break;
        case GemKind::Emerald:
            p = {{0.5f, -0.24f}, {0.5f, 0.24f},  {0.4f, 0.34f},  {-0.4f, 0.34f},
                 {-0.5f, 0.24f}, {-0.5f, -0.24f}, {-0.4f, -0.34f}, {0.4f, -0.34f}};
            break;
        case GemKind::Baguette:
            p = {{0.5f, -0.17f}, {0.5f, 0.17f}, {-0.5f, 0.17f}, {-0.5f, -0.17f}};
            break;
    }
    // Counter-clockwise, centred on the area centroid, the wider side spanning 1.
    double area = 0.0;
    Vec2 c(0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        // Shoelace term: area ends up as twice the signed area, negative for a clockwise outline.
        const float cr = a.x * b.y - b.x * a.y;
        area += cr;
        c += (a + b) * cr;
    }
    if (area < 0.0) std::reverse(p.begin(), p.end());
    // The centroid is the weighted sum over six times the area, hence 3 times the doubled value.
    // The sign cancels, so c is right even when the points were just reversed.
    c /= static_cast<float>(3.0 * area);
    Vec2 lo(1e9f), hi(-1e9f);
    for (Vec2& q : p) {
        q -= c;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    // Both axes share one divisor to keep the proportions; the oval ends up 1 by 0.72.
    for (Vec2& q : p) q /= span;
    return p;
}

CutStyle StyleOf(GemKind kind) {
    return kind == GemKind::Emerald || kind == GemKind::Baguette ? CutStyle::Step
                                                                 : CutStyle::Brilliant;
}

using Ring = std::vector<Vec3>;

// With midpoints set, entry i lies halfway between outline corners i and i + 1, which gives the
// half step ZigZag expects. The outline's second coordinate becomes z.
Ring MakeRing(const std::vector<Vec2>& outline, float scale, float y, bool midpoints) {
    Ring r;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 q = midpoints ? (outline[i] + outline[(i + 1) % n]) * 0.5f : outline[i];
        q *= scale;
        r.emplace_back(q.x, y, q.y);
    }
    return r;
}

// Side faces between two rings at the same angles: `upper` above `lower`.
void Band(MeshBuilder& b, const Ring& upper, const Ring& lower) {
    const std::size_t n = upper.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        b.FlatQuad(upper[i], upper[j], lower[j], lower[i]);
    }
}

// Staggered facets: lower[i] sits half a step after upper[i].
void ZigZag(MeshBuilder& b, const Ring& upper, const Ring& lower) {
    const std::size_t n = upper.size();
    const Vec2 z(0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        b.FlatTriangle(upper[i], upper[j], lower[i], z, z, z);
        b.FlatTriangle(upper[j], lower[j], lower[i], z, z, z);
    }
}

Ring Rotated(const Ring& r, std::size_t by) {
    Ring out(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) out[i] = r[(i + by) % r.size()];
    return out;
}

void TopFan(MeshBuilder& b, const Ring& ring, const Vec3& centre) {
    const Vec2 z(0.0f);
    // The ring order is swapped against BottomFan, because this fan must face up and that one
    // down.
    for (std::size_t i = 0; i < ring.size(); ++i)
        b.FlatTriangle(centre, ring[(i + 1) % ring.size()], ring[i], z, z, z);
}

void BottomFan(MeshBuilder& b, const Ring& ring, const Vec3& centre) {
    const Vec2 z(0.0f);
    for (std::size_t i = 0; i < ring.size(); ++i)
        b.FlatTriangle(ring[i], ring[(i + 1) % ring.size()], centre, z, z, z);
}
}  // namespace

std::string_view GemKindName(GemKind kind) {
    switch (kind) {
        case GemKind::RoundBrilliant: return "round_brilliant";
        case GemKind::Princess: return "princess";
        case GemKind::Emerald: return "emerald";
        case GemKind::Oval: return "oval";
        case GemKind::Pear: return "pear";
        case GemKind::Heart: return "heart";
        case GemKind::Marquise: return "marquise";
        case GemKind::Cushion: return "cushion";
        case GemKind::Trillion: return "trillion";
        case GemKind::Baguette: return "baguette";
    }
    return "unknown";
}

GemKind GemKindFromIndex(int index) {
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 gives 9, the baguette, and 12 gives 2, the emerald.
    const int i = ((index % kGemKindCount) + kGemKindCount) % kGemKindCount;
    return kAllGemKinds[static_cast<std::size_t>(i)];
}

GemProportions GemProportionsOf(GemKind kind) {
    if (StyleOf(kind) == CutStyle::Step) return {0.13f, 0.03f, 0.36f};
    if (kind == GemKind::Trillion) return {0.13f, 0.025f, 0.38f};
    return {0.16f, 0.025f, 0.43f};
}

plat::Mesh MakeGem(GemKind kind, float size) {
    const std::vector<Vec2> outline = Outline(kind);
    const GemProportions pr = GemProportionsOf(kind);
    const float crown = pr.crown, girdle = pr.girdle, pav = pr.pavilion;
    MeshBuilder b(std::string(GemKindName(kind)));
    // The girdle's upper edge lies at y = 0 and its lower edge at -girdle, so crown heights count
    // up from 0 and pavilion depths down from -girdle.
    const Ring top = MakeRing(outline, 1.0f, 0.0f, false);
    const Ring bottom = MakeRing(outline, 1.0f, -girdle, false);
    Band(b, top, bottom);
    if (StyleOf(kind) == CutStyle::Brilliant) {
        const Ring crownRing = MakeRing(outline, 0.8f, crown * 0.55f, true);
        const Ring table = MakeRing(outline, 0.56f, crown, false);
        // crownRing[i] sits between outline corners i and i + 1, so the corner half a step after
        // it is i + 1. Rotating top by one puts that corner at index i.
        ZigZag(b, crownRing, Rotated(top, 1));
        ZigZag(b, table, crownRing);
        TopFan(b, table, Vec3(0, crown, 0));
        // With the default proportions this ring lies at -0.025 - 0.43 * 0.55 = -0.2615, and the
        // point at -0.455.
        const Ring pavRing = MakeRing(outline, 0.5f, -girdle - pav * 0.55f, true);
        ZigZag(b, bottom, pavRing);
        BottomFan(b, pavRing, Vec3(0, -girdle - pav, 0));
    } else {
        // Every ring here keeps the outline's own corners, so Band's quads line up. The heights
        // rise by 0.4, 0.35 and 0.25 of the crown, and each step is flatter than the one below.
        const Ring c1 = MakeRing(outline, 0.87f, crown * 0.4f, false);
        const Ring c2 = MakeRing(outline, 0.74f, crown * 0.75f, false);
        const Ring table = MakeRing(outline, 0.64f, crown, false);
        Band(b, c1, top);
        Band(b, c2, c1);
        Band(b, table, c2);
        TopFan(b, table, Vec3(0, crown, 0));
        const Ring p1 = MakeRing(outline, 0.7f, -girdle - pav * 0.4f, false);
        const Ring p2 = MakeRing(outline, 0.4f, -girdle - pav * 0.75f, false);
        Band(b, bottom, p1);
        Band(b, p1, p2);
        BottomFan(b, p2, Vec3(0, -girdle - pav, 0));
    }
    plat::Mesh mesh = b.Build();
    // Uniform scaling leaves the facet normals valid for a positive size, but the bounds must be
    // worked out again afterwards.
    for (auto& p : mesh.positions) p *= size;
    mesh.RecalculateBounds();
    AssignCubeAtlasUv(mesh);
    return mesh;
}

}  // namespace art
