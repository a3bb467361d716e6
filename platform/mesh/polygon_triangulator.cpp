// Ear clipping with hole bridging (after Eberly, "Triangulation by Ear Clipping").
#include "platform/mesh/polygon_triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

namespace {

// Turns loops of point indices into triangles without adding points. TriangulateLoops uses the
// sign of LoopArea to tell outlines from holes, splices each hole into its outline along a bridge
// walked both ways, and hands the resulting single loops to ClipEars. Inside, outlines run
// counter-clockwise, which the sign tests on Cross rely on; input wound the other way is reversed
// first and its triangles are flipped back last.
float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Strictly inside only: a point on an edge does not count, and the corners must run
// counter-clockwise, or no point passes.
bool PointInTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                     const glm::vec2& c) {
    return Cross(a, b, p) > 0.0f && Cross(b, c, p) > 0.0f && Cross(c, a, p) > 0.0f;
}

// Even-odd test with a ray towards +x. The uneven comparison of y counts a vertex shared by two
// edges once and skips level edges, so the division never meets a zero height.
bool PointInLoop(const std::vector<glm::vec2>& pts, const std::vector<int>& loop,
                 const glm::vec2& p) {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const glm::vec2& a = pts[loop[i]];
        const glm::vec2& b = pts[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// True only for a proper crossing. Touching or sharing an end point gives a zero and does not
// count, which bridges need because they start and end on vertices of the loops tested.
bool SegmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                   const glm::vec2& d) {
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d);
    const float d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Ear-clips one counter-clockwise simple polygon.
void ClipEars(const std::vector<glm::vec2>& pts, std::vector<int> poly, std::vector<int>& out) {
    // Each pass removes one corner and emits one triangle, so n points give n - 2 triangles.
    while (poly.size() > 3) {
        const std::size_t n = poly.size();
        std::size_t ear = n;
        float bestCross = -std::numeric_limits<float>::max();
        std::size_t fallback = 0;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const int ia = poly[(i + n - 1) % n], ib = poly[i], ic = poly[(i + 1) % n];
            const float cr = Cross(pts[ia], pts[ib], pts[ic]);
            // Remembers the most convex corner seen, so a pass without a clean ear still removes
            // something and the loop ends.
            if (cr > bestCross) {
                bestCross = cr;
                fallback = i;
            }
            if (cr <= 0.0f) continue;
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                const int ik = poly[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                // Bridging puts the same point into the loop twice; a twin of a corner must not
                // block the ear.
                if (pts[ik] == pts[ia] || pts[ik] == pts[ib] || pts[ik] == pts[ic]) continue;
                blocked = PointInTriangle(pts[ik], pts[ia], pts[ib], pts[ic]);
            }
            if (!blocked) ear = i;
        }
        if (ear == n) ear = fallback;  // numerically stuck: clip the most convex corner
        // Degenerate ears are kept: a zero-area triangle still closes the outline's edges.
        const int ia = poly[(ear + n - 1) % n], ib = poly[ear], ic = poly[(ear + 1) % n];
        out.push_back(ia);
        out.push_back(ib);
        out.push_back(ic);
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (poly.size() == 3) out.insert(out.end(), poly.begin(), poly.end());
}

}  // namespace

// Sums the cross products of the edges in double and halves the result: the unit square
// counter-clockwise adds up to 2 and gives 1.
float LoopArea(const std::vector<glm::vec2>& points, const std::vector<int>& loop) {
    double a = 0.0;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const glm::vec2& p = points[loop[j]];
        const glm::vec2& q = points[loop[i]];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

void TriangulateLoops(const std::vector<glm::vec2>& points,
                      const std::vector<std::vector<int>>& loops, std::vector<int>& triangles) {
    if (loops.empty()) return;
    std::vector<float> areas(loops.size());
    std::size_t largest = 0;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        areas[i] = loops[i].size() >= 3 ? LoopArea(points, loops[i]) : 0.0f;
        if (std::fabs(areas[i]) > std::fabs(areas[largest])) largest = i;
    }
    // The largest loop by absolute area cannot be a hole, so its winding defines what an outline
    // is.
    const bool flip = areas[largest] < 0.0f;  // work counter-clockwise, flip back at the end
    std::vector<std::vector<int>> outlines;
    std::vector<std::vector<int>> holes;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].size() < 3 || areas[i] == 0.0f) continue;
        std::vector<int> l = loops[i];
        // Holes are reversed as well, so they stay opposite to the outlines; the merged loop needs
        // that to keep its inside on one side.
        if (flip) std::reverse(l.begin(), l.end());
        ((areas[i] < 0.0f) == flip ? outlines : holes).push_back(std::move(l));
    }
    // Bridge each hole (rightmost first) into the outline containing it.
    std::sort(holes.begin(), holes.end(), [&](const std::vector<int>& a, const std::vector<int>& b) {
        // Orders holes by their largest x, so later holes can bridge to vertices of those already
        // merged.
        float ax = -std::numeric_limits<float>::max(), bx = ax;
        for (int i : a) ax = std::max(ax, points[i].x);
        for (int i : b) bx = std::max(bx, points[i].x);
        return ax > bx;
    });
    for (auto& hole : holes) {
        std::size_t hi = 0;
        for (std::size_t i = 1; i < hole.size(); ++i)
            if (points[hole[i]].x > points[hole[hi]].x) hi = i;
        const glm::vec2 hp = points[hole[hi]];
        std::vector<int>* target = nullptr;
        for (auto& o : outlines)
            if (PointInLoop(points, o, hp)) target = &o;
        if (!target) continue;  // a stray hole: leave it out
        // The nearest outline vertex whose bridge crosses no edge.
        std::size_t best = target->size();
        float bestD = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < target->size(); ++i) {
            const glm::vec2 op = points[(*target)[i]];
            const float d = glm::dot(op - hp, op - hp);
            // Skips the costly crossing test for vertices no nearer than the best clear one.
            if (d >= bestD) continue;
            bool clear = true;
            auto checkLoop = [&](const std::vector<int>& l) {
                for (std::size_t k = 0, j = l.size() - 1; k < l.size() && clear; j = k++)
                    if (SegmentsCross(hp, op, points[l[j]], points[l[k]])) clear = false;
            };
            checkLoop(*target);
            // The outline, the hole itself and the other holes are all checked, since a bridge
            // through any of them would make the merged loop cross itself.
            for (const auto& h : holes) checkLoop(h);
            if (clear) {
                bestD = d;
                best = i;
            }
        }
        // Without a clear bridge the hole is left out, and the outline is filled across it.
        if (best == target->size()) continue;
        std::vector<int> merged;
        merged.reserve(target->size() + hole.size() + 2);
        merged.insert(merged.end(), target->begin(), target->begin() + best + 1);
        // Both bridge ends appear twice, hence the 2 extra entries. Outline 0 1 2 3 with best = 1
        // and hole 4 5 6 with hi = 2 becomes 0 1 6 4 5 6 1 2 3.
        for (std::size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(hi + k) % hole.size()]);
        merged.insert(merged.end(), target->begin() + best, target->end());
        *target = std::move(merged);
    }
    // Triangles already in the list belong to the caller, so the flip at the end starts here.
    const std::size_t start = triangles.size();
    for (auto& o : outlines) ClipEars(points, o, triangles);
    if (flip)
        for (std::size_t i = start; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]);
}

}  // namespace plat
