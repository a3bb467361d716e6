#include "platform/app/app_loop.h"

#include <chrono>
#include <csignal>
#include <map>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/app/backends/web_page.h"
#endif

#include "platform/app/frame_timer.h"
#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/background_writes.h"

namespace plat {
namespace {

std::map<RunMode, DriverFactory>& Drivers() {
    static std::map<RunMode, DriverFactory> drivers;
    return drivers;
}

const char* ModeName(RunMode m) {
    switch (m) {
        case RunMode::Window: return "window";
        case RunMode::Offscreen: return "offscreen";
        case RunMode::Headless: return "headless";
    }
    return "?";
}

}  // namespace

// This build's own backends come first, so that a registration made by a caller replaces them.
void EnsureBuiltInDrivers() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltInDrivers();
}

void RegisterFrameDriver(RunMode mode, DriverFactory factory) {
    EnsureBuiltInDrivers();
    Drivers()[mode] = std::move(factory);
}

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kDesktopWindow = false;
#else
constexpr bool kDesktopWindow = true;
#endif

// One run of the game: what the loop needs between frames. Lives on the heap because the
// browser's main loop outlives the call that starts it.
struct AppRun {
    AppOptions options;
    std::unique_ptr<FrameDriver> driver;
    std::unique_ptr<Engine> engine;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last;
    std::chrono::steady_clock::time_point nextFrameEnd;  // --pace
    int frames = 0;
    bool timerWired = false;

    // One frame; false when the run is over.
    bool Step() {
        if (options.frames >= 0 && frames >= options.frames) return false;
        if (!driver->BeginFrame()) return false;
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        if (driver->TakeResumed()) dt = 1.0 / 60.0;
        last = now;
        FrameTimer* timer = engine->FindService<FrameTimer>();
        if (timer) {
            if (!timerWired) timer->SetGpuWait([d = driver.get()] { d->WaitForDrawing(); });
            timerWired = true;
            timer->BeginFrame();
        }
        engine->Frame(frames == 0 ? 1.0 / 60.0 : dt);
        PollBackgroundWrites();  // saves that ended: failures logged, browser sync started
        if (timer) timer->BeginDisplayEnd();
        driver->EndFrame();
        if (timer) timer->EndFrame();
        Pace();
        if (frames == 0) {
            const double ms = std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - started).count();
            LogInfo("First frame drawn " + std::to_string(int(ms + 0.5)) + " ms after the run started");
        }
        ++frames;
        // A failed run stays up in a desktop window until the player closes it, so that its
        // screen is read; other displays end after the frame that shows it (the browser page
        // then shows its end screen with the logged reason).
        if (!engine->runFailure().empty() && !(kDesktopWindow && options.mode == RunMode::Window))
            return false;
        return !engine->quitRequested();
    }

    // Holds the frame until its turn on the clock (--pace); a frame that ran late moves the clock on
    // instead of being followed by a burst of quick ones. The browser paces itself.
    void Pace() {
#ifndef __EMSCRIPTEN__
        if (options.paceSeconds <= 0) return;
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options.paceSeconds));
        const auto now = std::chrono::steady_clock::now();
        if (frames == 0 || now - nextFrameEnd > step) nextFrameEnd = now;
        else std::this_thread::sleep_until(nextFrameEnd);
        nextFrameEnd += step;
#endif
    }

    int Finish() {
        driver->Finish(*engine);
        int rc = 0;
        if (!options.dumpScene.empty() && !WriteSceneDump(*engine, options.dumpScene)) rc = 1;
        if (!engine->runFailure().empty()) {
            LogError("The run failed: " + engine->runFailure());
            rc = 1;
        }
        LogInfo("Ran " + std::to_string(frames) + " frames");
        engine.reset();
        driver.reset();
        // Every save asked for is on disk before the process ends.
        FlushBackgroundWrites();
        return rc;
    }
};

}  // namespace

namespace {

int StartRun(const AppOptions& options, const std::function<void(Engine&)>& setupGame) {
#ifndef __EMSCRIPTEN__
    // Under a file-size limit (ulimit -f) a write past it would end the game on the spot; with
    // the signal ignored the write fails instead, is logged, and the old file stays.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (!options.logFile.empty() && !SetLogFile(options.logFile)) {
        LogError("Cannot open the log file " + options.logFile);
        return 2;
    }
    if (!options.dataDir.empty()) SetDataFolder(options.dataDir);
    if (!options.cacheDir.empty()) SetCacheFolder(options.cacheDir);

    EnsureBuiltInDrivers();
    auto run = std::make_unique<AppRun>();
    run->options = options;
    auto it = Drivers().find(options.mode);
    if (it != Drivers().end()) {
        run->driver = it->second(options);
        if (!run->driver) {
            LogError(std::string("Could not start the ") + ModeName(options.mode) + " display");
            return 2;
        }
    } else if (options.mode == RunMode::Headless) {
        run->driver = std::make_unique<FrameDriver>();  // nothing to draw on
    } else {
        LogError(std::string("This build cannot run in ") + ModeName(options.mode) + " mode");
        return 2;
    }

    EngineConfig config;
    config.fixedFrameTime = options.fixedFrameTime;
    config.seed = options.seed.value_or(0);
    // Headless runs have no clock worth following: advance a steady 1/60 s.
    if (options.mode == RunMode::Headless && config.fixedFrameTime <= 0) {
        config.fixedFrameTime = 1.0 / 60.0;
    }
    run->engine = std::make_unique<Engine>(config);
    if (!run->driver->Attach(*run->engine)) return 2;
    setupGame(*run->engine);
    run->engine->LoadScene(0);
    if (!run->driver->CompleteAttach(*run->engine)) return 2;
    run->last = std::chrono::steady_clock::now();

#ifdef __EMSCRIPTEN__
    if (options.mode != RunMode::Headless) {
        // The browser owns the loop: one frame per animation frame, forever.
        emscripten_set_main_loop_arg(
            [](void* arg) {
                auto* r = static_cast<AppRun*>(arg);
                if (r->driver->HoldsFrame()) return;
                if (!r->Step()) {
                    emscripten_cancel_main_loop();
                    TellPageTheGameEnded(r->Finish());
                }
            },
            run.release(), 0, true);
        return 0;
    }
#endif
    while (run->Step()) {
    }
    return run->Finish();
}

}  // namespace

int EndWithoutRun(int code) {
#ifdef __EMSCRIPTEN__
    TellPageTheGameEnded(code);
#endif
    return code;
}

int RunApp(const AppOptions& options, const std::function<void(Engine&)>& setupGame) {
    const int code = StartRun(options, setupGame);
#ifdef __EMSCRIPTEN__
    // Only a run that never reached the browser's loop comes back here (the loop does not return).
    if (options.mode != RunMode::Headless) TellPageTheGameEnded(code);
#endif
    return code;
}

}  // namespace plat
