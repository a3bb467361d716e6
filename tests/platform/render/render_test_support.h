#pragma once
// Shared pieces of the render tests: small meshes and an EGL context that makes the GL tests
// skip cleanly (with the reason) where no EGL device exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/mesh/mesh.h"
#include "platform/render/draw_list.h"

namespace plat::test {

// A square in the XY plane, facing -Z (toward a camera behind it looking along +Z).
inline std::shared_ptr<Mesh> MakeQuad(float half = 1.0f) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->subMeshes = {{0, 1, 2, 0, 2, 3}};
    m->RecalculateBounds();
    return m;
}

// A square in the XZ plane facing +Y (a floor).
inline std::shared_ptr<Mesh> MakeFloor(float half) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    m->normals.assign(4, {0, 1, 0});
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->subMeshes = {{0, 1, 2, 0, 2, 3}};
    m->RecalculateBounds();
    return m;
}

// An axis-aligned cube of side 2*half with flat faces, wound clockwise seen from outside.
std::shared_ptr<Mesh> MakeCube(float half);

inline DrawItem Item(std::shared_ptr<Mesh> mesh, MaterialPtr material, Mat4 model = Mat4(1.0f)) {
    DrawItem item;
    item.mesh = std::move(mesh);
    item.material = std::move(material);
    item.model = model;
    item.sortPosition = Vec3(model[3]);
    return item;
}

inline Mat4 Translate(Vec3 t) {
    Mat4 m(1.0f);
    m[3] = Vec4(t, 1.0f);
    return m;
}

// Skips the current test when no GL ES 3 context can be made; otherwise the context stays
// current for the rest of the test binary.
bool EnsureGlContext(std::string* why);

#define PLAT_REQUIRE_GL()                                                   \
    do {                                                                    \
        std::string plat_gl_why;                                            \
        if (!::plat::test::EnsureGlContext(&plat_gl_why))                   \
            GTEST_SKIP() << "no EGL device for OpenGL ES 3: " << plat_gl_why; \
    } while (0)

}  // namespace plat::test
