// The offscreen display: an OpenGL ES 3 context through EGL with no window (Mesa's surfaceless
// platform works with no display at all), drawing frames of --size pixels and writing the
// screenshots asked for. Registered for --offscreen.
#include <memory>

#include "platform/app/app_loop.h"
#include "platform/app/backends/gl_display.h"
#include "platform/core/log.h"
#include "platform/render/gl/egl_context.h"

namespace plat {
namespace {

class OffscreenDriver final : public FrameDriver {
public:
    explicit OffscreenDriver(const AppOptions& options) : options_(options), shots_(options) {}

    bool Attach(Engine& engine) override {
        std::string why;
        context_ = EglContext::Create(&why);
        if (!context_) {
            LogError("Offscreen: no OpenGL ES 3 context through EGL (" + why + ")");
            return false;
        }
        engine_ = &engine;
        return InstallGlRenderer(engine, options_.width, options_.height, false);
    }

    void EndFrame() override {
        ++frames_;
        if (engine_) shots_.AfterFrame(*engine_, frames_);
    }

    void Finish(Engine& engine) override {
        if (frames_ == 0 && !options_.screenshot.empty())
            LogWarning("Offscreen: no frame was drawn; the screenshot shows nothing");
        shots_.Finish(engine);
    }

private:
    AppOptions options_;
    ScreenshotPlan shots_;
    std::unique_ptr<EglContext> context_;
    Engine* engine_ = nullptr;
    int frames_ = 0;
};

}  // namespace

void RegisterOffscreenDriver() {
    RegisterFrameDriver(RunMode::Offscreen, [](const AppOptions& options) {
        return std::make_unique<OffscreenDriver>(options);
    });
}

}  // namespace plat
