#pragma once
// The interface service: knows the screen size and the enabled canvases, lays canvases out
// (root rectangles, layout groups), walks canvases in draw order for drawing and hit tests, and
// builds the draw list. Where a render service exists the interface is drawn inside its frame
// after every camera (ui_render_overlay.h, installed on its own); otherwise a drawer set here
// (gl/ui_gl_service.h) gets the list in FramePhase::Render at order kUiRenderOrder, after the
// 3D scene. A drawer, once set, replaces the overlay.
//
// Nothing is done again that has not changed. The walk of each canvas's tree is kept until the
// engine's structure epoch moves (activity, enabled flags, parents, order, components); the
// layout pass runs when a rectangle, the screen, a canvas's settings or its camera changed; each
// graphic keeps its mesh in screen pixels while its pose, rectangle, colour, groups and mesh key
// (text, picture, fill: fields the game writes directly) read the same, and the draw list is put
// together again only when one of them changed. revision() grows with every such change, so hit
// tests and draw items can be kept while it stays.
//
// Cameras: screen-space-camera and world canvases name a camera object, whose Camera component
// gives the view (a resolver set here may answer first). A canvas can also hold a fixed view.
// The screen size follows the render service when there is one, else SetScreenSize.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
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

class Button;
class HorizontalLayoutGroup;

// One graphic of a canvas in draw order, with what its ancestors say about it.
struct UiElement {
    Graphic* graphic = nullptr;
    GroupState group;
    Mat4 visual{1.0f};  // press pops of enclosing buttons, applied to world positions
};

// A root canvas with its graphics in draw order.
struct UiLayer {
    Canvas* canvas = nullptr;
    std::vector<UiElement> elements;
};

// What the interface did again since it was made (tests see that a quiet frame does nothing).
struct UiWork {
    int walks = 0;          // trees of canvases walked again
    int layouts = 0;        // layout passes
    int meshes = 0;         // graphics' meshes built
    int lists = 0;          // draw lists put together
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

    // Brings the interface up to date: walks, lays out (root rectangles for the current screen,
    // then layout groups, parents before children) and notes what changed, each only if needed.
    void UpdateLayout();
    // Up to date (UpdateLayout first): the root canvases in draw order, bottom first, with their
    // graphics. Valid until the next UpdateLayout.
    // update false: as the last update left them (the caller knows nothing changed since).
    const std::vector<UiLayer>& Layers(bool update = true);
    // Grows whenever something drawn or hit may have changed.
    std::uint64_t revision() const { return revision_; }
    const UiWork& work() const { return work_; }
    // Forgets every kept walk, layout and mesh: the next update makes all anew.
    void Invalidate();
    // The canvas's graphics in draw order (active objects, enabled graphics), walked afresh.
    std::vector<UiElement> CollectElements(Canvas& canvas) const;

    // Screen pixels of a world point on `canvas` (overlay: world is already pixels).
    Vec2 WorldToScreen(const Canvas& canvas, const std::optional<CameraFrame>& camera,
                       Vec3 world) const;
    // This frame's draw list; the storage is kept between frames (valid until the next call).
    // Its revision is the interface's: the same number, the same list.
    const UiDrawList& BuildDrawList();

    void SetDrawer(Drawer drawer) { drawer_ = std::move(drawer); }
    bool hasDrawer() const { return static_cast<bool>(drawer_); }
    void SetCameraResolver(CameraResolver resolver) { resolver_ = std::move(resolver); }
    std::optional<CameraFrame> ResolveCamera(GameObject& cameraObject) const;

private:
    // A tree node of a canvas that has groups or a button (the rest inherit from above).
    struct Node {
        GameObject* object = nullptr;
        int parent = -1;  // index in the canvas's nodes; -1: the canvas's own parent chain
        std::vector<CanvasGroup*> groups;
        Button* button = nullptr;
        GroupState group;
        Mat4 visual{1.0f};
        bool popped = false;  // visual is not the identity
    };
    // One graphic: what its mesh was made from, and the mesh in screen pixels.
    struct Piece {
        ObjectId id;
        int node = -1;
        bool built = false;    // the mesh below matches the values below
        bool keyed = false;    // the graphic wrote a mesh key
        Mat4 model{1.0f};
        UiRect rect;
        Color color;
        bool raycastTarget = true, blocksRaycasts = true, interactable = true;
        float pixelsPerUnit = 1.0f;
        MeshKey key;
        TexturePtr texture;
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    struct CanvasState {
        Ref<Canvas> canvas;
        std::optional<CameraFrame> camera;
        int sortingOrder = 0;
        CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay;
        CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        Vec2 referenceResolution{0.0f};
        float match = 0, constantScale = 0, planeDistance = 0;
        std::vector<Node> nodes;
        std::vector<Piece> pieces;  // beside layer.elements
        std::vector<HorizontalLayoutGroup*> groups;
        UiLayer layer;
    };

    void Render();
    // Root canvases in draw order, each walked again.
    void Walk();
    void WalkTree(CanvasState& state, GameObject& object, int node,
                  std::unordered_map<std::uint64_t, Piece>& old);
    // How the canvas's own settings or camera differ from what was seen; notes them.
    enum class CanvasChange { None, Settings, Placement };
    static CanvasChange NoteCanvas(CanvasState& state);
    // Groups and press pops down the nodes, then each graphic against what it was built from.
    bool Compare(CanvasState& state);
    void BuildPiece(const CanvasState& state, size_t index);

    Engine& engine_;
    Vec2 screen_{1080.0f, 1920.0f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<CanvasState> states_;  // root canvases in draw order
    std::vector<UiLayer> layers_;
    bool canvasesChanged_ = true;
    std::uint64_t structureSeen_ = ~std::uint64_t{0};
    std::uint64_t layoutSeen_ = ~std::uint64_t{0};
    Vec2 screenSeen_{0.0f};
    std::uint64_t revision_ = 1;
    std::uint64_t listRevision_ = 0;
    UiWork work_;
    MeshKey keyScratch_;
    UiDrawList list_;
    UiMesh mesh_;
    Drawer drawer_;
    CameraResolver resolver_;
    int layoutHook_ = 0, renderHook_ = 0;
    bool overlayInstalled_ = false;
};

// The root canvas above (or on) `object`; nullptr outside any canvas.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace plat
