#pragma once
// The render service of an engine: at the Render phase it gathers the enabled cameras (by
// depth), the main light and every enabled renderer, builds the frame's draw list and hands it
// to the backend (null until a display installs the GL one). Screen reads during EndOfFrame see
// that frame. It also holds the screen size and the quality and ambient settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace plat {

class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class LineRenderer;

class RenderService final : public EngineService {
public:
    explicit RenderService(Engine& engine);
    ~RenderService() override;

    // The backend draws every frame from now on. nullptr puts the null renderer back.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // Window backends copy the frame to the window after drawing it.
    void SetPresentToScreen(bool on) { present_ = on; }

    // Size of the screen in pixels (what cameras draw into and Screen reports).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Quality setting: shadows are drawn out to this distance along the main camera's axis.
    float shadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float distance) { shadowDistance_ = distance < 0 ? 0 : distance; }
    // Ambient light from above and below.
    Color ambientSky() const { return ambientSky_; }
    Color ambientGround() const { return ambientGround_; }
    void SetAmbient(Color sky, Color ground) {
        ambientSky_ = sky;
        ambientGround_ = ground;
    }

    // Extra geometry for each camera (particles, world-space canvases): called per view with
    // the camera it is drawn for; append to view.items. Returns an id for removal.
    using ViewPass = std::function<void(const Camera&, RenderView&)>;
    int AddViewPass(ViewPass pass);
    // Screen-space canvases, drawn after every camera in order of `order`; positions in pixels.
    using OverlayPass = std::function<void(std::vector<DrawItem>&)>;
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemovePass(int id);

    // The camera tagged "MainCamera" that is enabled and active (the first one found), or null.
    Camera* mainCamera();
    const std::vector<Camera*>& cameras();

    // Draws a frame now (the Render phase calls this).
    void Render();
    const RenderFrame& lastFrame() const { return frame_; }
    RenderStats lastStats() const { return backend_->lastStats(); }

    // Registration by the components themselves (OnEnable / OnDisable).
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(SpriteRenderer* r);
    void Remove(SpriteRenderer* r);
    void Add(LineRenderer* r);
    void Remove(LineRenderer* r);

    void OnComponentDestroyed(Component& c) override;

private:
    void BuildView(const Camera& camera, RenderView& view, std::uint64_t viewKey);
    // A number for what the camera in view `slot` sees: the same as the last frame's while it is
    // the same camera with the same view and projection, a new one otherwise (never 0).
    std::uint64_t ViewKey(std::size_t slot, const Camera& camera, const Mat4& viewProjection);

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    bool present_ = false;
    int width_ = 540, height_ = 960;
    float shadowDistance_ = 45.0f;
    // A warm, soft room: bright ambient from above, a little less from the floor.
    Color ambientSky_ = Color(0.7f, 0.66f, 0.66f);
    Color ambientGround_ = Color(0.56f, 0.5f, 0.48f);
    int hookId_ = 0;
    int nextPassId_ = 1;
    struct ViewPassEntry {
        int id;
        ViewPass fn;
    };
    struct OverlayPassEntry {
        int id;
        int order;
        OverlayPass fn;
    };
    std::vector<ViewPassEntry> viewPasses_;
    std::vector<OverlayPassEntry> overlayPasses_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SpriteRenderer*> spriteRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<Camera*> sortedCameras_;
    struct ViewKeyEntry {
        const Camera* camera = nullptr;
        Mat4 viewProjection{1.0f};
        std::uint64_t key = 0;
    };
    std::vector<ViewKeyEntry> viewKeys_;
    std::uint64_t lastViewKey_ = 0;
    RenderFrame frame_;
};

// The current engine's render service (made on first use).
RenderService& CurrentRenderService();

// Screen size of the current engine, in pixels.
struct Screen {
    static int width();
    static int height();
};

// The quality setting of the current engine.
struct QualitySettings {
    static float shadowDistance();
    static void SetShadowDistance(float distance);
};

// Copies screen pixels of the last drawn frame into `dest` at (destX, destY); see
// CopyScreenToTexture. Call Apply() on the texture to show the result.
bool ReadScreenPixels(Texture& dest, RectInt source, int destX = 0, int destY = 0);

}  // namespace plat
