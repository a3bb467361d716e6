// The cutting step in the real workshop scene (headless). cutting/release_wait_to_pieces times
// from the release of a drag across the stone to its pieces in the scene: that is mostly the
// step's deliberate 0.125 s pause after a release and the ordinary frames it spans (counter
// frames_to_pieces), not the cut. The cut's own cost on the main thread is the frame that builds
// the pieces (build_frame_ms, worst_build_frame_ms: must stay well under 16.7 ms; the goal is
// 2 ms); the plane cut itself runs on the worker and is measured by slice/convex in bench/mesh.
// Every cut is undone before the next one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "core/ContentLoader.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Workshop {
    std::unique_ptr<plat::Engine> engine;
    CuttingDiamond_LevelStep* step = nullptr;
};

Workshop& Scene() {
    static Workshop w = [] {
        Workshop out;
        const std::string data = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                 "/facetta_bench_cutting";
        setenv("FACETTA_DATA_DIR", data.c_str(), 1);
        setenv("FACETTA_CACHE_DIR", data.c_str(), 1);
        setenv("FACETTA_CONTENT_DIR", FACETTA_SOURCE_DIR "/assets/content", 1);
        plat::EngineConfig config;
        config.fixedFrameTime = 1.0 / 60.0;
        out.engine = std::make_unique<plat::Engine>(config);
        plat::Engine& e = *out.engine;
        e.Service<plat::AudioService>().UseDevice(std::make_unique<plat::NullAudioDevice>());
        PlayerPrefs::Reload();
        PlayerPrefs::SetInt("levelSaveId", 2);
        PlayerPrefs::Save();
        scene::RegisterGameScenes(e);
        e.LoadScene(0);
        e.RunFrames(2);
        LevelManager& level = *LevelManager::instance.get();
        UIManager::instance->OnStartGamePressed(false);
        e.RunSeconds(1.2);
        auto* choosing = dynamic_cast<ChoosingDiamond_LevelStep*>(level.choosingDiamond.get());
        DiamondHolder* holder = nullptr;
        for (DiamondHolder* h : e.FindObjectsOfType<DiamondHolder>(true))
            if (!holder && h->diamondLockState == DiamondLockState::none) holder = h;
        holder->transform().SetParent(&choosing->gameObject(), true);
        holder->transform().SetLocalScale(plat::Vec3(1.0f));
        holder->transform().SetPosition(choosing->diamandTablePoint->transform().position());
        holder->transform().SetRotation(plat::Euler(0, 90, 0));
        holder->colorId = 0;
        level.diamondHolder = holder;
        level.OnNextButtonPressed();
        e.RunSeconds(2.0);
        out.step = dynamic_cast<CuttingDiamond_LevelStep*>(level.cuttingDiamond.get());
        return out;
    }();
    return w;
}

// A vertical line across the stone, 40% of the way from its middle to its side.
void Aim(CuttingDiamond_LevelStep& step) {
    MouseBehaviour& cutter = *step.mouseBehaviour.get();
    plat::Camera& cam = *plat::Camera::main();
    const plat::Vec3 mid = cam.WorldToScreenPoint(step.diamondHolder->diamondPos->transform().position());
    const float h = float(cam.pixelHeight());
    cutter._from = cam.ScreenToWorldPoint({mid.x + 0.05f * h, mid.y + 0.12f * h, cutter.castDistance});
    cutter._to = cam.ScreenToWorldPoint({mid.x + 0.05f * h, mid.y - 0.12f * h, cutter.castDistance});
    cutter.isDragging = true;
}

void BM_ReleaseToPieces(benchmark::State& state) {
    Workshop& w = Scene();
    plat::Engine& e = *w.engine;
    CuttingDiamond_LevelStep& step = *w.step;
    MouseBehaviour& cutter = *step.mouseBehaviour.get();
    double buildFrameMs = 0, worstBuildMs = 0;
    int frames = 0, cuts = 0;
    size_t vertices = 0;
    for (auto _ : state) {
        Aim(step);
        const size_t recordsBefore = step.cuttedRefrencesList.size();
        const auto start = Clock::now();
        step.MouseReleased();
        int n = 0;
        double last = 0;
        while (step.cuttedRefrencesList.size() == recordsBefore && n < 120) {
            const auto f0 = Clock::now();
            e.RunFrames(1);
            last = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
            ++n;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (step.cuttedRefrencesList.size() == recordsBefore) {
            state.SkipWithError("no pieces");
            break;
        }
        buildFrameMs += last;
        worstBuildMs = std::max(worstBuildMs, last);
        frames += n;
        ++cuts;
        if (plat::Renderer* r = step.diamondHolder->StoneRenderer())
            vertices = r->gameObject().GetComponent<plat::MeshFilter>()->sharedMesh()->vertexCount();
        state.PauseTiming();
        step.ResetStep();
        e.RunSeconds(0.35);  // the pause after a release
        (void)cutter;
        state.ResumeTiming();
    }
    state.counters["frames_to_pieces"] = cuts ? double(frames) / cuts : 0;
    state.counters["build_frame_ms"] = cuts ? buildFrameMs / cuts : 0;
    state.counters["worst_build_frame_ms"] = worstBuildMs;
    state.counters["stone_vertices"] = double(vertices);
}
BENCHMARK(BM_ReleaseToPieces)->Name("cutting/release_wait_to_pieces/worker/stone")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// An ordinary frame of the cutting step with nothing to build, for comparison.
void BM_IdleFrame(benchmark::State& state) {
    Workshop& w = Scene();
    for (auto _ : state) w.engine->RunFrames(1);
}
BENCHMARK(BM_IdleFrame)->Name("cutting/idle_frame/worker/stone")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
