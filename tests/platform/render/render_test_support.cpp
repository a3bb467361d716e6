/*
 * Builds a cube mesh with a separate normal for each face, and gives the GL tests one EGL context
 * that is created on first demand and then shared by later calls.
 */
#include "render_test_support.h"

#include "platform/render/gl/egl_context.h"

namespace plat::test {

std::shared_ptr<Mesh> MakeCube(float h) {
    auto m = std::make_shared<Mesh>();
    // Each face: four corners seen from outside in the order lower-left, upper-left,
    // upper-right, lower-right (clockwise), with its own normal.
    const Vec3 faces[6][4] = {
        {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}},  // -Z
        {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}},      // +Z
        {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},      // +X
        {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},  // -X
        {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},      // +Y
        {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},  // -Y
    };
    m->subMeshes.resize(1);
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        // The clockwise corner order makes this point outwards: for -Z, (0, 2h, 0) x (2h, 2h, 0) =
        // (0, 0, -4h*h), which normalises to (0, 0, -1).
        const Vec3 n = glm::normalize(glm::cross(f[1] - f[0], f[2] - f[0]));
        for (const Vec3& p : f) {
            m->positions.push_back(p);
            m->normals.push_back(n);
            m->uv.push_back({0, 0});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->subMeshes[0].push_back(base + i);
    }
    m->RecalculateBounds();
    return m;
}

bool EnsureGlContext(std::string* why) {
    // Declared before the context because Create writes into it. Both are static, so a failed
    // attempt is not repeated and later calls report the same reason.
    static std::string reason;
    static std::unique_ptr<EglContext> context = EglContext::Create(&reason);
    if (!context) {
        *why = reason;
        return false;
    }
    context->MakeCurrent();
    return true;
}

}  // namespace plat::test
