// Jewellery pieces: bands, chains and settings built from rings, tubes and balls.
#include "art/meshes/jewellery.h"

#include <cmath>

#include "art/meshes/mesh_builder.h"
#include "art/meshes/workshop_kit.h"

namespace art {

namespace {
// Models each kind of jewellery from simple parts and records where its gems go. One builder
// function per kind appends parts to a two-sub-mesh MeshBuilder and calls Setting for each stone,
// which adds a pronged cup and returns the matching AttachPoint. MakeJewellery picks the function,
// and callers look points up by name with Find. In the pieces with a main stone that point ends up
// at index 0, through build order or a swap.
constexpr float kTau = 6.28318530717958647692f;

// Turns the local up axis onto `up` and then moves to `position`. A zero `up` cannot be
// normalized. Only the axis is fixed, so the roll about it is whatever the rotation gives.
Mat4 Frame(const Vec3& position, const Vec3& up) {
    return plat::Compose(position, plat::FromToRotation(plat::kUp, glm::normalize(up)), Vec3(1.0f));
}

// A cup with four prongs holding a gem of `gemSize` whose girdle centre is at `gem`; the cup
// sits below it along -up. Returns the attach point.
AttachPoint Setting(MeshBuilder& b, std::string name, const Vec3& gem, const Vec3& up, float gemSize) {
    const Mat4 f = Frame(gem, up);
    const float r = gemSize * 0.5f;
    b.Append(MakeRoundedCylinder(r * 0.75f, r * 0.5f, r * 0.15f, 16), f * Place({0, -r * 0.55f, 0}), 0);
    for (int i = 0; i < 4; ++i) {
        // The half step puts the prongs at 45, 135, 225 and 315 degrees of the local frame.
        const float a = kTau * (static_cast<float>(i) + 0.5f) / 4.0f;
        const Vec3 foot(std::cos(a) * r * 0.6f, -r * 0.6f, std::sin(a) * r * 0.6f);
        // The tip ends inside the stone's radius and a little above the girdle, so it reaches over
        // the edge. For a 0.06 stone, r is 0.03 and the tip sits 0.0276 out and 0.0036 up.
        const Vec3 tip(std::cos(a) * r * 0.92f, r * 0.12f, std::sin(a) * r * 0.92f);
        // The middle point is pushed outward from 0.76r to 0.91r, so the prong bows around the
        // stone instead of running straight from foot to tip.
        b.Append(MakeTube({foot, (foot + tip) * 0.5f + Vec3(foot.x, 0, foot.z) * 0.25f, tip}, r * 0.09f, 6, false), f, 0);
        // Ball is given a position rather than a matrix, so the tip is moved into the piece's
        // space by hand; the parts above pass f to Append.
        kit::Ball(b, 0, Vec3(f * glm::vec4(tip, 1.0f)), r * 0.11f, 8, 5);
    }
    return {std::move(name), gem, glm::normalize(up), gemSize};
}

JewelleryPiece Ring() {
    JewelleryPiece p{"ring", {}, {}};
    MeshBuilder b("ring", 2);
    b.Append(MakeRing(0.08f, 0.012f, 40, 10), Place({0, 0, 0}, {90, 0, 0}, {1.0f, 1.0f, 1.6f}), 0);
    // The height 0.092 is the sum of the band's 0.08 and 0.012, so this base sits on top of the
    // band, under the cup.
    kit::Ball(b, 0, {0, 0.092f, 0}, 0.02f, 12, 6, {1.2f, 0.6f, 1.2f});
    p.attachPoints.push_back(Setting(b, "main", {0, 0.135f, 0}, plat::kUp, 0.06f));
    p.mesh = b.Build();
    return p;
}

JewelleryPiece Earrings() {
    JewelleryPiece p{"earring", {}, {}};
    MeshBuilder b("earring", 2);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.07f : 0.07f;
        // Hook, a small hoop, and the drop setting facing the viewer.
        std::vector<Vec3> hook;
        // A half turn in eleven points, from (x, 0.13) over a peak at 0.16 to (x - 0.05, 0.13);
        // the point added after it drops the free end to 0.1. Both sides bend toward -X, so the
        // pair is not mirrored.
        for (int i = 0; i <= 10; ++i) {
            const float a = kTau * 0.5f * static_cast<float>(i) / 10.0f;
            hook.emplace_back(x + 0.025f * std::cos(a) - 0.025f, 0.13f + 0.03f * std::sin(a), 0.0f);
        }
        hook.emplace_back(x - 0.05f, 0.1f, 0.0f);
        b.Append(MakeTube(hook, 0.003f, 6, false), Mat4(1.0f), 0);
        b.Append(MakeRing(0.012f, 0.003f, 16, 6), Place({x, 0.115f, 0}, {90, 0, 0}), 0);
        kit::Ball(b, 1, {x, 0.02f, 0.0f}, 0.014f, 12, 8);  // a pearl below the stone
        p.attachPoints.push_back(Setting(b, side == 0 ? "left" : "right", {x, 0.075f, 0}, -plat::kForward, 0.04f));
    }
    p.mesh = b.Build();
    return p;
}

JewelleryPiece Necklace() {
    JewelleryPiece p{"necklace", {}, {}};
    MeshBuilder b("necklace", 2);
    std::vector<Vec3> chain;
    // The chain is built as a closed tube, so the loop stops before the full turn. The open tubes
    // in this file use <= instead, to include their end point.
    for (int i = 0; i < 40; ++i) {
        const float a = kTau * static_cast<float>(i) / 40.0f;
        chain.emplace_back(0.16f * std::sin(a), 0.2f + 0.18f * std::cos(a), 0.05f * (1.0f - std::cos(a)));
    }
    b.Append(MakeTube(chain, 0.004f, 6, true), Mat4(1.0f), 0);
    b.Append(MakeRing(0.012f, 0.004f, 16, 6), Place({0, 0.005f, 0.0f}, {0, 90, 0}), 0);
    b.Append(MakeRoundedCylinder(0.045f, 0.012f, 0.005f, 20), Place({0, -0.045f, 0.006f}, {90, 0, 0}), 1);
    // The pendant is added before the accents, which makes it the first attach point.
    p.attachPoints.push_back(Setting(b, "pendant", {0, -0.045f, -0.01f}, -plat::kForward, 0.06f));
    p.attachPoints.push_back(Setting(b, "accent_left", {-0.11f, 0.07f, 0.02f}, -plat::kForward, 0.02f));
    p.attachPoints.push_back(Setting(b, "accent_right", {0.11f, 0.07f, 0.02f}, -plat::kForward, 0.02f));
    p.mesh = b.Build();
    return p;
}

JewelleryPiece Bracelet() {
    JewelleryPiece p{"bracelet", {}, {}};
    MeshBuilder b("bracelet", 2);
    b.Append(MakeRing(0.09f, 0.01f, 48, 10), Place({0, 0, 0}, {0, 0, 0}, {1.0f, 1.8f, 1.0f}), 0);
    for (int i = 0; i < 5; ++i) {
        // Stones are spaced 0.4 radians apart around -Z, with i = 2 exactly in the middle. At
        // radius 0.112 neighbours are about 0.045 apart, more than the 0.034 that the middle
        // stone's and its neighbour's radii add up to.
        const float a = -kTau * 0.25f + (static_cast<float>(i) - 2.0f) * 0.4f;
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        p.attachPoints.push_back(Setting(b, "stone_" + std::to_string(i), out * 0.112f, out, i == 2 ? 0.04f : 0.028f));
    }
    // The middle stone is the main one.
    std::swap(p.attachPoints[0], p.attachPoints[2]);
    p.mesh = b.Build();
    return p;
}

JewelleryPiece Watch() {
    JewelleryPiece p{"watch", {}, {}};
    MeshBuilder b("watch", 2);
    const Vec3 face(0, 0, 0);
    b.Append(MakeRoundedCylinder(0.06f, 0.022f, 0.008f, 28), Place(face, {90, 0, 0}), 0);
    // Smaller z is nearer the viewer. The dial lies at half the case's 0.022 depth, on its front,
    // and the hands go further out at -0.016 so the dial does not hide them.
    b.Append(MakeRoundedCylinder(0.05f, 0.006f, 0.002f, 28), Place(face + Vec3(0, 0, -0.011f), {90, 0, 0}), 1);
    kit::Box(b, 1, {0, 0.12f, 0.012f}, {0.06f, 0.13f, 0.008f}, 0.004f, 1, {-12, 0, 0});
    kit::Box(b, 1, {0, -0.12f, 0.012f}, {0.06f, 0.13f, 0.008f}, 0.004f, 1, {12, 0, 0});
    b.Append(MakeRoundedCylinder(0.008f, 0.012f, 0.003f, 10), Place({0.066f, 0, 0}, {0, 0, 90}), 0);
    // The offset is half the hand's length, so it runs from the dial's centre up to 0.036.
    kit::Box(b, 0, {0, 0.018f, -0.016f}, {0.004f, 0.036f, 0.003f}, 0.0015f, 1);
    kit::Box(b, 0, {0.012f, 0, -0.016f}, {0.026f, 0.004f, 0.003f}, 0.0015f, 1);
    const char* names[4] = {"bezel_12", "bezel_3", "bezel_6", "bezel_9"};
    for (int i = 0; i < 4; ++i) {
        // Starts at 90 degrees and goes down by a quarter turn, so the points follow the names: i
        // = 0 is at the top, i = 1 at +X, beside the crown.
        const float a = kTau * 0.25f - kTau * 0.25f * static_cast<float>(i);
        const Vec3 at(0.055f * std::cos(a), 0.055f * std::sin(a), -0.014f);
        p.attachPoints.push_back(Setting(b, names[i], at, -plat::kForward, 0.016f));
    }
    p.mesh = b.Build();
    return p;
}

JewelleryPiece Brooch() {
    JewelleryPiece p{"brooch", {}, {}};
    MeshBuilder b("brooch", 2);
    b.Append(MakeRoundedCylinder(0.035f, 0.012f, 0.005f, 20), Place({0, 0, 0.006f}, {90, 0, 0}), 0);
    // The petals are built first but kept aside, so that the centre stone can take index 0.
    std::vector<AttachPoint> petals;
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * static_cast<float>(i) / 6.0f;
        const Vec3 dir(std::cos(a), std::sin(a), 0.0f);
        // Place takes degrees, hence the conversion. Turning by the petal's own angle points its
        // long side, scaled by 1.3, away from the centre.
        b.Append(MakeBall(0.035f, 12, 8), Place(dir * 0.06f + Vec3(0, 0, 0.006f), {0, 0, a * plat::kRad2Deg}, {1.3f, 0.75f, 0.3f}), 1);
        petals.push_back(Setting(b, "petal_" + std::to_string(i), dir * 0.07f + Vec3(0, 0, -0.006f), -plat::kForward, 0.018f));
    }
    p.attachPoints.push_back(Setting(b, "centre", {0, 0, -0.012f}, -plat::kForward, 0.045f));
    p.attachPoints.insert(p.attachPoints.end(), petals.begin(), petals.end());
    p.mesh = b.Build();
    return p;
}

