/*
 * Paints flat pictures in code, back to front on a PictureCanvas, so that later shapes cover
 * earlier ones, and turns the finished canvas into a named texture. Positions count y upwards, and
 * the items, portraits and emoji faces take their measures as fractions of the picture's side.
 * DrawGamePictures fixes the list order first, fills the costly slots in parallel and appends the
 * interface marks afterwards. Each drawing works on its own canvas and only reads the constant
 * portrait table, so the drawings can run side by side.
 */
#include "art/pictures/game_pictures.h"

#include <cmath>
#include <functional>

#include "art/pictures/gem_pictures.h"
#include "art/pictures/picture_canvas.h"
#include "platform/core/parallel.h"

namespace art {
namespace {

using plat::Color;
using plat::Vec2;

constexpr Color kInk{0.22f, 0.16f, 0.26f, 1.0f};

// Angles are in degrees, anticlockwise from the right: Polar(90, r) is straight up and 180 to 360
// runs along the lower half.
Vec2 Polar(float deg, float r) { return {std::cos(deg * plat::kDeg2Rad) * r, std::sin(deg * plat::kDeg2Rad) * r}; }

// Outline of a cut seen from above, unit size, centred.
std::vector<Vec2> GemOutline(const std::string& kind) {
    // The points follow the rim without repeating the first one; the caller joins the last back to
    // it. Some cuts run clockwise and others anticlockwise, so callers must not rely on the
    // direction.
    std::vector<Vec2> p;
    // The power 2 / n bends an ellipse towards a box: 2 gives a true ellipse, 4 gives squarer
    // shoulders. At 45 degrees with n = 4 and radius 0.85, x is 0.85 * sqrt(0.707), about 0.71,
    // where a circle has 0.60. The power is taken of the absolute value and the sign put back,
    // because a negative base with a fractional power gives NaN.
    auto superEllipse = [&](float ax, float ay, float n, int count) {
        for (int i = 0; i < count; ++i) {
            float t = float(i) / float(count) * 2 * plat::kPi;
            float c = std::cos(t), s = std::sin(t);
            p.push_back({ax * std::copysign(std::pow(std::fabs(c), 2 / n), c),
                         ay * std::copysign(std::pow(std::fabs(s), 2 / n), s)});
        }
    };
    if (kind == "round") {
        for (int i = 0; i < 16; ++i) p.push_back(Polar(22.5f * float(i), 1));
    } else if (kind == "oval") {
        superEllipse(0.72f, 1.0f, 2, 16);
    } else if (kind == "princess") {
        p = {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    } else if (kind == "emerald") {
        p = {{-0.45f, -0.95f}, {0.45f, -0.95f}, {0.7f, -0.7f}, {0.7f, 0.7f},
             {0.45f, 0.95f},   {-0.45f, 0.95f}, {-0.7f, 0.7f}, {-0.7f, -0.7f}};
    } else if (kind == "pear") {
        // The lower half circle runs from (-0.72, -0.25) through (0, -0.97) to (0.72, -0.25); the
        // single point added after it makes the tip at the top.
        for (int i = 0; i <= 10; ++i) p.push_back(Polar(180.0f + 18.0f * float(i), 0.72f) + Vec2(0, -0.25f));
        p.push_back({0, 1.0f});
    } else if (kind == "heart") {
        for (int i = 0; i < 24; ++i) {
            float t = float(i) / 24 * 2 * plat::kPi;
            // The cube keeps the sign of the sine, so the two halves mirror each other. At t = 0,
            // y is 5 / 17 + 0.1, about 0.39, the notch between the lobes; at t = pi it is -17 / 17
            // + 0.1 = -0.9, the point.
            float x = 16 * std::pow(std::sin(t), 3.0f);
            float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            p.push_back({x / 17.0f, y / 17.0f + 0.1f});
        }
    } else if (kind == "marquise") {
        // Two arcs of radius 1.1 around centres 0.55 to either side meet at (0, 0.95) and (0,
        // -0.95), so both tips are in the list twice. That costs only an edge of no length.
        for (int i = 0; i <= 8; ++i) p.push_back(Polar(-60.0f + 15.0f * float(i), 1.1f) + Vec2(-0.55f, 0));
        for (int i = 0; i <= 8; ++i) p.push_back(Polar(120.0f + 15.0f * float(i), 1.1f) + Vec2(0.55f, 0));
        // Swapping x and y lays the stone on its side. The tips end near x = 1.07, slightly beyond
        // the unit size, which the margin in DrawGemPicture still holds.
        for (auto& v : p) v = {v.y * 1.12f, v.x * 0.95f};
    } else {  // cushion
        // Unknown kinds also end here and get the cushion outline instead of an empty one.
        superEllipse(0.85f, 0.85f, 4, 20);
    }
    return p;
}

// From bluish grey at 0 to pure white at 1; red changes most, so darker facets also look cooler.
Color Shade(float k) { return {0.70f + 0.30f * k, 0.76f + 0.24f * k, 0.86f + 0.14f * k, 1.0f}; }

}  // namespace

plat::TexturePtr DrawGemPicture(const std::string& kind, int size) {
    PictureCanvas c(size, size);
    const Vec2 centre(size * 0.5f);
    // At 0.44 of the side the marquise tips, at 1.07 units, reach 0.47 and stay inside the half
    // side of 0.5.
    const float r = size * 0.44f;
    std::vector<Vec2> outline = GemOutline(kind);
    std::vector<Vec2> outer, table;
    for (Vec2 v : outline) {
        outer.push_back(centre + v * r);
        // Table corner i lies on the line from the centre to outline corner i. The loops below
        // depend on this pairing to build facets and ribs from one index.
        table.push_back(centre + v * (r * 0.52f));
    }
    c.Polygon(outer, Color(0.30f, 0.32f, 0.42f, 0.35f));  // soft rim shadow
    // Facets between the outline and the table, lit from the upper left.
    for (size_t i = 0; i < outer.size(); ++i) {
        size_t j = (i + 1) % outer.size();
        // The direction from the centre to the middle of the edge stands in for the facet's
        // normal. An edge facing the light gets 1, the opposite one 0.
        Vec2 mid = (outer[i] + outer[j]) * 0.5f - centre;
        float light = 0.5f + 0.5f * glm::dot(glm::normalize(mid), glm::normalize(Vec2(-0.6f, 0.8f)));
        c.Polygon({outer[i], outer[j], table[j], table[i]}, Shade(light * 0.9f));
        // A triangle on the rim, its corners drawn in by 4% and its apex by 25%, shaded against
        // the facet under it: with light at 1 the facet has 0.9 and the triangle 0.4, with light
        // at 0 they have 0 and 1. This contrast gives the sparkle of a cut stone.
        c.Polygon({outer[i] + (centre - outer[i]) * 0.04f, outer[j] + (centre - outer[j]) * 0.04f,
                   (outer[i] + outer[j]) * 0.5f + (centre - (outer[i] + outer[j]) * 0.5f) * 0.25f},
                  Shade(1.0f - light * 0.6f));
    }
    c.Polygon(table, Shade(0.95f));
    // The lines need a loop of their own after all facets, or the next facet would paint over half
    // of each shared rib.
    for (size_t i = 0; i < outer.size(); ++i) {
        c.Line(outer[i], table[i], 1.6f, Color(1, 1, 1, 0.55f));
        c.Line(outer[i], outer[(i + 1) % outer.size()], 2.5f, Color(0.55f, 0.60f, 0.72f, 1));
        c.Line(table[i], table[(i + 1) % table.size()], 1.6f, Color(1, 1, 1, 0.8f));
    }
    // Sparkles.
    const Vec2 s = centre + Vec2(-r * 0.25f, r * 0.3f);
    c.Line(s - Vec2(size * 0.07f, 0), s + Vec2(size * 0.07f, 0), size * 0.018f, Color(1, 1, 1, 0.95f));
    c.Line(s - Vec2(0, size * 0.07f), s + Vec2(0, size * 0.07f), size * 0.018f, Color(1, 1, 1, 0.95f));
    c.Circle(centre + Vec2(r * 0.3f, -r * 0.2f), size * 0.02f, Color(1, 1, 1, 0.9f));
    return c.ToTexture(("gem_" + kind).c_str());
}

namespace {


// A small stone for the items. The white disc behind it is 15% larger and sets it off from the
// metal, so it covers 1.15 * r in all. Starting at 22.5 degrees turns a flat side of the octagon
// upwards.
void Gem(PictureCanvas& c, Vec2 at, float r, Color tint = {0.85f, 0.93f, 1.0f, 1}) {
    c.Circle(at, r * 1.15f, Color(1, 1, 1, 0.9f));
    std::vector<Vec2> d;
    for (int i = 0; i < 8; ++i) d.push_back(at + Polar(22.5f + 45.0f * float(i), r));
    c.Polygon(d, tint);
    c.Circle(at + Vec2(-r * 0.3f, r * 0.3f), r * 0.28f, Color(1, 1, 1, 0.85f));
}

}  // namespace

// Tests run on parts of the name and the first hit wins, so their order matters: a name with both
// "rose" and "silver" would be rose gold. A name with no hit, such as "item_ring_solitaire", is
// gold.
Color ItemMetal(const std::string& name) {
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("rose") || has("belly") || has("charm")) return {0.96f, 0.68f, 0.62f, 1};
    if (has("steel")) return {0.70f, 0.74f, 0.80f, 1};
    if (has("silver") || has("halo") || has("pendant") || has("hoop")) return {0.86f, 0.88f, 0.92f, 1};
    return {0.98f, 0.80f, 0.38f, 1};
}

plat::TexturePtr DrawItemPicture(const std::string& name, int size) {
    PictureCanvas c(size, size);
    const float s = float(size);
    const Vec2 m(s * 0.5f);
    const Color metal = ItemMetal(name);
    const Color dark = metal * 0.72f;
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    // "earings" itself contains "ring", and so does "item_belly_ring"; without the two exclusions
    // both would be drawn as finger rings and never reach their own branches.
    if ((has("ring") || has("signet")) && !has("belly") && !has("earings")) {
        // The dark ring lies 2% of the side lower than the bright one painted over it, so its
        // lower edge shows as shading.
        c.Ring(m + Vec2(0, -s * 0.08f), s * 0.27f, s * 0.07f, dark);
        c.Ring(m + Vec2(0, -s * 0.06f), s * 0.27f, s * 0.05f, metal);
        if (has("halo")) {
            // Ten small stones, 36 degrees apart. They come before the main stone, whose white
            // backing reaches 0.1035 and so covers their inner halves.
            for (int i = 0; i < 10; ++i) c.Circle(m + Vec2(0, s * 0.22f) + Polar(36.0f * float(i), s * 0.1f), s * 0.025f, Color(1, 1, 1, 1));
        }
        if (has("signet")) {
            c.RoundRect(m + Vec2(0, s * 0.2f), Vec2(s * 0.13f, s * 0.09f), s * 0.04f, metal);
            Gem(c, m + Vec2(0, s * 0.2f), s * 0.05f, {0.3f, 0.3f, 0.36f, 1});
        } else {
            Gem(c, m + Vec2(0, s * 0.22f), s * 0.09f);
        }
    } else if (has("earings_drop") || has("earings_hoop")) {
        for (float side : {-1.0f, 1.0f}) {
            // Both kinds hang from this stud. The hoop's centre is 0.17 below it with radius 0.15,
            // so the stone at 0.32 sits on the lowest point; the drop's wire ends at 0.22, where a
            // stone of radius 0.08 centred at 0.30 begins.
            Vec2 top = m + Vec2(side * s * 0.18f, s * 0.25f);
            c.Circle(top, s * 0.035f, metal);
            if (has("hoop")) {
                c.Ring(top + Vec2(0, -s * 0.17f), s * 0.15f, s * 0.035f, metal);
                Gem(c, top + Vec2(0, -s * 0.32f), s * 0.05f);
            } else {
                c.Line(top, top + Vec2(0, -s * 0.22f), s * 0.02f, metal);
                Gem(c, top + Vec2(0, -s * 0.3f), s * 0.08f);
            }
        }
    } else if (has("belly")) {
        c.Arc(m + Vec2(0, s * 0.1f), s * 0.14f, 200, 340, s * 0.04f, metal);
        c.Circle(m + Vec2(-s * 0.13f, s * 0.05f), s * 0.04f, metal);
        Gem(c, m + Vec2(0, s * 0.24f), s * 0.07f);
        // The arc's lowest point is 0.1 - 0.14 = -0.04, where this link starts; its lower end is
        // hidden by the stone painted next.
        c.Line(m + Vec2(0, -s * 0.04f), m + Vec2(0, -s * 0.18f), s * 0.02f, metal);
        Gem(c, m + Vec2(0, -s * 0.25f), s * 0.09f);
    } else if (has("necklace")) {
        c.Arc(m + Vec2(0, s * 0.2f), s * 0.33f, 200, 340, s * 0.03f, metal);
        if (has("pendant")) {
            c.Line(m + Vec2(0, -s * 0.1f), m + Vec2(0, -s * 0.16f), s * 0.02f, metal);
            Gem(c, m + Vec2(0, -s * 0.24f), s * 0.1f);
        } else {
            // Seven stones on the chain's own circle, from 215 to about 325 degrees, which centres
            // the row on the lowest point at 270.
            for (int i = 0; i < 7; ++i) Gem(c, m + Vec2(0, s * 0.2f) + Polar(215.0f + 18.3f * float(i), s * 0.33f), s * 0.035f);
        }
    } else if (has("watch")) {
        // The strap halves come first so that the case covers their inner ends.
        c.RoundRect(m + Vec2(0, s * 0.3f), Vec2(s * 0.1f, s * 0.14f), s * 0.04f, dark);
        c.RoundRect(m + Vec2(0, -s * 0.3f), Vec2(s * 0.1f, s * 0.14f), s * 0.04f, dark);
        c.Circle(m, s * 0.22f, metal);
        c.Circle(m, s * 0.17f, Color(0.98f, 0.97f, 0.94f, 1));
        c.Line(m, m + Vec2(0, s * 0.12f), s * 0.025f, kInk);
        c.Line(m, m + Vec2(s * 0.08f, 0), s * 0.025f, kInk);
        // The marks sit at 0.195, on the rim between the dial's edge at 0.17 and the case's at
        // 0.22. The stone painted afterwards covers the one at the top.
        for (int i = 0; i < 12; ++i) c.Circle(m + Polar(30.0f * float(i), s * 0.195f), s * 0.012f, Color(1, 1, 1, 1));
        Gem(c, m + Vec2(0, s * 0.2f), s * 0.03f);
    } else if (has("bracelet") || has("bangle") || has("charm")) {
        // The canvas call for a ring takes a single radius, so the flattened band is made of 40
        // short lines along an ellipse.
        for (int i = 0; i < 40; ++i) {
            float a0 = float(i) / 40 * 2 * plat::kPi, a1 = float(i + 1) / 40 * 2 * plat::kPi;
            c.Line(m + Vec2(std::cos(a0) * s * 0.33f, std::sin(a0) * s * 0.21f),
                   m + Vec2(std::cos(a1) * s * 0.33f, std::sin(a1) * s * 0.21f), s * 0.06f, dark);
        }
        for (int i = 0; i < 14; ++i) {
            Vec2 at = m + Vec2(std::cos(float(i) / 14 * 2 * plat::kPi) * s * 0.33f, std::sin(float(i) / 14 * 2 * plat::kPi) * s * 0.21f);
            c.Circle(at, s * 0.045f, metal);
            // Every second bead carries a stone, seven of the fourteen; a bangle stays plain.
            if (!has("bangle") && i % 2 == 0) Gem(c, at, s * 0.025f);
        }
        if (has("charm")) {
            for (int i : {0, 1, 2}) c.Circle(m + Vec2((float(i) - 1) * s * 0.15f, -s * 0.3f), s * 0.04f, Color(0.98f, 0.56f, 0.70f, 1));
        }
    } else {
        // Leaving here drops the canvas before any texture is made from it.
        return nullptr;
    }
    return c.ToTexture(name.c_str());
}

namespace {

// What sets one portrait apart from the others. Face, eyes and shoulders have the same shape for
// all; hairStyle picks the hair and extras in DrawAvatar, where a new number needs a case of its
// own or no hair is drawn.
struct AvatarStyle {
    const char* name;
    Color skin, hair, backdrop;
    int hairStyle;  // 0 curls, 1 bob, 2 short with beard, 3 bun, 4 glasses, 5 cap, 6 grey, 7 braids
    // The top the customer with this portrait wears in the shop, so that the portrait shows the
    // person who walked in.
    Color shirt;
};

// DrawGamePictures lists one portrait per row in this order, and DrawAvatar falls back to the
// first row, so that row must stay usable for any name.
const AvatarStyle kAvatars[] = {
    {"avatar_curls", {0.96f, 0.80f, 0.68f, 1}, {0.45f, 0.25f, 0.14f, 1}, {1.00f, 0.84f, 0.86f, 1}, 0, {0.96f, 0.52f, 0.62f, 1}},
    {"avatar_bob", {0.99f, 0.86f, 0.76f, 1}, {0.16f, 0.12f, 0.12f, 1}, {0.80f, 0.90f, 1.00f, 1}, 1, {0.98f, 0.66f, 0.66f, 1}},
    {"avatar_beard", {0.84f, 0.62f, 0.46f, 1}, {0.22f, 0.15f, 0.10f, 1}, {0.82f, 0.96f, 0.86f, 1}, 2, {0.36f, 0.66f, 0.86f, 1}},
    {"avatar_bun", {0.92f, 0.74f, 0.60f, 1}, {0.75f, 0.38f, 0.20f, 1}, {1.00f, 0.93f, 0.76f, 1}, 3, {0.90f, 0.62f, 0.70f, 1}},
    {"avatar_glasses", {0.70f, 0.50f, 0.38f, 1}, {0.74f, 0.74f, 0.76f, 1}, {0.90f, 0.84f, 1.00f, 1}, 4, {0.52f, 0.70f, 0.46f, 1}},  // the older man: grey
    {"avatar_cap", {0.98f, 0.84f, 0.72f, 1}, {0.90f, 0.72f, 0.36f, 1}, {0.78f, 0.94f, 0.96f, 1}, 5, {0.96f, 0.70f, 0.52f, 1}},
    {"avatar_grey", {0.94f, 0.78f, 0.70f, 1}, {0.86f, 0.86f, 0.88f, 1}, {0.96f, 0.88f, 0.98f, 1}, 6, {0.62f, 0.46f, 0.78f, 1}},
    {"avatar_braids", {0.55f, 0.38f, 0.28f, 1}, {0.10f, 0.08f, 0.08f, 1}, {1.00f, 0.88f, 0.74f, 1}, 7, {1.00f, 0.78f, 0.36f, 1}},
};

}  // namespace

plat::TexturePtr DrawAvatar(const std::string& name, int size) {
    // An unknown name gets the first style, yet the texture still carries the name asked for.
    const AvatarStyle* style = &kAvatars[0];
    for (const auto& a : kAvatars)
        if (name == a.name) style = &a;
    PictureCanvas c(size, size);
    const float s = float(size);
    const Vec2 m(s * 0.5f);
    const Vec2 face = m + Vec2(0, -s * 0.02f);
    // The trim at the end uses the same centre and radius; change them together, or the backdrop
    // is cut or the shoulders stick out past it.
    c.Circle(m, s * 0.48f, style->backdrop);
    // Shoulders.
    c.Ellipse(m + Vec2(0, -s * 0.52f), Vec2(s * 0.36f, s * 0.22f), style->backdrop * 0.8f);
    c.Ellipse(m + Vec2(0, -s * 0.5f), Vec2(s * 0.33f, s * 0.2f), style->shirt);
    const Color hair = style->hair;
    // Hair goes down before the skin, so the face hides its middle and only a border remains. The
    // cap must lie over the forehead and therefore waits until after the face.
    switch (style->hairStyle) {
        case 0:
            for (int i = 0; i < 12; ++i) c.Circle(face + Polar(15.0f * float(i) - 10, s * 0.25f), s * 0.09f, hair);
            break;
        case 1:
            c.RoundRect(face + Vec2(0, -s * 0.02f), Vec2(s * 0.27f, s * 0.25f), s * 0.1f, hair);
            break;
        case 3:
            // The bun is centred at 0.3, exactly the top of the head of hair (0.05 + 0.25), which
            // then covers its lower half.
            c.Circle(face + Vec2(0, s * 0.3f), s * 0.11f, hair);
            [[fallthrough]];
        case 6:
        case 2:
        case 4:
            c.Circle(face + Vec2(0, s * 0.05f), s * 0.25f, hair);
            break;
        case 5:
            break;
        case 7:
            for (float side : {-1.0f, 1.0f})
                for (int i = 0; i < 4; ++i) c.Circle(face + Vec2(side * s * 0.24f, s * 0.05f - float(i) * s * 0.08f), s * 0.05f, hair);
            c.Circle(face + Vec2(0, s * 0.05f), s * 0.25f, hair);
            break;
    }
    c.Ellipse(face, Vec2(s * 0.2f, s * 0.23f), style->skin);
    // The fringe spans 0.09 to 0.25 above the face's centre, clear of the eyes, whose tops are at
    // 0.05.
    if (style->hairStyle == 1 || style->hairStyle == 0 || style->hairStyle == 7)
        c.Ellipse(face + Vec2(0, s * 0.17f), Vec2(s * 0.2f, s * 0.08f), hair);  // fringe
    // The beard spans -0.24 to -0.02 and has to precede the mouth, which is drawn on top of it in
    // pink because dark ink would be lost there.
    if (style->hairStyle == 2) c.Ellipse(face + Vec2(0, -s * 0.13f), Vec2(s * 0.17f, s * 0.11f), hair);
    if (style->hairStyle == 5) {
        c.Ellipse(face + Vec2(0, s * 0.16f), Vec2(s * 0.23f, s * 0.12f), Color(0.30f, 0.56f, 0.90f, 1));
        c.RoundRect(face + Vec2(s * 0.12f, s * 0.09f), Vec2(s * 0.16f, s * 0.03f), s * 0.02f, Color(0.24f, 0.46f, 0.80f, 1));
    }
    // Eyes, cheeks and a smile.
    for (float side : {-1.0f, 1.0f}) {
        c.Ellipse(face + Vec2(side * s * 0.08f, s * 0.02f), Vec2(s * 0.022f, s * 0.03f), kInk);
        c.Circle(face + Vec2(side * s * 0.075f, s * 0.03f), s * 0.007f, Color(1, 1, 1, 1));
        c.Circle(face + Vec2(side * s * 0.12f, -s * 0.06f), s * 0.035f, Color(1.0f, 0.55f, 0.55f, 0.45f));
    }
    if (style->hairStyle == 4)
        for (float side : {-1.0f, 1.0f}) c.Ring(face + Vec2(side * s * 0.08f, s * 0.02f), s * 0.055f, s * 0.015f, kInk);
    // With y upwards, 200 to 340 degrees is the bottom of the circle, hence a smile.
    if (style->hairStyle != 2) c.Arc(face + Vec2(0, -s * 0.05f), s * 0.07f, 200, 340, s * 0.018f, kInk);
    else c.Arc(face + Vec2(0, -s * 0.08f), s * 0.05f, 200, 340, s * 0.018f, Color(0.9f, 0.5f, 0.5f, 1));
    // The shoulders end at the round backdrop, not at the picture's square edge.
    c.KeepInsideCircle(m, s * 0.48f);
    return c.ToTexture(name.c_str());
}

// The mouth name picks the eyes first and the mouth second: "heart" and "angry" have eyes of their
// own but share the mouths of "smile" and "frown". Any other name gets plain eyes and a flat line.
plat::TexturePtr DrawEmojiFace(Color face, const std::string& mouth, int size) {
    PictureCanvas c(size, size);
    const float s = float(size);
    const Vec2 m(s * 0.5f);
    // The darker disc reaches down to -0.48 and the face to -0.45, while at the top the face
    // covers it (0.45 over 0.44), leaving a shaded lower rim.
    c.Circle(m + Vec2(0, -s * 0.02f), s * 0.46f, face * 0.82f);
    c.Circle(m, s * 0.45f, face);
    c.Ellipse(m + Vec2(-s * 0.12f, s * 0.2f), Vec2(s * 0.16f, s * 0.09f), Color(1, 1, 1, 0.35f));
    const Color ink = kInk;
    if (mouth == "heart") {
        for (float side : {-1.0f, 1.0f}) {
            Vec2 e = m + Vec2(side * s * 0.16f, s * 0.08f);
            c.Circle(e + Vec2(-s * 0.035f, s * 0.02f), s * 0.05f, Color(0.95f, 0.22f, 0.36f, 1));
            c.Circle(e + Vec2(s * 0.035f, s * 0.02f), s * 0.05f, Color(0.95f, 0.22f, 0.36f, 1));
            // The triangle closes the two discs into a heart; its upper corners at 0.083 nearly
            // meet their outer edges at 0.085.
            c.Polygon({e + Vec2(-s * 0.083f, s * 0.005f), e + Vec2(s * 0.083f, s * 0.005f), e + Vec2(0, -s * 0.08f)}, Color(0.95f, 0.22f, 0.36f, 1));
        }
    } else if (mouth == "angry") {
        for (float side : {-1.0f, 1.0f}) {
            c.Circle(m + Vec2(side * s * 0.15f, s * 0.05f), s * 0.045f, ink);
            // The outer end is higher than the inner one, so the brows slope down towards the
            // nose.
            c.Line(m + Vec2(side * s * 0.25f, s * 0.2f), m + Vec2(side * s * 0.07f, s * 0.12f), s * 0.035f, ink);
        }
    } else {
        for (float side : {-1.0f, 1.0f}) c.Ellipse(m + Vec2(side * s * 0.15f, s * 0.08f), Vec2(s * 0.04f, s * 0.06f), ink);
    }
    if (mouth == "smile" || mouth == "heart") {
        c.Arc(m + Vec2(0, -s * 0.02f), s * 0.22f, 205, 335, s * 0.045f, ink);
    } else if (mouth == "grin") {
        std::vector<Vec2> grin;
        // Thirteen points along the lower half circle; closing the polygon gives the straight
        // upper lip.
        for (int i = 0; i <= 12; ++i) grin.push_back(m + Vec2(0, -s * 0.04f) + Polar(180.0f + 15.0f * float(i), s * 0.24f));
        c.Polygon(grin, ink);
        c.Ellipse(m + Vec2(0, -s * 0.22f), Vec2(s * 0.11f, s * 0.05f), Color(0.96f, 0.42f, 0.46f, 1));
    } else if (mouth == "frown" || mouth == "angry") {
        c.Arc(m + Vec2(0, -s * 0.32f), s * 0.18f, 35, 145, s * 0.045f, ink);
    } else {  // flat
        c.Line(m + Vec2(-s * 0.15f, -s * 0.18f), m + Vec2(s * 0.15f, -s * 0.18f), s * 0.045f, ink);
    }
    return c.ToTexture(("emoji_" + mouth).c_str());
}

std::vector<NamedPicture> DrawGamePictures(const PictureSource& source) {
    // The gems, items and portraits are the costly ones and independent of each other: they are
    // drawn side by side, each into its own slot, and listed in the usual order.
    constexpr int kSide = 256;
    // out[i] and makers[i] belong together, so each picture must be added to both lists at the
    // same time. The marks have no maker and may only follow once the jobs are done.
    std::vector<NamedPicture> out;
    std::vector<std::function<plat::TexturePtr()>> makers;
    for (const char* kind : {"round", "oval", "princess", "emerald", "pear", "heart", "marquise", "cushion"}) {
        out.push_back({std::string("gem_") + kind, nullptr});
        makers.push_back([kind] { return GemPictureOfKind(kind, kSide); });
    }
    for (const char* item : {"item_earings_drop", "item_earings_hoop", "item_belly_ring", "item_necklace_chain",
                             "item_necklace_pendant", "item_watch_steel", "item_watch_rose", "item_ring_solitaire",
                             "item_ring_halo", "item_bracelet_tennis", "hand_ring_gold", "hand_signet_silver",
                             "hand_charm_bracelet", "hand_watch_steel", "hand_ring_rose", "hand_bangle"}) {
        out.push_back({item, nullptr});
        // The name needs a matching branch in DrawItemPicture, or its slot stays null when drawn
        // directly.
        makers.push_back([item] { return DrawItemPicture(item, kSide); });
    }
    for (const auto& a : kAvatars) {
        out.push_back({a.name, nullptr});
        makers.push_back([name = std::string(a.name)] { return DrawAvatar(name, kSide); });
    }
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < makers.size(); ++i)
        jobs.push_back([&out, &makers, &source, i] {
            // Each job writes only its own slot, so no lock is needed. A source gets the drawing
            // by reference to this call's local list and must copy it if it wants to paint after
            // the call returns.
            out[i].second = source ? source(out[i].first, kSide, makers[i]) : makers[i]();
        });
    // The jobs hold references to local variables, and the code below grows the list, which can
    // move its elements; both depend on all jobs being finished when this returns.
    plat::RunInParallel(std::move(jobs));

    PictureCanvas bubble(256, 256);
    // The tail's base lies at y = 40, the lower edge of the body (140 - 100), so the two join
    // without a gap.
    bubble.Polygon({{108, 40}, {148, 40}, {128, 4}}, Color(1, 1, 1, 1));
    bubble.RoundRect({128, 140}, {118, 100}, 48, Color(1, 1, 1, 1));
    out.push_back({"bubble", bubble.ToTexture("bubble")});
    PictureCanvas swatch(64, 64);
    swatch.Circle({32, 32}, 29, Color(1, 1, 1, 1));
    out.push_back({"swatch", swatch.ToTexture("swatch")});
    for (bool open : {true, false}) {
        PictureCanvas arrow(64, 64);
        // The sign mirrors the arrow about x = 32: the tip is at 46, pointing right, for open and
        // at 18, pointing left, for close.
        float d = open ? 1.0f : -1.0f;
        arrow.Polygon({{32 - 12 * d, 14}, {32 + 14 * d, 32}, {32 - 12 * d, 50}}, Color(1, 1, 1, 1));
        out.push_back({open ? "arrow_open" : "arrow_close", arrow.ToTexture(open ? "arrow_open" : "arrow_close")});
    }
    return out;
}

}  // namespace art
