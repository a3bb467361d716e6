// Edge smoothing regions; see smoothing_regions.h.
#include "platform/render/smoothing_regions.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Works on the edges, with the far ones exclusive: x 0..10 against 8..20 leaves x 8, width 2.
// Rectangles that merely touch give an empty one.
RectInt Clip(RectInt r, const RectInt& to) {
    const int x0 = std::max(r.x, to.x), y0 = std::max(r.y, to.y);
    const int x1 = std::min(r.x + r.width, to.x + to.width), y1 = std::min(r.y + r.height, to.y + to.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectInt ViewRect(const CameraFrame& camera) {
    const RectF& p = camera.pixelRect;
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
            static_cast<int>(std::lround(p.width)), static_cast<int>(std::lround(p.height))};
}

// Touching counts as meeting, unlike in Clip: x 0..10 and 10..20 on the same rows meet, so
// MergeOverlapping joins neighbours too.
bool Meet(const RectInt& a, const RectInt& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

namespace {

// The pixels the convex hull of these world points covers (see SphereScreenRect).
RectInt CornersScreenRect(const CameraFrame& camera, const Mat4& viewProj, const Vec3 (&corners)[8],
                          int margin) {
    const RectF& p = camera.pixelRect;
    const RectInt view = ViewRect(camera);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    int behind = 0;
    for (const Vec3& corner : corners) {
        const Vec4 clip = viewProj * Vec4(corner, 1.0f);
        // Dividing by a w of zero or less would give a meaningless screen position, so such
        // corners are only counted.
        if (clip.w <= 1e-6f) {
            ++behind;
            continue;
        }
        // Maps -1..1 to the view's pixels: for p.x = 0 and width 540, a clip.x / clip.w of 0 lands
        // at 270.
        const float sx = p.x + (clip.x / clip.w * 0.5f + 0.5f) * p.width;
        const float sy = p.y + (clip.y / clip.w * 0.5f + 0.5f) * p.height;
        x0 = std::min(x0, sx), x1 = std::max(x1, sx);
        y0 = std::min(y0, sy), y1 = std::max(y1, sy);
    }
    if (behind == 8) return {};   // wholly behind the eye
    if (behind > 0) return view;  // reaching behind the eye: anywhere on screen
    // Far off screen the float range would overflow an int: clip first.
    x0 = std::max(x0, p.x - 1.0f - margin), y0 = std::max(y0, p.y - 1.0f - margin);
    x1 = std::min(x1, p.x + p.width + 1.0f + margin), y1 = std::min(y1, p.y + p.height + 1.0f + margin);
    if (x1 < x0 || y1 < y0) return {};
    // Rounded outward before the margin is added: 10.4 to 20.2 with margin 2 becomes 8 to 23. Clip
    // then cuts the result to the view.
    const int ix0 = static_cast<int>(std::floor(x0)) - margin, iy0 = static_cast<int>(std::floor(y0)) - margin;
    const int ix1 = static_cast<int>(std::ceil(x1)) + margin, iy1 = static_cast<int>(std::ceil(y1)) + margin;
    return Clip({ix0, iy0, ix1 - ix0, iy1 - iy0}, view);
}

}  // namespace

RectInt SphereScreenRect(const CameraFrame& camera, const Mat4& viewProj, Vec3 center, float radius,
                         int margin) {
    // The corners of the cube around the sphere hold its outline on screen.
    Vec3 corners[8];
    // The three low bits of i pick the signs: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) corners[i] = center + radius * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    return CornersScreenRect(camera, viewProj, corners, margin);
}

RectInt BoxScreenRect(const CameraFrame& camera, const Mat4& viewProj, const Mat4& model, const Bounds& local,
                      int margin) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 c = local.center + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        // Corners are moved to world space one by one, so a turned or stretched box keeps its true
        // shape.
        corners[i] = Vec3(model * Vec4(c, 1.0f));
    }
    return CornersScreenRect(camera, viewProj, corners, margin);
}

void MergeOverlapping(std::vector<RectInt>& rects) {
    // Meet can accept an empty rectangle, and the union would then stretch to its position.
    std::erase_if(rects, [](const RectInt& r) { return r.width <= 0 || r.height <= 0; });
    // The scan restarts after each merge, because the grown rectangle may now meet one it missed
    // before. Each merge removes a rectangle, so the loop ends, and by then no two meet.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!Meet(rects[i], rects[j])) continue;
                const RectInt& a = rects[i];
                const RectInt& b = rects[j];
                const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                const int x1 = std::max(a.x + a.width, b.x + b.width);
                const int y1 = std::max(a.y + a.height, b.y + b.height);
                // The union is worked out before this write because a and b refer into the vector.
                // Erasing j, which lies after i, leaves slot i in place.
                rects[i] = {x0, y0, x1 - x0, y1 - y0};
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
}

std::vector<RectInt> SmoothingRegions(const RenderView& view, int margin) {
    std::vector<RectInt> rects;
    const Mat4 viewProj = view.camera.ViewProjection();
    for (const DrawItem& item : view.items) {
        if (!item.inView || !item.material) continue;
        if (item.material->shader() != ShaderKind::Gem && !item.outlined) continue;
        const int outline = item.outlined ? static_cast<int>(std::ceil(std::max(item.outline.width, 0.0f))) : 0;
        // The outline is rounded up and capped at 64 pixels: width 2.5 with margin 4 widens by 7.
        const int widen = margin + std::min(outline, 64);
        // A mesh's own box seen through the camera is much tighter than the sphere around it
        // (a flat stone close up covered two to three times the pixels).
        if (item.mesh && !item.mesh->bounds.IsEmpty()) {
            rects.push_back(BoxScreenRect(view.camera, viewProj, item.model, item.mesh->bounds, widen));
            continue;
        }
        // The whole view covers any other region, so nothing else needs collecting.
        if (item.boundsRadius < 0) return {ViewRect(view.camera)};  // bounds unknown: the whole view
        rects.push_back(SphereScreenRect(view.camera, viewProj, item.sortPosition, item.boundsRadius, widen));
    }
    MergeOverlapping(rects);
    return rects;
}

}  // namespace plat
