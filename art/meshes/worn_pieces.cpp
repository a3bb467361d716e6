// Worn pieces: a band, and settings of a cup with four prongs where the diamonds go.
#include "art/meshes/worn_pieces.h"

#include <algorithm>
#include <cmath>

#include "art/meshes/mesh_builder.h"
#include "art/meshes/workshop_kit.h"

namespace art {
namespace {

constexpr float kTau = 6.28318530717958647692f;

// A cup with four prongs for a diamond of `size` centred at `at`, its top along `up`.
WornSetting Setting(MeshBuilder& b, const Vec3& at, const Vec3& up, float size) {
    const Mat4 frame = plat::Compose(at, plat::FromToRotation(plat::kUp, glm::normalize(up)), Vec3(1.0f));
    const float r = size * 0.5f;
    b.Append(MakeRoundedCylinder(r * 0.75f, r * 0.5f, r * 0.15f, 16), frame * Place({0, -r * 0.55f, 0}), 0);
    for (int i = 0; i < 4; ++i) {
        const float a = kTau * (float(i) + 0.5f) / 4.0f;
        const Vec3 foot(std::cos(a) * r * 0.6f, -r * 0.6f, std::sin(a) * r * 0.6f);
        const Vec3 tip(std::cos(a) * r * 0.92f, r * 0.12f, std::sin(a) * r * 0.92f);
        b.Append(MakeTube({foot, (foot + tip) * 0.5f + Vec3(foot.x, 0, foot.z) * 0.25f, tip}, r * 0.09f, 6, false), frame, 0);
        kit::Ball(b, 0, Vec3(frame * glm::vec4(tip, 1.0f)), r * 0.11f, 8, 5);
    }
    return {at, glm::normalize(up), size};
}

// Angles for `n` settings spread `step` apart around `middle` (the middle one first).
std::vector<float> Spread(int n, float middle, float step) {
    std::vector<float> out;
    for (int k = 0; k < n; ++k) out.push_back(middle + (float(k) - float(n - 1) * 0.5f) * step);
    std::stable_sort(out.begin(), out.end(), [middle](float a, float b) {
        return std::fabs(a - middle) < std::fabs(b - middle);
    });
    return out;
}

WornPiece Ring(int n) {
    WornPiece p;
    MeshBuilder b("worn ring", 2);
    // A slim band: on a finger (a sixth of this size, a quarter at the end) it must leave room
    // for the rings on the fingers beside it.
    b.Append(MakeRing(0.066f, 0.0095f, 40, 10), Place({0, 0, 0}, {90, 0, 0}, {1.0f, 1.5f, 1.0f}), 0);
    if (n == 1) {
        kit::Ball(b, 0, {0, 0.073f, 0}, 0.016f, 12, 6, {1.2f, 0.6f, 1.2f});
        p.settings.push_back(Setting(b, {0, 0.104f, 0}, plat::kUp, 0.05f));
    } else {
        // Along the top of the band, each facing out from its middle.
        for (float a : Spread(n, kTau * 0.25f, 0.5f)) {
            const Vec3 out(std::cos(a), std::sin(a), 0.0f);
            kit::Ball(b, 0, out * 0.073f, 0.012f, 10, 5, {1.2f, 0.6f, 1.2f});
            p.settings.push_back(Setting(b, out * 0.094f, out, 0.036f));
        }
    }
    p.mesh = b.Build();
    return p;
}

WornPiece Bracelet(int n) {
    WornPiece p;
    MeshBuilder b("worn bracelet", 2);
    b.Append(MakeRing(0.09f, 0.01f, 48, 10), Place({0, 0, 0}, {0, 0, 0}, {1.0f, 1.8f, 1.0f}), 0);
    bool first = true;
    for (float a : Spread(n, -kTau * 0.25f, 0.42f)) {
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        p.settings.push_back(Setting(b, out * 0.112f, out, first ? 0.04f : 0.03f));
        first = false;
    }
    p.mesh = b.Build();
    return p;
}

WornPiece Watch(int n) {
    WornPiece p;
    MeshBuilder b("worn watch", 2);
    // The strap round the wrist, the case and the dial on the -Z side.
    b.Append(MakeRing(0.086f, 0.008f, 48, 8), Place({0, 0, 0}, {0, 0, 0}, {1.0f, 2.6f, 1.0f}), 1);
    const Vec3 face(0, 0, -0.098f);
    b.Append(MakeRoundedCylinder(0.05f, 0.022f, 0.008f, 28), Place(face, {90, 0, 0}), 0);
    b.Append(MakeRoundedCylinder(0.041f, 0.006f, 0.002f, 28), Place(face + Vec3(0, 0, -0.011f), {90, 0, 0}), 1);
    kit::Box(b, 0, face + Vec3(0, 0.016f, -0.015f), {0.004f, 0.032f, 0.003f}, 0.0015f, 1);
    kit::Box(b, 0, face + Vec3(0.011f, 0, -0.015f), {0.022f, 0.004f, 0.003f}, 0.0015f, 1);
    b.Append(MakeRoundedCylinder(0.007f, 0.012f, 0.003f, 10), Place(face + Vec3(0.056f, 0, 0), {0, 0, 90}), 0);
    for (int k = 0; k < n; ++k) {
        const float a = kTau * 0.25f - kTau * float(k) / float(n);
        const Vec3 at = face + Vec3(0.046f * std::cos(a), 0.046f * std::sin(a), -0.013f);
        p.settings.push_back(Setting(b, at, -plat::kForward, 0.017f));
    }
    p.mesh = b.Build();
    return p;
}

}  // namespace

WornPiece MakeWornPiece(WornKind kind, int settings) {
    const int n = std::max(1, settings);
    switch (kind) {
        case WornKind::Ring: return Ring(n);
        case WornKind::Bracelet: return Bracelet(n);
        case WornKind::Watch: return Watch(n);
    }
    return Ring(n);
}

}  // namespace art
