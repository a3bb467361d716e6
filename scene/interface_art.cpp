/*
 * Paints the interface icons in code and hands them out as sprites by name. Icon looks in its
 * cache first; on a miss it makes a sprite over a texture whose painting is put off, and that
 * painting runs Draw. Draw picks a branch by name and layers shapes on a Painter, each shape being
 * a function that gives a pixel's signed distance to an outline. Order within a branch matters,
 * since a later shape covers an earlier one and a cut removes only what is already painted.
 * Coordinates are pixels with y pointing up.
 */
#include "scene/interface_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/render/later_picture.h"
#include "platform/render/picture_cache.h"
#include "platform/render/texture.h"

namespace scene::uiart {
namespace {

using plat::Color;
using plat::Vec2;

// A square RGBA picture painted with signed-distance shapes (negative inside), one pixel of
// soft edge, each shape blended over what is there.
class Painter {
public:
    explicit Painter(int size) : size_(size), pixels_(size_t(size * size), Color(1, 1, 1, 0)) {}

    // Calls sd once for every pixel, so the cost of a shape is the whole picture however small the
    // shape is. Colours are stored unmultiplied by alpha, which is why the blend divides by the
    // resulting alpha.
    void Shape(Color c, const std::function<float(Vec2)>& sd) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // Sampling at pixel centres keeps shapes symmetric: the middle (64, 64) falls on
                // the corner between pixels 63 and 64, not on either of them.
                const float d = sd(Vec2(float(x) + 0.5f, float(y) + 0.5f));
                // Distance to coverage: d = -0.5 or less gives 1, d = 0 on the outline gives 0.5,
                // d = 0.5 or more gives 0.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Color& p = pixels_[size_t(y * size_ + x)];
                const float a = c.a * cover;
                const float out = a + p.a * (1 - a);
                // A fully transparent colour over an empty pixel would make the divisions below 0
                // / 0.
                if (out <= 0) continue;
                // Over an empty pixel p.a is 0 and the result is exactly c, so the clear white
                // background never tints a soft edge. Half coverage of an opaque colour over an
                // opaque pixel gives the plain average.
                p.r = (c.r * a + p.r * p.a * (1 - a)) / out;
                p.g = (c.g * a + p.g * p.a * (1 - a)) / out;
                p.b = (c.b * a + p.b * p.a * (1 - a)) / out;
                p.a = out;
            }
    }
    // Cuts a shape out (alpha to zero).
    void Erase(const std::function<float(Vec2)>& sd) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float d = sd(Vec2(float(x) + 0.5f, float(y) + 0.5f));
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                // Scales alpha and leaves the colour alone: on the outline itself half the alpha
                // stays. A later Shape can paint into the hole again.
                pixels_[size_t(y * size_ + x)].a *= 1 - cover;
            }
    }
    plat::TexturePtr ToTexture(const std::string& name) const {
        auto t = plat::Texture::Create(size_, size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) t->SetPixel(x, y, pixels_[size_t(y * size_ + x)]);
        t->SetName(name);
        // Clamping keeps filtering at one border from picking up pixels of the opposite border;
        // "slot" comes within 2 pixels of the edges.
        t->SetWrapMode(plat::WrapMode::Clamp);
        t->Apply();
        return t;
    }

