#include "art/sound/game_sounds.h"

#include <functional>
#include <initializer_list>

#include "platform/core/parallel.h"

namespace art {

namespace {

using Maker = plat::ClipPtr (*)();

// The clips are independent; making them side by side takes the time from the sum of theirs to
// about the longest one's.
std::vector<plat::ClipPtr> SynthesiseAll(std::initializer_list<Maker> makers) {
    std::vector<Maker> list(makers);
    std::vector<plat::ClipPtr> clips(list.size());
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < clips.size(); ++i) jobs.push_back([&clips, &list, i] { clips[i] = list[i](); });
    plat::RunInParallel(std::move(jobs));
    return clips;
}

}  // namespace

std::vector<plat::ClipPtr> SynthesiseGameSounds() {
    return SynthesiseAll({SynthesiseMusicLoop, SynthesisePop, SynthesiseCoin, SynthesiseAttach,
                          SynthesiseWin, SynthesiseDiamond, SynthesisePhoto, SynthesiseButton,
                          SynthesiseMiss, SynthesiseTap, SynthesiseLaserHum, SynthesisePolishWhirr});
}

plat::ClipPtr FindClip(const std::vector<plat::ClipPtr>& clips, std::string_view name) {
    for (const auto& clip : clips)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

bool IsLoopClip(std::string_view name) { return name == "laser" || name == "polish" || name == "music"; }

}  // namespace art