JewelleryPiece Tiara() {
    JewelleryPiece p{"tiara", {}, {}};
    MeshBuilder b("tiara", 2);
    std::vector<Vec3> band;
    for (int i = 0; i <= 24; ++i) {
        // Half an ellipse from (-0.16, 0, 0) through (0, 0, -0.12) to (0.16, 0, 0), which leaves
        // the back open.
        const float a = kTau * 0.5f * static_cast<float>(i) / 24.0f;
        band.emplace_back(-0.16f * std::cos(a), 0.0f, -0.12f * std::sin(a));
    }
    b.Append(MakeTube(band, 0.007f, 8, false), Mat4(1.0f), 0);
    const char* names[5] = {"far_left", "left", "centre", "right", "far_right"};
    for (int i = 0; i < 5; ++i) {
        // The fractions of the half turn are 0.18, 0.34, 0.5, 0.66 and 0.82, symmetric about the
        // middle. They use the same ellipse as the band, so each spike stands on it.
        const float a = kTau * 0.5f * (0.18f + 0.16f * static_cast<float>(i));
        const Vec3 at(-0.16f * std::cos(a), 0.0f, -0.12f * std::sin(a));
        const float h = i == 2 ? 0.11f : (i == 1 || i == 3 ? 0.075f : 0.05f);
        // A spike of two arcs meeting at the stone.
        for (float side : {-1.0f, 1.0f}) {
            std::vector<Vec3> arc;
            for (int k = 0; k <= 6; ++k) {
                const float t = static_cast<float>(k) / 6.0f;
                // The sideways offset runs roughly along the band and shrinks to 0 as the height
                // reaches h, so both sides end at the same point above `at`. The stone is set
                // 0.012 above that point.
                arc.push_back(at + Vec3(side * 0.025f * (1.0f - t) * std::cos(a + kTau / 4), h * t, side * 0.025f * (1.0f - t) * std::sin(a + kTau / 4)) +
                              Vec3(0, 0.0f, 0));
            }
            b.Append(MakeTube(arc, 0.004f, 6, false), Mat4(1.0f), 0);
        }
        const Vec3 outward = glm::normalize(Vec3(at.x, 0.0f, at.z));
        p.attachPoints.push_back(Setting(b, names[i], at + Vec3(0, h + 0.012f, 0) + outward * 0.004f, outward, i == 2 ? 0.04f : 0.025f));
    }
    // After this, index 0 is "centre" and index 2 is "far_left".
    std::swap(p.attachPoints[0], p.attachPoints[2]);
    p.mesh = b.Build();
    return p;
}
}  // namespace

