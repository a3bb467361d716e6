#pragma once
// The interface service: knows the screen size and the enabled canvases, lays every canvas out
// once a frame (root rectangles, layout groups), walks canvases in draw order for drawing and
// hit tests, and builds the frame's draw list. Where a render service exists the interface is
// drawn inside its frame after every camera (ui_render_overlay.h, installed on its own);
// otherwise a drawer set here (gl/ui_gl_service.h) gets the list in FramePhase::Render at order
// kUiRenderOrder, after the 3D scene. A drawer, once set, replaces the overlay.
//
// Cameras: screen-space-camera and world canvases name a camera object, whose Camera component
// gives the view (a resolver set here may answer first). A canvas can also hold a fixed view.
// The screen size follows the render service when there is one, else SetScreenSize.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera_math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_list.h"

namespace plat {

inline constexpr int kUiRenderOrder = 1000;
inline constexpr int kUiLayoutOrder = 50;  // FramePhase::Input, after the input service

// One graphic of a canvas in draw order, with what its ancestors say about it.
struct UiElement {
    Graphic* graphic = nullptr;
    GroupState group;
    Mat4 visual{1.0f};  // press pops of enclosing buttons, applied to world positions
};

class UiSystem final : public EngineService {
public:
    using Drawer = std::function<void(const UiDrawList&)>;
    using CameraResolver = std::function<std::optional<CameraFrame>(GameObject&)>;

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The screen in pixels: the render service's when it exists, else 1080 x 1920 until set.
    Vec2 screenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases, bottom first: camera and world canvases, then overlays; each by
    // sorting order, ties in the order they were enabled.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // Root rectangles for the current screen, then layout groups, parents before children.
    void UpdateLayout();
    // The canvas's graphics in draw order (active objects, enabled graphics).
    std::vector<UiElement> CollectElements(Canvas& canvas) const;

    // Screen pixels of a world point on `canvas` (overlay: world is already pixels).
    Vec2 WorldToScreen(const Canvas& canvas, const std::optional<CameraFrame>& camera,
                       Vec3 world) const;
    // This frame's draw list; the storage is kept between frames (valid until the next call).
    const UiDrawList& BuildDrawList();

    void SetDrawer(Drawer drawer) { drawer_ = std::move(drawer); }
    bool hasDrawer() const { return static_cast<bool>(drawer_); }
    void SetCameraResolver(CameraResolver resolver) { resolver_ = std::move(resolver); }
    std::optional<CameraFrame> ResolveCamera(GameObject& cameraObject) const;

private:
    void Render();

    Engine& engine_;
    Vec2 screen_{1080.0f, 1920.0f};
    std::vector<Ref<Canvas>> canvases_;
    UiDrawList list_;
    UiMesh mesh_;
    std::vector<UiVertex> verts_;
    Drawer drawer_;
    CameraResolver resolver_;
    int layoutHook_ = 0, renderHook_ = 0;
    bool overlayInstalled_ = false;
};

// The root canvas above (or on) `object`; nullptr outside any canvas.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace plat
