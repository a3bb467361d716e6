/*
 * Paints soft-edged shapes into a float colour buffer stored row by row, then converts it into a
 * texture. Each shape method gives Fill a bounding box and a signed distance, negative inside the
 * shape. Fill turns that distance into coverage at every pixel centre, and Blend composites the
 * result over what is already there. Call order is therefore stacking order. VerticalShade and
 * KeepInsideCircle rework the pixels painted so far and leave later shapes untouched.
 */
#include "art/pictures/picture_canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

PictureCanvas::PictureCanvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width * height), plat::Color::Clear()) {}

// Source-over blending with straight (not premultiplied) alpha. White at coverage 0.5 over a clear
// pixel gives alpha 0.5 and still pure white, because mix divides by outA; without that division
// soft edges would darken. The early return keeps outA from being zero there.
void PictureCanvas::Blend(int x, int y, plat::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    plat::Color& d = pixels_[size_t(y * width_ + x)];
    const float a = c.a * std::min(coverage, 1.0f);
    const float outA = a + d.a * (1 - a);
    if (outA <= 1e-6f) return;
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

template <class Distance>
void PictureCanvas::Fill(float minX, float minY, float maxX, float maxY, plat::Color color,
                         Distance sd) {
    // The two-pixel margin leaves room for the soft edge, which reaches half a pixel outside the
    // shape; the clamps let shapes hang off the canvas.
    const int x0 = std::max(0, int(std::floor(minX - 2))), x1 = std::min(width_ - 1, int(maxX + 2));
    const int y0 = std::max(0, int(std::floor(minY - 2))), y1 = std::min(height_ - 1, int(maxY + 2));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = sd(plat::Vec2(float(x) + 0.5f, float(y) + 0.5f));
            // Coverage falls from 1 at half a pixel inside the outline, through 0.5 on it, to 0 at
            // half a pixel outside.
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void PictureCanvas::KeepInsideCircle(plat::Vec2 c, float r) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float d = glm::length(plat::Vec2(float(x) + 0.5f, float(y) + 0.5f) - c) - r;
            pixels_[size_t(y * width_ + x)].a *= std::clamp(0.5f - d, 0.0f, 1.0f);
        }
}

void PictureCanvas::Circle(plat::Vec2 c, float r, plat::Color color) {
    Fill(c.x - r, c.y - r, c.x + r, c.y + r, color,
         [&](plat::Vec2 p) { return glm::length(p - c) - r; });
}

void PictureCanvas::Ellipse(plat::Vec2 c, plat::Vec2 radii, plat::Color color) {
    const float k = std::min(radii.x, radii.y);
    Fill(c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y, color, [&](plat::Vec2 p) {
        // Exact on the outline but only approximate elsewhere. With radii (20, 10), one pixel past
        // the short axis gives 1.0, while one pixel past the long axis gives 0.5, so the edge is
        // softer there.
        plat::Vec2 q = (p - c) / radii;
        return (glm::length(q) - 1.0f) * k;
    });
}

void PictureCanvas::Ring(plat::Vec2 c, float r, float t, plat::Color color) {
    // The band straddles r, reaching t/2 to either side.
    Fill(c.x - r - t, c.y - r - t, c.x + r + t, c.y + r + t, color,
         [&](plat::Vec2 p) { return std::fabs(glm::length(p - c) - r) - t * 0.5f; });
}

void PictureCanvas::RoundRect(plat::Vec2 c, plat::Vec2 h, float radius, plat::Color color) {
    Fill(c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y, color, [&](plat::Vec2 p) {
        // q is measured from the centre of the corner circle, so h already includes the radius.
        // For h (10, 6) and radius 2, the offset (10, 0) gives q (2, -4) and a distance of 2 + 0 -
        // 2 = 0, on the edge.
        plat::Vec2 q = glm::abs(p - c) - h + plat::Vec2(radius);
        return glm::length(glm::max(q, plat::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    });
}

namespace {
float SegmentDistance(plat::Vec2 p, plat::Vec2 a, plat::Vec2 b) {
    plat::Vec2 ab = b - a;
    // The clamp keeps the nearest point between the ends; the floor on the divisor makes a
    // zero-length segment behave as the point a.
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}
}  // namespace

void PictureCanvas::Polygon(const std::vector<plat::Vec2>& v, plat::Color color) {
    if (v.size() < 3) return;
    plat::Vec2 lo = v[0], hi = v[0];
    for (auto p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Fill(lo.x, lo.y, hi.x, hi.y, color, [&](plat::Vec2 p) {
        float d = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, v[j], v[i]));
            // Each edge crossed to the right of p flips the parity. The strict comparisons count a
            // corner shared by two edges consistently and skip horizontal edges, so the division
            // never meets a zero height.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    });
}

void PictureCanvas::Line(plat::Vec2 a, plat::Vec2 b, float w, plat::Color color) {
    Fill(std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w,
         std::max(a.y, b.y) + w, color,
         [&](plat::Vec2 p) { return SegmentDistance(p, a, b) - w * 0.5f; });
}

void PictureCanvas::Arc(plat::Vec2 c, float r, float fromDeg, float toDeg, float w,
                        plat::Color color) {
    // About one straight piece per six degrees and at least six pieces: a 90 degree arc gets 15.
    const int steps = std::max(6, int(std::fabs(toDeg - fromDeg) / 6));
    plat::Vec2 prev = c + r * plat::Vec2(std::cos(fromDeg * plat::kDeg2Rad), std::sin(fromDeg * plat::kDeg2Rad));
    for (int i = 1; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * plat::kDeg2Rad;
        plat::Vec2 next = c + r * plat::Vec2(std::cos(a), std::sin(a));
        Line(prev, next, w, color);
        prev = next;
    }
}

void PictureCanvas::VerticalShade(float amount) {
    for (int y = 0; y < height_; ++y) {
        // With amount 0.2 the bottom row is scaled by 0.9 and the top row by 1.1. The max avoids
        // dividing by zero on a one-row canvas.
        const float k = 1.0f + amount * (float(y) / float(std::max(1, height_ - 1)) - 0.5f);
        for (int x = 0; x < width_; ++x) {
            plat::Color& c = pixels_[size_t(y * width_ + x)];
            c = {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
                 std::clamp(c.b * k, 0.0f, 1.0f), c.a};
        }
    }
}

plat::TexturePtr PictureCanvas::ToTexture(const char* name) const {
    auto t = plat::Texture::Create(width_, height_);
    std::vector<plat::Color32> out(pixels_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = pixels_[i].ToColor32();
    t->SetPixels32(out);
    t->SetName(name);
    t->SetWrapMode(plat::WrapMode::Clamp);
    t->Apply();
    return t;
}

}  // namespace art
