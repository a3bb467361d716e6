// The window display: GLFW with an OpenGL ES 3.0 context made through EGL, resizable and aware
// of high-DPI screens (the game draws at framebuffer pixels), a phone-portrait size by default,
// the mouse as the one finger. Registered for --window. The window is made on the main thread;
// the renderer is built on a worker thread (the context current there) while the first scene
// is built, and the context comes back to the main thread before the first frame.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>

#include "platform/app/app_loop.h"
#include "platform/app/backends/gl_display.h"
#include "platform/core/log.h"
#include "platform/core/parallel.h"
#include "platform/input/input_glfw.h"
#include "platform/input/input_system.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_service.h"

namespace plat {
namespace {

void OnGlfwError(int code, const char* text) {
    LogError("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

class WindowDriver final : public FrameDriver {
public:
    explicit WindowDriver(const AppOptions& options) : options_(options), shots_(options) {}

    ~WindowDriver() override {
        setUp_.reset();  // the worker may still hold the context
        renderer_.reset();
        if (window_) {
            DetachGlfwInput(window_);
            glfwDestroyWindow(window_);
        }
        if (initialised_) glfwTerminate();
    }

    bool Attach(Engine& engine) override {
        glfwSetErrorCallback(OnGlfwError);
        if (!glfwInit()) {
            LogError("Window: GLFW could not start (is there a display?)");
            return false;
        }
        initialised_ = true;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 0);  // the renderer draws into its own buffers
        int width = options_.width, height = options_.height;
        FitToMonitor(width, height);
        window_ = glfwCreateWindow(width, height, "Facetta", nullptr, nullptr);
        if (!window_) {
            LogError("Window: no OpenGL ES 3 window could be made");
            return false;
        }
        engine_ = &engine;
        int fbw = 0, fbh = 0;
        glfwGetFramebufferSize(window_, &fbw, &fbh);
        fbw = std::max(fbw, 1);
        fbh = std::max(fbh, 1);
        AttachGlfwInput(window_, engine.Service<InputSystem>());
        engine.Service<RenderService>().SetScreenSize(fbw, fbh);
        setUp_ = std::make_unique<BackgroundJob>([this, fbw, fbh] {
            glfwMakeContextCurrent(window_);
            renderer_ = MakePreparedRenderer(fbw, fbh);
            glfwMakeContextCurrent(nullptr);
        });
        return true;
    }

    bool CompleteAttach(Engine& engine) override {
        setUp_.reset();  // waits for the worker
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        return InstallGlRenderer(engine, std::move(renderer_), true);
    }

    bool BeginFrame() override {
        glfwPollEvents();
        if (glfwWindowShouldClose(window_)) return false;
        int fbw = 0, fbh = 0;
        glfwGetFramebufferSize(window_, &fbw, &fbh);
        // A minimised window has no pixels; keep the last size until it comes back.
        if (fbw > 0 && fbh > 0) engine_->Service<RenderService>().SetScreenSize(fbw, fbh);
        return true;
    }

    void EndFrame() override {
        glfwSwapBuffers(window_);
        shots_.AfterFrame(*engine_, ++frames_);
    }

    void WaitForDrawing() override { glFinish(); }

    void Finish(Engine& engine) override { shots_.Finish(engine); }

private:
    // A tall phone window may not fit a landscape monitor: shrink it, keeping its shape. Where
    // screen coordinates are pixels (X11, Windows), GLFW then grows the window by the monitor's
    // content scale (GLFW_SCALE_TO_MONITOR): the grown size is the one that must fit.
    static void FitToMonitor(int& width, int& height) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (!monitor) return;
        int x = 0, y = 0, w = 0, h = 0;
        glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
        if (w <= 0 || h <= 0) return;
        float grow = 1.0f;
#ifndef __APPLE__
        float sx = 1.0f, sy = 1.0f;
        glfwGetMonitorContentScale(monitor, &sx, &sy);
        grow = std::clamp(std::max(sx, sy), 1.0f, 8.0f);
#endif
        const float scale = std::min({1.0f, 0.9f * static_cast<float>(w) / (width * grow),
                                      0.9f * static_cast<float>(h) / (height * grow)});
        width = std::max(16, static_cast<int>(width * scale));
        height = std::max(16, static_cast<int>(height * scale));
    }

    AppOptions options_;
    ScreenshotPlan shots_;
    GLFWwindow* window_ = nullptr;
    Engine* engine_ = nullptr;
    bool initialised_ = false;
    int frames_ = 0;
    std::unique_ptr<GlRenderer> renderer_;  // made by the worker, until installed
    std::unique_ptr<BackgroundJob> setUp_;
};

}  // namespace

void RegisterWindowDriver() {
    RegisterFrameDriver(RunMode::Window, [](const AppOptions& options) {
        return std::make_unique<WindowDriver>(options);
    });
}

}  // namespace plat
