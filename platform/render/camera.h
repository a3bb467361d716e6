#pragma once
// A camera component: draws the scene from its object's pose into its part of the screen, and
// converts between world, screen and viewport points (see camera_math.h for the conventions).
// Cameras draw in order of depth, lower first; the main camera is the one tagged "MainCamera".
#include "platform/core/component.h"
#include "platform/render/camera_math.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"

namespace plat {

// Extra textures a camera may be asked to make beside its picture, as bit flags. The setting is
// kept and read back as given; the renderer makes no such texture from it yet, and effects that
// want one must not count on it being drawn.
enum class DepthTextureMode : unsigned { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera final : public Component {
    PLAT_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    // The enabled, active camera tagged "MainCamera" of the current engine, or null.
    static Camera* main();

    float fieldOfView() const { return lens_.fieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return lens_.nearClip; }
    void SetNearClipPlane(float d) { lens_.nearClip = d; }
    float farClipPlane() const { return lens_.farClip; }
    void SetFarClipPlane(float d) { lens_.farClip = d; }
    bool orthographic() const { return lens_.orthographic; }
    void SetOrthographic(bool on) { lens_.orthographic = on; }
    float orthographicSize() const { return lens_.orthographicSize; }
    void SetOrthographicSize(float s) { lens_.orthographicSize = s; }

    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Layers drawn: bit i for layer i.
    unsigned cullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }
    // Whether this camera's view gets the main light's shadows.
    bool drawShadows() const { return shadows_; }
    void SetDrawShadows(bool on) { shadows_ = on; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }
    // Part of the screen drawn into, 0..1 from the lower-left.
    RectF rect() const { return rect_; }
    void SetRect(RectF r) { rect_ = r; }

    RectF pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The pose, lens and pixel rectangle as the conversions and the renderer see them.
    CameraFrame frame() const;

    Vec3 WorldToScreenPoint(Vec3 world) const { return frame().WorldToScreenPoint(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return frame().ScreenToWorldPoint(screen); }
    Vec3 WorldToViewportPoint(Vec3 world) const { return frame().WorldToViewportPoint(world); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const { return frame().ViewportToWorldPoint(viewport); }
    Vec3 ScreenToViewportPoint(Vec3 screen) const { return frame().ScreenToViewportPoint(screen); }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const { return frame().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(Vec2 screen) const { return frame().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vec2 viewport) const { return frame().ViewportPointToRay(viewport); }
    Mat4 worldToCameraMatrix() const { return frame().ViewMatrix(); }
    Mat4 projectionMatrix() const { return frame().ProjectionMatrix(); }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    CameraLens lens_;
    ClearFlags clearFlags_ = ClearFlags::Color;
    Color background_ = Color::FromBytes(250, 228, 214);
    float depth_ = 0;
    unsigned cullingMask_ = 0xFFFFFFFFu;
    bool shadows_ = true;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    RectF rect_{0, 0, 1, 1};
};

}  // namespace plat
