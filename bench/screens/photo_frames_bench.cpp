// The end screen's photo, frame by frame: the game scene drawn off screen (GL) at 1080 x 1920,
// a level finished through the level manager, then the photo button pressed. worst_frame_ms is
// the longest wall-clock frame from that press until the final part is on screen (the frame
// read, the preview, the final part's first frames), with the PNG encode and write of the
// working copy on their worker. frames counts the frames measured. Goal: no frame over 33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/storage/app_folders.h"
#include "platform/ui/button.h"
#include "scene/game_scenes.h"
#include "screens/ScreenShareEndPanel.h"
#include "screens/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
    int frame = 0;
    bool measuring = false, done = false;
    Clock::time_point last;
    double worstMs = 0;
    int frames = 0;
};

void Run(Measure& m, int width, int height) {
    namespace fs = std::filesystem;
    const std::string data = (fs::temp_directory_path() / "facetta-photo-bench").string();
    fs::remove_all(data);
    fs::create_directories(data);
    plat::SetDataFolder(data);
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("levelSaveId", 4);
    PlayerPrefs::Save();
    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = width;
    options.height = height;
    options.frames = 900;
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 3;
    options.dataDir = data;
    options.cacheDir = data + "/cache";
    plat::RunApp(options, [&m](plat::Engine& engine) {
        scene::RegisterGameScenes(engine);
        engine.AddHook(plat::FramePhase::Input, [&m, &engine] {
            const Clock::time_point now = Clock::now();
            if (m.measuring) {
                m.worstMs = std::max(m.worstMs, std::chrono::duration<double, std::milli>(now - m.last).count());
                ++m.frames;
                ScreenShareEndPanel* end = ScreenShareEndPanel::ins.get();
                // Until the final part has been up for half a second (its prize jar and question).
                if (end && end->finalUIHolder && end->finalUIHolder->activeInHierarchy() && m.frames > 40) {
                    m.measuring = false;
                    m.done = true;
                    engine.RequestQuit();
                }
            }
            m.last = now;
        });
        engine.AddHook(plat::FramePhase::Update, [&m] {
            ++m.frame;
            LevelManager* level = LevelManager::instance.get();
            if (!level || !UIManager::instance) return;
            if (m.frame == 30) UIManager::instance->OnStartGamePressed(false);
            if (m.frame == 40)
                for (int i = 0; i < 4; ++i) level->OnNextButtonPressed();
            if (m.frame == 240)
                if (ScreenShareEndPanel* end = ScreenShareEndPanel::ins.get(); end && end->photoButton) {
                    end->photoButton->Press();
                    m.measuring = true;
                }
        });
    });
}

void BM_PhotoFrames(benchmark::State& state) {
    Measure last;
    for (auto _ : state) {
        Measure m;
        Run(m, int(state.range(0)), int(state.range(1)));
        if (!m.done) state.SkipWithError("the final part never showed");
        last = m;
    }
    state.counters["worst_frame_ms"] = last.worstMs;
    state.counters["frames"] = last.frames;
}

}  // namespace

BENCHMARK(BM_PhotoFrames)
    ->Name("endscreen/photo_to_final/ours/1080x1920")
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
