// The offscreen display: an OpenGL ES 3 context through EGL with no window (Mesa's surfaceless
// platform works with no display at all), drawing frames of --size pixels and writing the
// screenshots asked for. Registered for --offscreen. The context and the renderer are made on a
// worker thread while the first scene is built; the first frame waits for them.
#include <memory>
#include <string>

#include "platform/app/app_loop.h"
#include "platform/app/backends/gl_display.h"
#include "platform/core/log.h"
#include "platform/core/parallel.h"
#include "platform/render/gl/egl_context.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_service.h"

namespace plat {
namespace {

class OffscreenDriver final : public FrameDriver {
public:
    explicit OffscreenDriver(const AppOptions& options) : options_(options), shots_(options) {}

    bool Attach(Engine& engine) override {
        engine_ = &engine;
        engine.Service<RenderService>().SetScreenSize(options_.width, options_.height);
        setUp_ = std::make_unique<BackgroundJob>([this] {
            context_ = EglContext::Create(&why_);
            if (!context_) return;
            renderer_ = MakePreparedRenderer(options_.width, options_.height);
            context_->Release();
        });
        return true;
    }

    bool CompleteAttach(Engine& engine) override {
        setUp_.reset();  // waits for the worker
        if (!context_) {
            LogError("Offscreen: no OpenGL ES 3 context through EGL (" + why_ + ")");
            return false;
        }
        if (!context_->MakeCurrent()) {
            LogError("Offscreen: the OpenGL ES context could not be made current");
            return false;
        }
        return InstallGlRenderer(engine, std::move(renderer_), false);
    }

    void EndFrame() override {
        // Nothing shows the frame, so the GPU may still be drawing it: the first one is waited
        // for, so that "First frame drawn" in the log means drawn.
        if (++frames_ == 1) glFinish();
        if (engine_) shots_.AfterFrame(*engine_, frames_);
    }

    void WaitForDrawing() override { glFinish(); }

    void Finish(Engine& engine) override {
        if (frames_ == 0 && !options_.screenshot.empty())
            LogWarning("Offscreen: no frame was drawn; the screenshot shows nothing");
        shots_.Finish(engine);
    }

private:
    AppOptions options_;
    ScreenshotPlan shots_;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GlRenderer> renderer_;  // made by the worker, until installed
    std::string why_;
    Engine* engine_ = nullptr;
    int frames_ = 0;
    std::unique_ptr<BackgroundJob> setUp_;  // last: goes (waiting for the worker) first
};

}  // namespace

void RegisterOffscreenDriver() {
    RegisterFrameDriver(RunMode::Offscreen, [](const AppOptions& options) {
        return std::make_unique<OffscreenDriver>(options);
    });
}

}  // namespace plat
