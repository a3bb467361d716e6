#include "art/sound/game_sounds.h"

namespace art {

std::vector<plat::ClipPtr> SynthesiseGameSounds() {
    return {SynthesisePop(),     SynthesiseCoin(),     SynthesiseAttach(),     SynthesiseWin(),
            SynthesiseDiamond(), SynthesisePhoto(),    SynthesiseButton(),     SynthesiseLaserHum(),
            SynthesisePolishWhirr(), SynthesiseMusicLoop()};
}

plat::ClipPtr FindClip(const std::vector<plat::ClipPtr>& clips, std::string_view name) {
    for (const auto& clip : clips)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

bool IsLoopClip(std::string_view name) { return name == "laser" || name == "polish" || name == "music"; }

}  // namespace art
