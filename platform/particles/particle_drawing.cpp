// Particle quads and the default particle material; see particle_drawing.h.
#include "platform/particles/particle_drawing.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/texture.h"

namespace plat {
namespace {

// A white dot whose alpha falls off smoothly to the rim.
TexturePtr MakeSoftDot() {
    constexpr int kSize = 64;
    auto tex = Texture::Create(kSize, kSize, TextureFormat::RGBA32, true);
    tex->SetName("Default-Particle");
    tex->SetWrapMode(WrapMode::Clamp);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampled at pixel centres and mapped to -1..1, so the dot is symmetric: x = 0 gives
            // about -0.984 and x = 63 about 0.984.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = 1 - SmoothStep(0.0f, 1.0f, d);
            // Colour stays white and only alpha fades. Squaring tightens the glow: halfway to the
            // rim a is 0.5, so the alpha is 0.25.
            tex->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace

const MaterialPtr& DefaultParticleMaterial() {
    // Built on the first call and kept for the rest of the program. All callers get the same
    // object, so a change to it shows on every system that uses it.
    static const MaterialPtr material = [] {
        auto m = Material::Create(ShaderKind::Particle, Color::White());
        m->SetName("Default-ParticleSystem");
        m->SetMainTexture(MakeSoftDot());
        return m;
    }();
    return material;
}

void BuildParticleQuads(const ParticleSystem& system, const CameraFrame& camera,
                        DynamicGeometry& out) {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    const Vec3 right = camera.rotation * kRight;
    const Vec3 up = camera.rotation * kUp;
    const bool local = system.main.simulationSpace == ParticleSpace::Local;
    const Mat4& toWorld = system.transform().localToWorld();
    // One factor for both axes keeps the quads square under uneven scale, while local positions
    // below go through the full matrix.
    const float scale = system.HierarchyScale();
    out.vertices.reserve(out.vertices.size() + particles.size() * 4);
    out.indices.reserve(out.indices.size() + particles.size() * 6);
    for (const Particle& p : particles) {
        const Vec3 c = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
        // Half the width, as the corners lie at plus and minus each axis from the centre.
        const float h = p.size * scale * 0.5f;
        const float r = p.rotation * kDeg2Rad;
        const float cr = std::cos(r), sr = std::sin(r);
        // Turned clockwise as seen by the camera for positive angles.
        const Vec3 ax = (right * cr - up * sr) * h;
        // At 90 degrees ax becomes -up and ay becomes right, so the top of the texture points to
        // the camera's right.
        const Vec3 ay = (right * sr + up * cr) * h;
        const Vec4 color = p.color.ToVec4();
        out.AddQuad({c - ax - ay, {0, 0}, color}, {c - ax + ay, {0, 1}, color},
                    {c + ax + ay, {1, 1}, color}, {c + ax - ay, {1, 0}, color});
    }
}

}  // namespace plat
