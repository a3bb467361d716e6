// The camera component; see camera.h.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_service.h"

namespace plat {

// Can be called with no engine running; the result is then null.
Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Service<RenderService>().mainCamera() : nullptr;
}

// Keeps the angle away from 0 and 180 degrees, where the tangent of its half is zero or unbounded
// and the projection breaks down.
void Camera::SetFieldOfView(float degrees) { lens_.fieldOfView = std::clamp(degrees, 1e-3f, 179.0f); }

// Clamps the edges, not the size, so a rectangle hanging off the screen is cut. With x = -0.25 and
// width 0.75 on an 800 pixel screen, the edges become 0 and 0.5, giving 400 pixels.
RectF Camera::pixelRect() const {
    const RenderService& service = engine().Service<RenderService>();
    const float w = static_cast<float>(service.screenWidth());
    const float h = static_cast<float>(service.screenHeight());
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    // A negative width or height ends up as zero here.
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const RectF r = pixelRect();
    // An empty rectangle reports 1 to avoid dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Returns a copy, so later changes to the camera do not reach a frame already taken.
CameraFrame Camera::frame() const {
    CameraFrame f;
    f.position = transform().position();
    f.rotation = transform().rotation();
    f.lens = lens_;
    f.pixelRect = pixelRect();
    return f;
}

void Camera::OnEnable() { engine().Service<RenderService>().Add(this); }
void Camera::OnDisable() { engine().Service<RenderService>().Remove(this); }

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", lens_.fieldOfView)("nearClipPlane", lens_.nearClip)(
        "farClipPlane", lens_.farClip)("orthographic", lens_.orthographic)(
        "orthographicSize", lens_.orthographicSize)("clearFlags", clearFlags_)("depth", depth_)(
        "depthTextureMode", depthTextureMode_);
    // The colour is visited through a temporary and copied back, so a visitor that writes values
    // also updates background_.
    Vec4 bg = background_.ToVec4();
    v("backgroundColor", bg);
    background_ = Color::FromVec4(bg);
}

}  // namespace plat
