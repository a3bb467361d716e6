// The holder step in the real workshop scene (headless): the work of the frame that multiplies
// the polished diamond (with its painted cover, after a real polishing step) into one diamond per
// attach position and starts
// their tweens, for a piece of five settings tapped into place and one filled by dragging (goal:
// under 2 ms). The copies are destroyed between runs, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/ContentLoader.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/SelectingHolder_LevelStep.h"

namespace {

struct Workshop {
    std::unique_ptr<plat::Engine> engine;
    SelectingHolder_LevelStep* step = nullptr;
    plat::GameObject* diamond = nullptr;
};

Workshop& Scene() {
    static Workshop w = [] {
        Workshop out;
        const std::string data = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                 "/facetta_bench_holder";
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
        PlayerPrefs::SetInt("lastScinarioSaveID", 1);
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
        holder->transform().SetPosition(choosing->diamandTablePoint->transform().position());
        holder->ChangeColor(1, choosing->colorData.colorComponents[1]);
        holder->AddPaintableObj(nullptr, true);
        level.diamondHolder = holder;
        // Through polishing, so that the diamond carries its painted cover as it does in play.
        level.gameStep = GameSteps::cuttingDiamond;
        level.OnNextButtonPressed();
        e.RunSeconds(1.5);
        level.OnDoneButtonPressed();
        e.RunSeconds(2.5);
        out.step = dynamic_cast<SelectingHolder_LevelStep*>(level.selectingHolder.get());
        if (level.gameStep != GameSteps::selectingHolder || !out.step->playing())
            std::fprintf(stderr, "bench_holder: the holder step did not start\n");
        for (AttachmentHolder* p : e.FindObjectsOfType<AttachmentHolder>())
            if (p->attachPositions.size() == 5) out.step->attachmentHolder = p;
        out.diamond = holder->diamond.get();
        e.RunFrames(2);
        return out;
    }();
    return w;
}

void Multiply(benchmark::State& state, bool slide) {
    Workshop& w = Scene();
    plat::Engine& e = *w.engine;
    for (auto _ : state) {
        w.step->FillDiamonds(*w.diamond, slide);
        state.PauseTiming();
        for (size_t i = 1; i < w.step->diamonds.size(); ++i) e.Destroy(w.step->diamonds[i].get());
        e.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["diamonds"] = double(w.step->diamonds.size());
}

void BM_MultiplyAttach(benchmark::State& state) { Multiply(state, false); }
void BM_MultiplyDrag(benchmark::State& state) { Multiply(state, true); }

BENCHMARK(BM_MultiplyAttach)->Name("holder/multiply/attach/5")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplyDrag)->Name("holder/multiply/drag/5")->Unit(benchmark::kMicrosecond);

}  // namespace
