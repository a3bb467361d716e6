#include "art/sound/game_sounds.h"

#include "platform/core/parallel.h"

namespace art {

std::vector<plat::ClipPtr> SynthesiseGameSounds() {
    // The clips are independent; making them side by side takes start-up from the sum of their
    // times to about the music's alone.
    using Maker = plat::ClipPtr (*)();
    static constexpr Maker kMakers[] = {
        SynthesiseMusicLoop, SynthesisePop,    SynthesiseCoin,      SynthesiseAttach,
        SynthesiseWin,       SynthesiseDiamond, SynthesisePhoto,    SynthesiseButton,
        SynthesiseLaserHum,  SynthesisePolishWhirr};
    std::vector<plat::ClipPtr> clips(std::size(kMakers));
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < clips.size(); ++i) jobs.push_back([&clips, i] { clips[i] = kMakers[i](); });
    plat::RunInParallel(std::move(jobs));
    return clips;
}

plat::ClipPtr FindClip(const std::vector<plat::ClipPtr>& clips, std::string_view name) {
    for (const auto& clip : clips)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

bool IsLoopClip(std::string_view name) { return name == "laser" || name == "polish" || name == "music"; }

}  // namespace art
