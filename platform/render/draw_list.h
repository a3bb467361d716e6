#pragma once
// What a backend draws in one frame, as plain values: camera views with their items, the
// main light, the overlay (canvases) and the frame settings. The render service builds it from
// the scene's components; tests and benchmarks build it by hand.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/mesh/mesh.h"
#include "platform/render/camera_math.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace plat {

// Geometry made on the CPU each frame (lines, sprites, particles, canvas quads).
struct DynamicVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

struct DynamicGeometry {
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Two triangles a-b-c, a-c-d (corners in order lower-left, upper-left, upper-right, lower-right
    // give a front face toward a camera looking along +Z).
    void AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
                 const DynamicVertex& d);
};

struct OutlineStyle {
    Color color{1.0f, 0.85f, 0.35f, 1.0f};
    float width = 4.0f;  // screen pixels
};

// One draw: a sub-mesh (or dynamic geometry) with a material and a model matrix. The render
// service fills the last frame's items again in place and sets every field of a mesh's item
// itself (render_service.cpp): a new field is set there too.
struct DrawItem {
    std::shared_ptr<const Mesh> mesh;              // drawn when set ...
    std::shared_ptr<const DynamicGeometry> dynamic;  // ... else this
    int subMesh = 0;
    MaterialPtr material;
    Mat4 model{1.0f};
    Vec3 sortPosition{0.0f};  // world centre of the bounds: distance sorting uses it
    float boundsRadius = -1;  // world radius of the bounds around sortPosition; < 0: unknown
    int sortingOrder = 0;     // blended items: lower draws first, before distance
    bool castShadows = true;
    bool receiveShadows = true;
    bool inView = true;       // false: outside the camera's view, drawn in the shadow pass only
    bool outlined = false;
    OutlineStyle outline;
    Color tint = Color::White();  // per-renderer colour (sprites), multiplied with the material's
    // Overlay only: pixels outside this screen rectangle are left alone (masks, scroll views).
    // A width of 0 means no clipping.
    RectInt clip{};
};

enum class ClearFlags { Color, Depth, Nothing };

struct RenderView {
    CameraFrame camera;
    ClearFlags clear = ClearFlags::Color;
    Color clearColor = Color::FromBytes(49, 77, 121);
    bool drawShadows = true;  // uses the frame's shadow map (only the first such view makes it)
    std::vector<DrawItem> items;
};

struct LightSetup {
    bool enabled = true;
    Vec3 direction{0.3f, -1.0f, 0.5f};  // where the light travels (the light's forward axis)
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: black shadow
    Color ambientSky = Color(0.55f, 0.52f, 0.56f);
    Color ambientGround = Color(0.36f, 0.30f, 0.28f);
};

struct RenderFrame {
    int width = 1, height = 1;  // pixels of the target
    float time = 0;             // seconds, for sparkle and other motion in shaders
    float shadowDistance = 45;  // quality setting: shadows end this far along the camera's axis
    LightSetup light;
    std::vector<RenderView> views;
    // Canvases, drawn last in the given order; positions are screen pixels (origin lower-left).
    std::vector<DrawItem> overlay;
};

struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int materialChanges = 0;
    int shaderChanges = 0;
    int triangles = 0;
};

// Where the drawing time of a frame went (profiling, see RenderBackend::SetPassTiming): a pass
// ("shadow", "scene", "smooth", "overlay") or, timed per draw, "draw <program> <material>" (in the
// scene) or "ui <program> <material>" (in the overlay).
struct PassTime {
    std::string name;
    double ms = 0;
    int draws = 0;
};

}  // namespace plat
