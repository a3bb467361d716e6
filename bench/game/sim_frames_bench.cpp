// The game's simulation, headless, as a player meets it: the autoplay driver plays whole levels
// through scripted touches at 540 x 1170 with a fixed 1/60 s step, and every Engine::Frame call
// is timed on the wall clock and by the main thread's CPU time (no drawing: the null renderer). Frames are grouped by the level
// manager's step ("home" until a level is being played, "end" from the level's completion on); the frame that ends with the scene being
// built again for the next level is its own group, level_change. Counters per group: average,
// 99th percentile and worst wall-clock frame in ms, the number of frames, and the average and
// worst CPU time (_cpu_): on a shared machine the wall clock also counts waiting for a core.
//
// sim/levels/ours/50 plays fifty levels in one process and samples the resident memory after
// every level change: rss_first_mb after the first, rss_after_10_mb and rss_after_20_mb after the
// tenth and twentieth, rss_last_mb after the last, and rss_growth_kb_per_level the least-squares
// slope over the second half (the first levels fill caches: fonts, pictures, pools).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_service.h"
#include "platform/services/platform_services.h"
#include "platform/services/share.h"
#include "platform/storage/app_folders.h"
#include "scene/game_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* StepName() {
    LevelManager* level = LevelManager::instance.get();
    if (level && level->levelCompletionStarted()) return "end";
    if (!level || !level->isPlaying) return "home";
    switch (level->gameStep) {
        case GameSteps::chossingDiamond: return "choosing";
        case GameSteps::cuttingDiamond: return "cutting";
        case GameSteps::polishingDiamond: return "polishing";
        case GameSteps::selectingHolder: return "holder";
    }
    return "?";
}

// The calling thread's CPU time: what the frame cost, without the time a loaded machine keeps
// the thread waiting for a core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Resident set size in kB (Linux), 0 when unknown.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

struct Run {
    std::map<std::string, std::vector<double>> frames;  // wall ms per frame, by step
    std::map<std::string, std::vector<double>> cpu;     // the main thread's CPU ms per frame
    std::vector<long> rssAfterLevelChange;
    int levelsCompleted = 0;
};

Run PlayLevels(int levels) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "facetta-sim-bench";
    fs::remove_all(data);
    fs::create_directories(data / "cache");
    plat::SetDataFolder(data.string());
    plat::SetCacheFolder((data / "cache").string());
    plat::SetConsoleLogLevel(plat::LogLevel::Error);
    PlayerPrefs::Reload();

    plat::EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.seed = 7;
    plat::Engine engine(config);
    engine.Service<plat::RenderService>().SetScreenSize(540, 1170);
    engine.Service<plat::AudioService>().UseDevice(std::make_unique<plat::NullAudioDevice>());
    plat::ShareSheetDef share;
    share.openFolder = false;
    share.picturesFolder = (data / "cache" / "shared").string();
    engine.Service<plat::PlatformServices>().Use(plat::CreateShareSheet(share));
    scene::RegisterGameScenes(engine);
    AutoplayOptions autoplay;
    autoplay.levels = levels;
    autoplay.playCutting = autoplay.playPolishing = autoplay.playHolder = autoplay.playHand = true;
    autoplay.print = [](const std::string&) {};
    InstallAutoplay(engine, autoplay);
    engine.LoadScene(0);

    Run run;
    // A generous cap: a level takes about 3,500 frames.
    const int cap = 12000 * (levels + 1);
    for (int i = 0; i < cap && !engine.quitRequested(); ++i) {
        const LevelManager* before = LevelManager::instance.get();
        const plat::ObjectId beforeId = before ? before->objectId() : plat::ObjectId{};
        const char* step = StepName();
        const double cpu0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        engine.Frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const double cpu = ThreadCpuMs() - cpu0;
        const LevelManager* after = LevelManager::instance.get();
        // A new level manager (a handle's id, not its address, which the allocator may reuse).
        const bool changed = before && (!after || after->objectId() != beforeId);
        const std::string group = changed ? "level_change" : step;
        run.frames[group].push_back(ms);
        run.cpu[group].push_back(cpu);
        if (changed) run.rssAfterLevelChange.push_back(ResidentKb());
    }
    run.levelsCompleted = CurrentAutoplayProgress().levelsCompleted;
    if (run.levelsCompleted < levels)
        std::fprintf(stderr, "sim/levels: %d of %d levels played; the driver's last line: %s\n",
                     run.levelsCompleted, levels, CurrentAutoplayProgress().lastLine.c_str());
    return run;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void Report(benchmark::State& state, const Run& run) {
    for (const auto& [step, ms] : run.frames) {
        double sum = 0;
        for (double m : ms) sum += m;
        state.counters[step + "_avg_ms"] = ms.empty() ? 0 : sum / double(ms.size());
        state.counters[step + "_p99_ms"] = Percentile(ms, 0.99);
        state.counters[step + "_max_ms"] = Percentile(ms, 1.0);
        state.counters[step + "_frames"] = double(ms.size());
    }
    for (const auto& [step, ms] : run.cpu) {
        double sum = 0;
        for (double m : ms) sum += m;
        state.counters[step + "_cpu_avg_ms"] = ms.empty() ? 0 : sum / double(ms.size());
        state.counters[step + "_cpu_max_ms"] = Percentile(ms, 1.0);
    }
    state.counters["levels"] = run.levelsCompleted;
}

void BM_SimFrames(benchmark::State& state) {
    const int levels = int(state.range(0));
    for (auto _ : state) {
        const auto start = Clock::now();
        Run run = PlayLevels(levels);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (run.levelsCompleted < levels) {
            state.SkipWithError("the autoplay did not finish its levels");
            return;
        }
        Report(state, run);
        const auto& rss = run.rssAfterLevelChange;
        if (rss.size() >= 4) {
            state.counters["rss_first_mb"] = double(rss.front()) / 1024.0;
            state.counters["rss_last_mb"] = double(rss.back()) / 1024.0;
            for (size_t level : {10u, 20u})
                if (rss.size() >= level)
                    state.counters["rss_after_" + std::to_string(level) + "_mb"] =
                        double(rss[level - 1]) / 1024.0;
            // Slope over the second half, in kB per level.
            const size_t from = rss.size() / 2;
            double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (size_t i = from; i < rss.size(); ++i) {
                const double x = double(i), y = double(rss[i]);
                n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
            }
            const double d = n * sxx - sx * sx;
            state.counters["rss_growth_kb_per_level"] = d != 0 ? (n * sxy - sx * sy) / d : 0;
        }
    }
}
BENCHMARK(BM_SimFrames)->Name("sim/levels/ours")->Arg(2)->Arg(50)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
