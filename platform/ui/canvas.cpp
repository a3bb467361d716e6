/*
 * Works out how a root canvas meets the screen: its scale factor, the size of its rectangle and
 * the pose of its transform. Enabling the canvas or changing its mode or camera through the
 * setters runs UpdateRoot at once; canvases nested in another skip that. UpdateRoot relies on
 * effectiveMode, which falls back to overlay when ResolveCamera finds nothing, so the camera
 * branch can count on having a camera.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace plat {

// Blends the two ratios as logarithms, so doubling one side and halving the other cancel out. A
// 2160 x 1920 screen against 1080 x 1920 with match 0.5 has logs 1 and 0, giving 2^0.5 = 1.41.
// Sizes of zero or less have no usable logarithm and yield 1.
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(LerpUnclamped(logW, logH, Clamp01(match)));
}

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    renderMode = mode;
    if (isRootCanvas()) UpdateRoot(engine().Service<UiSystem>().screenSize());
}

void Canvas::SetWorldCamera(const Camera* camera) {
    cameraObject = camera ? Ref<GameObject>(&camera->gameObject()) : Ref<GameObject>();
    if (isRootCanvas()) UpdateRoot(engine().Service<UiSystem>().screenSize());
}

void Canvas::OnEnable() {
    UiSystem& ui = engine().Service<UiSystem>();
    ui.Register(*this);
    engine().Service<EventSystem>();  // pointers reach every canvas without further set-up
    if (isRootCanvas()) UpdateRoot(ui.screenSize());
}

void Canvas::OnDisable() {
    if (auto* ui = engine().FindService<UiSystem>()) ui->Unregister(*this);
}

// Any canvas further up counts, not just one on the direct parent; whether it is enabled is not
// checked here.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const { return EnsureRectTransform(gameObject()); }

std::optional<CameraFrame> Canvas::ResolveCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return std::nullopt;
    std::optional<CameraFrame> frame;
    if (GameObject* cam = cameraObject.get()) {
        if (auto* ui = engine().FindService<UiSystem>()) frame = ui->ResolveCamera(*cam);
    }
    if (!frame) frame = fixedCamera_;
    // A rectangle no larger than 1 x 1 is taken as not filled in and replaced by the whole screen,
    // since rays and the unit size below need real pixels.
    if (frame && frame->pixelRect.width <= 1 && frame->pixelRect.height <= 1) {
        Vec2 s = engine().Service<UiSystem>().screenSize();
        frame->pixelRect = {0, 0, s.x, s.y};
    }
    return frame;
}

CanvasRenderMode Canvas::effectiveMode() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return renderMode;
    return ResolveCamera() ? renderMode : CanvasRenderMode::ScreenSpaceOverlay;
}

void Canvas::UpdateRoot(Vec2 screen) {
    CanvasRenderMode mode = effectiveMode();
    // A world-space canvas keeps the size and pose it was given; only pending layout is applied.
    if (mode == CanvasRenderMode::WorldSpace) {
        scaleFactor_ = 1.0f;
        rectTransform().ApplyDirty();
        return;
    }
    scaleFactor_ = scaleMode == CanvasScaleMode::ScaleWithScreenSize
                       ? CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight)
                       : (constantScaleFactor > 0 ? constantScaleFactor : 1.0f);
    RectTransform& rt = rectTransform();
    Transform& t = transform();
    Vec2 size = screen / scaleFactor_;
    if (rt.sizeDelta() != size || rt.pivot() != Vec2(0.5f) || rt.anchorMin() != Vec2(0.5f) ||
        rt.anchorMax() != Vec2(0.5f)) {
        rt.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        rt.SetPivot(Vec2(0.5f));
        rt.SetSizeDelta(size);
    }
    // Only real changes touch the transform: a write marks the whole tree for recomputing.
    auto pose = [&t](Vec3 position, Quat rotation, Vec3 scale) {
        if (t.position() != position || t.rotation() != rotation)
            t.SetPositionAndRotation(position, rotation);
        if (t.localScale() != scale) t.SetLocalScale(scale);
    };
    if (mode == CanvasRenderMode::ScreenSpaceOverlay) {
        // With the pivot in the middle, this puts one world unit on one screen pixel, with the
        // origin at a corner of the screen. The event system's overlay rays depend on it.
        pose(Vec3(screen * 0.5f, 0.0f), IdentityQuat(), Vec3(scaleFactor_));
    } else {
        CameraFrame cam = *ResolveCamera();
        float d = planeDistance;
        // Height of the camera's view at distance d. A 60 degree lens at 100 sees about 115.5
        // units; over 1920 pixels that is 0.06 per pixel, which scaleFactor_ then turns into the
        // size of one canvas unit.
        float worldHeight = cam.lens.orthographic
                                ? 2.0f * cam.lens.orthographicSize
                                : 2.0f * d * std::tan(cam.lens.fieldOfView * 0.5f * kDeg2Rad);
        float viewHeight = cam.pixelRect.height > 0 ? cam.pixelRect.height : screen.y;
        float unit = worldHeight / viewHeight * scaleFactor_;
        pose(cam.position + cam.forward() * d, cam.rotation, Vec3(unit));
    }
    rt.ApplyDirty();  // what changed since the last pass; the setters above re-lay at once
}

void Canvas::Fields(FieldVisitor& f) {
    f("renderMode", renderMode)("sortingOrder", sortingOrder)("planeDistance", planeDistance);
    f("scaleMode", scaleMode)("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight)("constantScaleFactor", constantScaleFactor);
    f("cameraObject", cameraObject);
}

}  // namespace plat
