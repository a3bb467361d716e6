/*
 * Converts rectangles, texture rectangles and fill settings into quads and triangles appended to a
 * mesh. Straight and radial fills describe their shape in fractions that At applies to the
 * position and the texture alike, so a partial fill cuts the picture instead of squeezing it.
 * Sliced shapes work from explicit grid lines instead, and a sliced fill is a sliced image on a
 * shortened rectangle.
 */
#include "platform/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

UiMeshVertex At(UiRect rect, UiRect uv, Vec2 t, Color c) {
    return {rect.PointAt(t), uv.PointAt(t), c};
}

void Quad(UiMesh& out, UiRect rect, UiRect uv, Vec2 t0, Vec2 t1, Color c) {
    // The corners go lower-left, upper-left, upper-right, lower-right, the same order as in the
    // sliced grid.
    out.AddQuad(At(rect, uv, {t0.x, t0.y}, c), At(rect, uv, {t0.x, t1.y}, c),
                At(rect, uv, {t1.x, t1.y}, c), At(rect, uv, {t1.x, t0.y}, c));
}

}  // namespace

UiRect AspectFitRect(UiRect rect, Vec2 spriteSize, Vec2 pivot) {
    // Rejecting empty sizes here keeps the divisions below from dividing by zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float spriteAspect = spriteSize.x / spriteSize.y;
    float rectAspect = rect.width / rect.height;
    UiRect r = rect;
    // A wider sprite is limited by the width, any other by the height. A square sprite in a 200 by
    // 100 rectangle becomes 100 wide, and a pivot.x of 0.5 moves it 50 to the right.
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) * pivot.x;
    }
    return r;
}

void BuildSimpleImage(UiMesh& out, UiRect rect, UiRect uv, Color color) {
    Quad(out, rect, uv, {0, 0}, {1, 1}, color);
}

void BuildSlicedImage(UiMesh& out, UiRect rect, UiRect uv, Vec4 border, Vec4 uvBorder,
                      Color color) {
    // Borders larger than the rectangle shrink together, keeping their proportion.
    float sx = border.x + border.z > rect.width && border.x + border.z > 0
                   ? rect.width / (border.x + border.z)
                   : 1.0f;
    float sy = border.y + border.w > rect.height && border.y + border.w > 0
                   ? rect.height / (border.y + border.w)
                   : 1.0f;
    // Four lines each way bound the nine cells. Borders of 30 and 30 in a width of 40 are scaled
    // by 2/3 to 20 each, which leaves the middle column no width.
    float xs[4] = {rect.xMin(), rect.xMin() + border.x * sx, rect.xMax() - border.z * sx,
                   rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + border.y * sy, rect.yMax() - border.w * sy,
                   rect.yMax()};
    // The texture lines are not scaled with sx and sy: a shrunken corner still shows its whole
    // piece of the sprite.
    float us[4] = {uv.xMin(), uv.xMin() + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Drops cells without area, such as the middle column between shrunken borders or the
            // edge cells of a side with no border.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            UiMeshVertex ll{{xs[i], ys[j]}, {us[i], vs[j]}, color};
            UiMeshVertex ul{{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}, color};
            UiMeshVertex ur{{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}, color};
            UiMeshVertex lr{{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}, color};
            out.AddQuad(ll, ul, ur, lr);
        }
    }
}

void BuildFilledSlicedImage(UiMesh& out, UiRect rect, UiRect uv, Vec4 border, Vec4 uvBorder, Color color,
                            FillMethod method, int origin, float amount) {
    amount = Clamp01(amount);
    if (amount <= 0) return;
    UiRect part = rect;
    if (method == FillMethod::Vertical) {
        part.height = std::min(rect.height, std::max(rect.height * amount, border.y + border.w));
        if (origin == int(FillOrigin::Top)) part.y = rect.yMax() - part.height;
    } else {
        // At a width of 200 with borders of 20 and 20, an amount of 0.1 asks for 20 but gets 40,
        // so both ends fit. The outer min keeps the part inside a rectangle narrower than its
        // borders.
        part.width = std::min(rect.width, std::max(rect.width * amount, border.x + border.z));
        if (origin == int(FillOrigin::Right)) part.x = rect.xMax() - part.width;
    }
    BuildSlicedImage(out, part, uv, border, uvBorder, color);
}

void BuildFilledImage(UiMesh& out, UiRect rect, UiRect uv, Color color, FillMethod method,
                      int origin, float amount, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0) return;
    if (method == FillMethod::Horizontal) {
        if (origin == int(FillOrigin::Right))
            Quad(out, rect, uv, {1 - amount, 0}, {1, 1}, color);
        else
            Quad(out, rect, uv, {0, 0}, {amount, 1}, color);
        return;
    }
    if (method == FillMethod::Vertical) {
        if (origin == int(FillOrigin::Top))
            Quad(out, rect, uv, {0, 1 - amount}, {1, 1}, color);
        else
            Quad(out, rect, uv, {0, 0}, {1, amount}, color);
        return;
    }
    // A full turn starts and ends at the same point, so one quad replaces the fan of triangles.
    if (amount >= 1) {
        Quad(out, rect, uv, {0, 0}, {1, 1}, color);
        return;
    }
    // Radial: a sector of the square [-1, 1]^2 mapped onto the rectangle, so that an eighth of a
    // fill reaches a corner whatever the rectangle's shape.
    constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Degrees counter-clockwise from the right, indexed by RadialOrigin; an origin out of range
    // goes to the nearest end of the table.
    float start = kStart[std::clamp(origin, 0, 3)];
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    auto boundary = [&](float degrees) {
        float a = (start + sign * degrees) * kDeg2Rad;
        Vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point out to the square's edge: 45 degrees
        // gives about (0.707, 0.707), which becomes the corner (1, 1).
        float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return d * t;
    };
    std::vector<Vec2> poly{boundary(0)};
    // Corners inside the sweep, in sweep order.
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 c : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        float a = std::atan2(c.y, c.x) * kRad2Deg;
        // The corner's angle as distance travelled from the start, in the direction of the fill.
        // From the bottom, clockwise, with amount 0.25, the sweep is 90: the lower-left corner
        // lies at 45 and is kept, the lower-right at 315 and is not.
        float rel = Repeat360(sign * (a - start));
        // Strict at both ends, because boundary() already supplies the first and last points.
        if (rel > 0 && rel < sweep) corners.push_back({rel, c});
    }
    // The loop above visits corners in a fixed order, which need not match the sweep; unsorted,
    // the outline could cross itself.
    std::sort(corners.begin(), corners.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& c : corners) poly.push_back(c.second);
    poly.push_back(boundary(sweep));
    auto vertex = [&](Vec2 square) { return At(rect, uv, (square + 1.0f) * 0.5f, color); };
    UiMeshVertex centre = vertex(Vec2(0.0f));
    // A fan around the centre: the quarter fill above has three outline points and so two
    // triangles.
    for (size_t i = 0; i + 1 < poly.size(); ++i)
        out.AddTriangle(centre, vertex(poly[i]), vertex(poly[i + 1]));
}

}  // namespace plat
