#pragma once
// A canvas: the root of a tree of interface elements and how it meets the screen.
// - Screen-space overlay: units are screen pixels divided by the scale factor, drawn over
//   everything.
// - Screen-space camera: the same rectangle, placed planeDistance in front of a camera and
//   filling its view (drawn with that camera's projection). Without a camera it acts as overlay.
// - World space: a rectangle posed by its own Transform, seen through a camera.
// The scale factor follows the screen: from a reference resolution (1080 x 1920 portrait) with a
// match between width (0) and height (1) taken in log space, so shapes other than the reference
// neither crop nor stretch the layout.
#include <optional>

#include "platform/core/component.h"
#include "platform/render/camera_math.h"
#include "platform/ui/rect_transform.h"

namespace plat {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The scale factor of a screen of `screen` pixels against `reference` with `match` in [0, 1].
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match);

class Canvas final : public Component {
    PLAT_COMPONENT(Canvas)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;        // higher draws on top (and is hit first)
    float planeDistance = 100;   // screen-space camera: distance from the camera
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize mode
    // The object whose camera this canvas uses (screen-space camera and world space). The
    // interface asks its camera resolver for the camera; see SetCamera for a fixed one.
    Ref<GameObject> cameraObject;

    // Changes the render mode and re-poses the canvas at once, so positions read right after
    // (say, of an element in screen pixels once switched to overlay) are already the new ones.
    void SetRenderMode(CanvasRenderMode mode);
    // The camera's object becomes cameraObject (nullptr clears it); re-poses at once.
    void SetWorldCamera(const Camera* camera);
    // A fixed camera, used when no camera object is set or it gives no camera.
    void SetCamera(const CameraFrame& frame) { fixedCamera_ = frame; }
    void ClearCamera() { fixedCamera_.reset(); }
    // The camera this canvas is seen through now, its pixel rectangle filled in; none for
    // overlay canvases (and camera canvases without a camera).
    std::optional<CameraFrame> ResolveCamera() const;
    // The render mode in effect (a camera canvas without a camera acts as overlay).
    CanvasRenderMode effectiveMode() const;

    float scaleFactor() const { return scaleFactor_; }
    // No canvas above it.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Sizes and poses the root rectangle for a screen of `screen` pixels.
    void UpdateRoot(Vec2 screen);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    std::optional<CameraFrame> fixedCamera_;
    float scaleFactor_ = 1.0f;
};

}  // namespace plat
