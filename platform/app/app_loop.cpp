#include "platform/app/app_loop.h"

#include <chrono>
#include <map>

#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/storage/app_folders.h"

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

void RegisterFrameDriver(RunMode mode, DriverFactory factory) {
    Drivers()[mode] = std::move(factory);
}

int RunApp(const AppOptions& options, const std::function<void(Engine&)>& setupGame) {
    if (!options.logFile.empty() && !SetLogFile(options.logFile)) {
        LogError("Cannot open the log file " + options.logFile);
        return 2;
    }
    if (!options.dataDir.empty()) SetDataFolder(options.dataDir);
    if (!options.cacheDir.empty()) SetCacheFolder(options.cacheDir);

    std::unique_ptr<FrameDriver> driver;
    if (options.mode != RunMode::Headless) {
        auto it = Drivers().find(options.mode);
        if (it == Drivers().end()) {
            LogError(std::string("This build cannot run in ") + ModeName(options.mode) + " mode");
            return 2;
        }
        driver = it->second(options);
        if (!driver) {
            LogError(std::string("Could not start the ") + ModeName(options.mode) + " display");
            return 2;
        }
    } else {
        driver = std::make_unique<FrameDriver>();
    }

    EngineConfig config;
    config.fixedFrameTime = options.fixedFrameTime;
    config.seed = options.seed.value_or(0);
    // Headless runs have no clock worth following: advance a steady 1/60 s.
    if (options.mode == RunMode::Headless && config.fixedFrameTime <= 0) {
        config.fixedFrameTime = 1.0 / 60.0;
    }
    Engine engine(config);
    if (!driver->Attach(engine)) return 2;
    setupGame(engine);
    engine.LoadScene(0);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frames = 0;
    while (options.frames < 0 || frames < options.frames) {
        if (!driver->BeginFrame()) break;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(frames == 0 ? 1.0 / 60.0 : dt);
        driver->EndFrame();
        ++frames;
        if (engine.quitRequested()) break;
    }
    driver->Finish(engine);
    if (!options.dumpScene.empty() && !WriteSceneDump(engine, options.dumpScene)) return 1;
    LogInfo("Ran " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace plat