private:
    int size_;
    std::vector<Color> pixels_;
};

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// w is the full width, centred on radius r: r = 38 and w = 7 paint from 34.5 to 41.5.
float Ring(Vec2 p, Vec2 c, float r, float w) { return std::abs(glm::length(p - c) - r) - w * 0.5f; }
// A line with round ends that reach w / 2 past a and b: (64, 34) to (64, 94) at width 16 spans y
// 26 to 102. The points must differ, or the projection divides by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float w) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w * 0.5f;
}
// half is the outer half size, rounding included. The box is shrunk by r and grown back by it, so
// r must not exceed the smaller half. At the centre of half (46, 34) with r = 10, q is (-36, -24)
// and the result -24 - 10 = -34, the depth to the nearest side.
float Box(Vec2 p, Vec2 c, Vec2 half, float r) {
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Inside the triangle a, b, c (either winding), approximately a distance.
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 ab = b - a, ac = c - a;
    // A negative cross product means clockwise; swapping two corners makes it counter-clockwise,
    // which the outward normals below rely on.
    if (ab.x * ac.y - ab.y * ac.x < 0) std::swap(b, c);
    auto edge = [&](Vec2 u, Vec2 v) {
        Vec2 e = v - u;
        Vec2 n = glm::normalize(Vec2(e.y, -e.x));
        return glm::dot(p - u, n);
    };
    // The largest of the three edge distances is negative only when the point is behind all edges.
    // Past a corner it falls short of the true distance, so an enlarged triangle keeps sharp
    // corners.
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
// Signed distance to a closed polygon (even-odd inside).
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Holds the squared distance until the final root; the start value only has to exceed any real
    // one, at most about 32768 in a 128-pixel picture.
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline without repeating the
    // first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Flips once for each edge crossed by a ray towards +x. The first test also rules out
        // horizontal edges, so the division that follows never has a zero divisor.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}
// Angles are in degrees, counter-clockwise from +x. A range with fromDeg above toDeg wraps through
// 0: 300 to 60 covers 300..360 and 0..60, the bulge on the right of the speaker.
float ArcRing(Vec2 p, Vec2 c, float r, float w, float fromDeg, float toDeg) {
    float ang = std::atan2(p.y - c.y, p.x - c.x) * 57.29578f;
    // atan2 gives -180..180; this brings it to 0..360, so -45 becomes 315 and matches the ranges.
    if (ang < 0) ang += 360;
    bool inside = fromDeg <= toDeg ? (ang >= fromDeg && ang <= toDeg)
                                   : (ang >= fromDeg || ang <= toDeg);
    // Far enough out for zero coverage. The arc therefore ends in a hard, flat cut, unlike the
    // round ends of Segment.
    if (!inside) return 1e3f;
    return Ring(p, c, r, w);
}

// Side of every icon in pixels. The shapes in Draw use fixed coordinates for 128, so changing this
// alone would not rescale them.
constexpr int S = 128;
const Vec2 kC(64, 64);
constexpr Color kWhite(1, 1, 1, 1);
constexpr Color kInk(0.34f, 0.27f, 0.36f, 1);
constexpr Color kGold(0.99f, 0.78f, 0.30f, 1);
constexpr Color kGoldDeep(0.91f, 0.60f, 0.16f, 1);
constexpr Color kMint(0.50f, 0.84f, 0.68f, 1);
constexpr Color kRose(0.96f, 0.52f, 0.64f, 1);

void Slash(Painter& p) {
    // The cut is 22 wide and the bar 11, which leaves a clear gap of 5.5 pixels on both sides of
    // the bar. Slash must come last, after the icon it crosses out.
    p.Erase([](Vec2 q) { return Segment(q, {26, 102}, {102, 26}, 22); });
    p.Shape(kRose, [](Vec2 q) { return Segment(q, {28, 100}, {100, 28}, 11); });
}

void Speaker(Painter& p, Color c) {
    p.Shape(c, [](Vec2 q) { return Box(q, {34, 64}, {12, 16}, 4); });
    p.Shape(c, [](Vec2 q) { return Triangle(q, {30, 64}, {66, 28}, {66, 100}); });
}

// Several names share a branch, such as the on and off pairs; a new icon needs its own branch
// here.
plat::TexturePtr Draw(const std::string& name) {
    Painter p(S);
    if (name == "coin") {
        // The dark disc reaches down to y 4 and the gold one only to y 12, so a rim shows along
        // the bottom.
        p.Shape(kGoldDeep, [](Vec2 q) { return Circle(q, {64, 60}, 56); });
        p.Shape(kGold, [](Vec2 q) { return Circle(q, {64, 66}, 54); });
        p.Shape(Color(1, 0.88f, 0.52f, 1), [](Vec2 q) { return Ring(q, {64, 66}, 38, 7); });
        p.Shape(Color(1, 0.95f, 0.75f, 1), [](Vec2 q) { return Box(q, {64, 66}, {8, 22}, 6); });
    } else if (name == "gear") {
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees. A tooth runs from 30 to 50 plus a round end of 10, so it
            // reaches 60 from the centre; the disc of 38 then joins the teeth before the hole is
            // cut.
            float a = float(i) * 0.785398f;
            Vec2 d(std::cos(a), std::sin(a));
            p.Shape(kWhite, [=](Vec2 q) { return Segment(q, kC + d * 30.0f, kC + d * 50.0f, 20); });
        }
        p.Shape(kWhite, [](Vec2 q) { return Circle(q, kC, 38); });
        p.Erase([](Vec2 q) { return Circle(q, kC, 15); });
    } else if (name == "sound_on" || name == "sound_off") {
        Speaker(p, kWhite);
        p.Shape(kWhite, [](Vec2 q) { return ArcRing(q, {66, 64}, 22, 8, 300, 60); });
        p.Shape(kWhite, [](Vec2 q) { return ArcRing(q, {66, 64}, 40, 8, 305, 55); });
        if (name == "sound_off") Slash(p);
    } else if (name == "music_on" || name == "music_off") {
        p.Shape(kWhite, [](Vec2 q) { return Circle(q, {44, 38}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Circle(q, {90, 48}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {56, 40}, {56, 104}, 9); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {102, 50}, {102, 114}, 9); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {56, 104}, {102, 114}, 14); });
        if (name == "music_off") Slash(p);
    } else if (name == "vibrate_on" || name == "vibrate_off") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, kC, {22, 40}, 8); });
        p.Erase([](Vec2 q) { return Box(q, {64, 68}, {14, 26}, 3); });
        // s mirrors the zigzag to the left and right of the phone.
        for (float s : {-1.0f, 1.0f}) {
            p.Shape(kWhite, [=](Vec2 q) { return Segment(q, {64 + s * 36, 82}, {64 + s * 44, 72}, 6); });
            p.Shape(kWhite, [=](Vec2 q) { return Segment(q, {64 + s * 44, 72}, {64 + s * 36, 56}, 6); });
            p.Shape(kWhite, [=](Vec2 q) { return Segment(q, {64 + s * 36, 56}, {64 + s * 44, 46}, 6); });
        }
        if (name == "vibrate_off") Slash(p);
    } else if (name == "gift") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {64, 50}, {40, 30}, 6); });
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {64, 86}, {46, 10}, 5); });
        p.Erase([](Vec2 q) { return Box(q, {64, 62}, {7, 60}, 0); });
        // The loops follow the ribbon cut because they reach into its slot, x 57..71: the left one
        // extends to x 63, the right one back to x 65.
        p.Shape(kWhite, [](Vec2 q) { return Ring(q, {50, 104}, 10, 6); });
        p.Shape(kWhite, [](Vec2 q) { return Ring(q, {78, 104}, 10, 6); });
    } else if (name == "shop") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {64, 52}, {40, 34}, 10); });
        p.Shape(kWhite, [](Vec2 q) { return ArcRing(q, {64, 86}, 20, 9, 0, 180); });
        p.Erase([](Vec2 q) { return Circle(q, {64, 56}, 9); });
    } else if (name == "star") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Starts at 90 degrees, a point straight up, and turns 36 degrees a step; even steps
            // are tips and odd ones the notches between them.
            float a = 1.5708f + float(i) * 0.628318f;
            float r = i % 2 == 0 ? 56.0f : 25.0f;
            pts.push_back(kC + Vec2(std::cos(a), std::sin(a)) * r + Vec2(0, -3));
        }
        // Taking 3 off the distance grows the star by 3 pixels and rounds its tips.
        p.Shape(kWhite, [pts](Vec2 q) { return Polygon(q, pts) - 3.0f; });
    } else if (name == "star_full" || name == "star_empty") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            float a = 1.5708f + float(i) * 0.628318f;
            float r = i % 2 == 0 ? 58.0f : 27.0f;
            pts.push_back(kC + Vec2(std::cos(a), std::sin(a)) * r + Vec2(0, -3));
        }
        const bool full = name == "star_full";
        p.Shape(full ? kGoldDeep : Color(0.80f, 0.74f, 0.84f, 1), [pts](Vec2 q) { return Polygon(q, pts) - 2.0f; });
        // Adding 5 shrinks this layer while the one beneath is grown by 2, leaving a border 7
        // pixels wide.
        p.Shape(full ? kGold : Color(0.93f, 0.90f, 0.95f, 1), [pts](Vec2 q) { return Polygon(q, pts) + 5.0f; });
        if (full) p.Shape(Color(1, 0.95f, 0.75f, 1), [](Vec2 q) { return Circle(q, {52, 74}, 7); });
    } else if (name == "camera") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {64, 58}, {48, 34}, 10); });
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {64, 94}, {18, 8}, 4); });
        p.Erase([](Vec2 q) { return Circle(q, {64, 58}, 22); });
        p.Shape(kWhite, [](Vec2 q) { return Circle(q, {64, 58}, 13); });
    } else if (name == "share") {
        // The absolute value turns the filled box into an outline, 5 pixels to either side of its
        // edge. The gap in the top is cut before the arrow is drawn through it.
        p.Shape(kWhite, [](Vec2 q) { return std::abs(Box(q, {64, 46}, {34, 26}, 8)) - 5.0f; });
        p.Erase([](Vec2 q) { return Box(q, {64, 72}, {16, 12}, 0); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {64, 50}, {64, 102}, 11); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {64, 104}, {46, 86}, 11); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {64, 104}, {82, 86}, 11); });
    } else if (name == "ad") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, kC, {46, 34}, 10); });
        p.Erase([](Vec2 q) { return Triangle(q, {54, 46}, {54, 82}, {84, 64}); });
    } else if (name.rfind("jar_", 0) == 0) {
        static const Color colors[] = {Color(0.96f, 0.56f, 0.67f, 1), Color(0.50f, 0.75f, 0.96f, 1),
                                       Color(1.0f, 0.80f, 0.38f, 1), Color(0.47f, 0.84f, 0.67f, 1)};
        // The last character chooses the colour and wraps at four: "jar_5" gives 5 % 4 = 1, the
        // blue. The max keeps characters below '0' from giving a negative index.
        const Color c = colors[size_t(std::max(0, name.back() - '0')) % 4];
        p.Shape(c, [](Vec2 q) { return Box(q, {64, 52}, {40, 42}, 18); });
        p.Shape(c, [](Vec2 q) { return Box(q, {64, 100}, {24, 10}, 4); });
        p.Shape(Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1), [](Vec2 q) { return Box(q, {64, 114}, {30, 6}, 3); });
        p.Shape(Color(1, 1, 1, 0.55f), [](Vec2 q) { return Segment(q, {42, 36}, {42, 72}, 7); });
    } else if (name == "restart" || name == "reload") {
        // Wraps from 120 through 0 to 30, three quarters of a circle. The arrowhead sits at the 30
        // degree end, near (95, 82), and points down.
        p.Shape(kWhite, [](Vec2 q) { return ArcRing(q, kC, 36, 14, 120, 30); });
        p.Shape(kWhite, [](Vec2 q) { return Triangle(q, {78, 84}, {116, 84}, {97, 56}); });
    } else if (name == "check") {
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {30, 64}, {54, 40}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {54, 40}, {100, 88}, 16); });
    } else if (name == "mark_empty") {
        p.Shape(Color(1, 1, 1, 0.9f), [](Vec2 q) { return Circle(q, kC, 54); });
        p.Shape(Color(0.86f, 0.80f, 0.86f, 1), [](Vec2 q) { return Ring(q, kC, 42, 8); });
    } else if (name == "mark_done") {
        p.Shape(kMint, [](Vec2 q) { return Circle(q, kC, 54); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {38, 64}, {56, 46}, 13); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {56, 46}, {92, 84}, 13); });
    } else if (name == "step_todo") {
        p.Shape(Color(1, 1, 1, 0.95f), [](Vec2 q) { return Circle(q, kC, 56); });
        p.Shape(Color(0.88f, 0.84f, 0.90f, 1), [](Vec2 q) { return Circle(q, kC, 20); });
    } else if (name == "step_now") {
        p.Shape(kGold, [](Vec2 q) { return Circle(q, kC, 58); });
        p.Shape(kWhite, [](Vec2 q) { return Circle(q, kC, 44); });
        p.Shape(kGold, [](Vec2 q) { return Circle(q, kC, 22); });
    } else if (name == "step_done") {
        p.Shape(kMint, [](Vec2 q) { return Circle(q, kC, 58); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {36, 64}, {56, 44}, 14); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {56, 44}, {94, 84}, 14); });
    } else if (name == "slot") {
        p.Shape(Color(1, 1, 1, 0.94f), [](Vec2 q) { return Box(q, kC, {62, 62}, 18); });
        p.Shape(Color(0.86f, 0.80f, 0.94f, 1), [](Vec2 q) { return std::abs(Box(q, kC, {54, 54}, 13)) - 1.6f; });
        p.Shape(Color(0.80f, 0.72f, 0.94f, 1), [](Vec2 q) { return Segment(q, {64, 50}, {64, 78}, 8); });
        p.Shape(Color(0.80f, 0.72f, 0.94f, 1), [](Vec2 q) { return Segment(q, {50, 64}, {78, 64}, 8); });
    } else if (name == "plus") {
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {64, 34}, {64, 94}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {34, 64}, {94, 64}, 16); });
    } else if (name == "lock") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {64, 48}, {34, 28}, 8); });
        p.Shape(kWhite, [](Vec2 q) { return ArcRing(q, {64, 78}, 22, 10, 0, 180); });
        // The legs stand at 64 - 22 and 64 + 22, under the ends of the arc, and run into the body,
        // whose top is at y 76.
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {42, 78}, {42, 70}, 10); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {86, 78}, {86, 70}, 10); });
    } else if (name == "privacy") {
        p.Shape(kWhite, [](Vec2 q) {
            return std::max(Box(q, {64, 78}, {40, 34}, 6), -1e3f);
        });
        // Pushes each edge out by 4 so the point of the shield overlaps the box above.
        p.Shape(kWhite, [](Vec2 q) { return Triangle(q, {24, 50}, {104, 50}, {64, 12}) - 4; });
        p.Erase([](Vec2 q) { return Segment(q, {48, 64}, {60, 52}, 10); });
        p.Erase([](Vec2 q) { return Segment(q, {60, 52}, {82, 80}, 10); });
    } else if (name == "hand") {
        p.Shape(kWhite, [](Vec2 q) { return Box(q, {60, 44}, {26, 28}, 14); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {52, 60}, {52, 112}, 18); });
        p.Shape(kInk, [](Vec2 q) { return Ring(q, {52, 112}, 12, 4); });
    } else if (name == "close") {
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {36, 36}, {92, 92}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {36, 92}, {92, 36}, 16); });
    } else if (name == "back") {
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {40, 64}, {96, 64}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {40, 64}, {66, 92}, 16); });
        p.Shape(kWhite, [](Vec2 q) { return Segment(q, {40, 64}, {66, 36}, 16); });
    } else {
        // An unknown name yields no texture, so nothing half painted is returned.
        return nullptr;
    }
    return p.ToTexture("ui_" + name);
}

}  // namespace

plat::SpritePtr Icon(const std::string& name) {
    // Lives as long as the program, so callers asking for the same name share one sprite.
    static std::map<std::string, plat::SpritePtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    if (name.empty()) return nullptr;  // no icon
    // Painted as it is first drawn: most icons are not on the first screen.
    plat::TexturePtr texture = plat::PaintedLater(S, S, [name] {
        // The outer function holds its own copy of the name because it may run after Icon has
        // returned. The prefix keeps these keys apart from other pictures in the same cache.
        return plat::CachedPicture("ui_icon:" + name, [&name] { return Draw(name); });
    });
    plat::SpritePtr sprite = texture ? plat::MakeSprite(texture, plat::Vec4(0.0f), "ui_" + name) : nullptr;
    // A null sprite is stored too, so a later call for that name returns null without trying
    // again.
    cache[name] = sprite;
    return sprite;
}

}  // namespace scene::uiart
