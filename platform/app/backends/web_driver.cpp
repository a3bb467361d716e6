// The browser display backend: makes a WebGL2 (OpenGL ES 3.0) context on the page's #canvas,
// keeps the canvas backing store at the canvas's page size in drawing pixels (see DrawingRatio),
// holds the game while the page is hidden, and registers itself for the window mode (the only
// mode a page has).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/app/app_loop.h"
#include "platform/app/backends/gl_display.h"
#include "platform/app/backends/web_page.h"
#include "platform/audio/audio_service.h"
#include "platform/input/input_system.h"
#include "platform/input/input_web.h"
#include "platform/render/later_picture.h"
#include "platform/render/render_service.h"
#include "platform/core/log.h"
#include "platform/core/parallel.h"
#include "platform/storage/persistent_sync.h"

namespace plat {
namespace {

// Drawing pixels per CSS pixel. A phone at device pixel ratio 3 would draw 1170 x 2532 pixels a
// frame, too many for its GPU (2 to 5 frames a second in a headless browser). At most two per CSS
// pixel and at most 1080 across, the reference width the interface is laid out for, keeps the
// interface sharp; the browser scales the picture up to the screen.
constexpr double kMostPixelsPerCssPixel = 2.0;
constexpr double kMostPixelsAcross = 1080.0;

double DrawingRatio(double cssWidth, double deviceRatio) {
    double ratio = std::min(deviceRatio, kMostPixelsPerCssPixel);
    if (cssWidth * ratio > kMostPixelsAcross) ratio = kMostPixelsAcross / cssWidth;
    return ratio;
}

class WebDriver final : public FrameDriver {
public:
    ~WebDriver() override {
        // The page outlives the game: nothing of it may call back into a driver that is gone.
        emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
        DetachWebInput();
    }

    bool Attach(Engine& engine) override {
        engine_ = &engine;
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        // The renderer draws into its own targets (edges smoothed there) and lays the finished
        // picture over the canvas with one triangle: a multisampled canvas with its own depth
        // buffer would only cost a resolve and a clear of every frame.
        attrs.antialias = false;
        attrs.depth = false;
        attrs.stencil = false;
        // The renderer keeps to WebGL2's core: turning on every extension the browser offers
        // only costs start-up time.
        attrs.enableExtensionsByDefault = false;
        attrs.preserveDrawingBuffer = true;  // screen reads see the last drawn frame
        context_ = emscripten_webgl_create_context("#canvas", &attrs);
        if (context_ <= 0) {
            LogError("This browser cannot make a WebGL2 context; the game needs WebGL2");
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        PaintPicturesLater(true);  // the page waits for the first frame; one thread paints
        fullResolution_ = EM_ASM_INT({ return window.facettaFullResolution === true ? 1 : 0; }) != 0;
        // A test may draw fewer pixels a CSS pixel (window.facettaDrawingRatio, 0.25 to 3): the
        // same game and input, a cheaper picture for a slow software renderer.
        const double asked = EM_ASM_DOUBLE({ return typeof window.facettaDrawingRatio === 'number' ? window.facettaDrawingRatio : 0; });
        if (asked >= 0.25 && asked <= 3.0) askedRatio_ = asked;
        Resize();
        LogInfo(std::string("Drawing with ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        AttachWebInput("#canvas", engine.Service<InputSystem>());
        SyncPersistentStorageWhenPageHides();
        emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebDriver::OnVisibility);
        return InstallGlRenderer(engine, width_, height_, true);
    }

    bool BeginFrame() override {
        Resize();
        return true;
    }

    void EndFrame() override {
        // Work that nothing waits for (pictures not on the first screen, the sounds) waits until
        // the first frame is on the page, then goes one piece a frame, pictures and sounds by
        // turns: the music is not held up behind every picture.
        if (firstFrameMarked_) {
            picturesTurn_ = !picturesTurn_;
            if (picturesTurn_) {
                if (!PaintOneLaterPicture()) RunOneWaitingJob();
            } else if (!RunOneWaitingJob()) {
                PaintOneLaterPicture();
            }
        }
        // For the page, its tests and benchmarks: frames drawn, and when the first one was drawn
        // since navigation began.
        if (!firstFrameMarked_) {
            firstFrameMarked_ = true;
            EM_ASM({ window.facettaFirstFrame = performance.now(); });
        }
        EM_ASM({ window.facettaFrames = (window.facettaFrames | 0) + 1; });
    }

    // A test that makes the game's touches as the browser's own (?touch-relay) may hold the next
    // frame until the touch reaches the page (window.facettaHoldFrame() true): a touch move
    // reaches a page only with the browser's next frame, and the game would play that frame
    // without it. The held time is not played.
    bool HoldsFrame() override {
        const bool held = EM_ASM_INT({
            var hold = window.facettaHoldFrame;
            return typeof hold === 'function' && hold() === true ? 1 : 0;
        }) != 0;
        if (held) resumed_ = true;
        return held;
    }

    bool TakeResumed() override {
        const bool resumed = resumed_;
        resumed_ = false;
        return resumed;
    }

private:
    // A hidden page (another tab, another app, a locked phone) holds the game: no frames, so game
    // time stands still, the sound stops where it is, and what was written goes to IndexedDB (the
    // storage syncer does that on its own). Shown again, it goes on from the same moment.
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<WebDriver*>(self)->SetHidden(e->hidden != 0);
        return EM_FALSE;
    }

    void SetHidden(bool hidden) {
        if (hidden == hidden_ || !engine_) return;
        hidden_ = hidden;
        engine_->Service<AudioService>().system().device().SetOutputPaused(hidden);
        if (hidden) {
            emscripten_pause_main_loop();
            LogInfo("The page is hidden: the game holds");
        } else {
            resumed_ = true;
            emscripten_resume_main_loop();
            LogInfo("The page is shown again: the game goes on");
        }
    }

    void Resize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        double ratio = emscripten_get_device_pixel_ratio();
        // A page may ask for every device pixel (the frame-rate benchmark compares both).
        if (askedRatio_ > 0) ratio = askedRatio_;
        else if (!fullResolution_) ratio = DrawingRatio(cssW, ratio);
        int w = int(cssW * ratio + 0.5), h = int(cssH * ratio + 0.5);
        if (w < 1 || h < 1) return;
        if (w != width_ || h != height_) {
            emscripten_set_canvas_element_size("#canvas", w, h);
            LogInfo("Drawing " + std::to_string(w) + " x " + std::to_string(h) + " pixels for a canvas of " +
                    std::to_string(int(cssW + 0.5)) + " x " + std::to_string(int(cssH + 0.5)) + " CSS pixels");
            width_ = w;
            height_ = h;
            if (engine_) engine_->Service<RenderService>().SetScreenSize(w, h);
        }
    }

    Engine* engine_ = nullptr;
    bool firstFrameMarked_ = false;
    bool picturesTurn_ = false;
    bool hidden_ = false;
    bool resumed_ = false;
    bool fullResolution_ = false;
    double askedRatio_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace

void TellPageTheGameEnded(int code) {
    SyncPersistentStorage();
    LogInfo("The game has ended (code " + std::to_string(code) + "); the page shows its end screen");
    EM_ASM({
        if (typeof window.facettaGameEnded === 'function') window.facettaGameEnded($0);
    }, code);
}

void RegisterWebDriver() {
    RegisterFrameDriver(RunMode::Window,
                        [](const AppOptions&) { return std::make_unique<WebDriver>(); });
}

}  // namespace plat