std::string_view JewelleryKindName(JewelleryKind kind) {
    switch (kind) {
        case JewelleryKind::Ring: return "ring";
        case JewelleryKind::Earring: return "earring";
        case JewelleryKind::Necklace: return "necklace";
        case JewelleryKind::Bracelet: return "bracelet";
        case JewelleryKind::Watch: return "watch";
        case JewelleryKind::Brooch: return "brooch";
        case JewelleryKind::Tiara: return "tiara";
    }
    return "unknown";
}

// Gives the first exact match, or null when no point has that name. The pointer leads into
// attachPoints, so it dies with the piece or when the vector reallocates; do not call this on a
// temporary and keep the result.
const AttachPoint* JewelleryPiece::Find(std::string_view pointName) const {
    for (const AttachPoint& a : attachPoints)
        if (a.name == pointName) return &a;
    return nullptr;
}

JewelleryPiece MakeJewellery(JewelleryKind kind) {
    switch (kind) {
        case JewelleryKind::Ring: return Ring();
        case JewelleryKind::Earring: return Earrings();
        case JewelleryKind::Necklace: return Necklace();
        case JewelleryKind::Bracelet: return Bracelet();
        case JewelleryKind::Watch: return Watch();
        case JewelleryKind::Brooch: return Brooch();
        case JewelleryKind::Tiara: return Tiara();
    }
    // A value outside the enum still yields a usable piece, a ring, although JewelleryKindName
    // calls it "unknown".
    return Ring();
}

}  // namespace art
