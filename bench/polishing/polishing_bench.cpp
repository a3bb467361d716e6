// The polishing step in the real workshop scene (headless), on the cut stone's cover: the work
// of one polishing frame as the step does it while the finger rubs the stone (the ray against
// the cover, the stamps, the counters' share and the changed rectangle written back to the
// texture), the whole frame around it, and an idle frame of the same scene for comparison.
// Goal: the polishing work under 0.3 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/ContentLoader.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/mesh/painting/paint_brush.h"
#include "platform/mesh/painting/paintable_texture.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "steps/polishing/PolishingDiamond_LevelStep.h"

namespace {

struct Workshop {
    std::unique_ptr<plat::Engine> engine;
    PolishingDiamond_LevelStep* step = nullptr;
    DiamondHolder* holder = nullptr;
};

// The workshop at level 2 with a holder on the table, handed over by cutting with its ideal
// shape (as the first level always does), and the polishing step playing.
Workshop& Scene() {
    static Workshop w = [] {
        Workshop out;
        const std::string data = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                 "/facetta_bench_polishing";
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
        auto* cutting = dynamic_cast<CuttingDiamond_LevelStep*>(level.cuttingDiamond.get());
        holder->AddPaintableObj(cutting->paintMaterial, true);
        level.OnNextButtonPressed();
        e.RunSeconds(1.5);
        out.step = dynamic_cast<PolishingDiamond_LevelStep*>(level.polishing.get());
        out.holder = holder;
        return out;
    }();
    return w;
}

// The finger's path: circles over the stone, a little farther each frame.
plat::Vec2 Finger(const plat::Camera& cam, const Workshop& w, int frame) {
    const plat::Renderer* r = w.holder->paintCover->GetComponent<plat::Renderer>();
    const plat::Vec3 c = cam.WorldToScreenPoint(r->bounds().center);
    const float radius = 0.08f * float(cam.pixelHeight()) * (0.3f + 0.7f * float((frame / 60) % 4) / 3.0f);
    const float a = 0.35f * float(frame);
    return {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
}

// The step's own work for one frame of rubbing, done as the step does it.
void BM_PolishingWork(benchmark::State& state) {
    Workshop& w = Scene();
    PolishingDiamond_LevelStep& step = *w.step;
    plat::PaintBrush& brush = *step.paintManager->GetComponent<plat::PaintBrush>();
    plat::PaintableTexture& texture = *w.holder->paintCover->GetComponent<plat::PaintableTexture>();
    const plat::Camera& cam = *plat::Camera::main();
    int frame = 0, hits = 0;
    for (auto _ : state) {
        const plat::Ray ray = cam.ScreenPointToRay(Finger(cam, w, frame++));
        hits += brush.PaintRay(ray.origin, ray.direction);
        step.UpdateProgress();
        texture.Flush();
        // Fresh dust now and then, so that the stamps keep changing texels.
        if (frame % 600 == 0) {
            state.PauseTiming();
            plat::PaintCanvas& canvas = texture.canvas();
            canvas.FillRect({0, 0, canvas.texture().width(), canvas.texture().height()}, {180, 170, 160, 230});
            texture.Flush();
            brush.EndStroke();
            state.ResumeTiming();
        }
    }
    state.counters["hit_share"] = double(hits) / std::max(frame, 1);
    state.counters["cleaned_ratio"] = step.cleanedRatio;
    state.counters["texture_side"] = texture.canvas().texture().width();
}
BENCHMARK(BM_PolishingWork)->Name("polishing/frame_work/ours/cover")->Unit(benchmark::kMicrosecond);

// Whole frames of the scene while a finger rubs the stone, through real input.
void BM_PolishingFrame(benchmark::State& state) {
    Workshop& w = Scene();
    plat::Engine& e = *w.engine;
    auto& input = e.Service<plat::ScriptedInput>();
    const plat::Camera& cam = *plat::Camera::main();
    int frame = 0;
    input.Press(Finger(cam, w, frame));
    e.RunFrames(1);
    for (auto _ : state) {
        input.MoveTo(Finger(cam, w, ++frame));
        e.RunFrames(1);
    }
    input.Release(Finger(cam, w, frame));
    e.RunFrames(2);
    state.counters["playing"] = w.step->playing();
}
BENCHMARK(BM_PolishingFrame)->Name("polishing/whole_frame/ours/cover")->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    Workshop& w = Scene();
    for (auto _ : state) w.engine->RunFrames(1);
}
BENCHMARK(BM_IdleFrame)->Name("polishing/idle_frame/ours/cover")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
