#pragma once
// The game's sounds, synthesised at start-up (nothing is loaded from disk): short interface
// and workshop effects, two tool loops and the background music loop.
//   effects: "pop", "coin", "attach", "win", "diamond", "photo", "button", "miss", "tap"
//   loops:   "laser" (laser hum), "polish" (polishing whirr), "music" (32 s)
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace art {

plat::ClipPtr SynthesisePop();
plat::ClipPtr SynthesiseCoin();
plat::ClipPtr SynthesiseAttach();
plat::ClipPtr SynthesiseWin();
plat::ClipPtr SynthesiseDiamond();
plat::ClipPtr SynthesisePhoto();
plat::ClipPtr SynthesiseButton();
// A swipe that cut nothing.
plat::ClipPtr SynthesiseMiss();
// A finger landing on any button.
plat::ClipPtr SynthesiseTap();
plat::ClipPtr SynthesiseLaserHum();
plat::ClipPtr SynthesisePolishWhirr();
plat::ClipPtr SynthesiseMusicLoop();

// Every clip above, in the order listed at the top.
std::vector<plat::ClipPtr> SynthesiseGameSounds();
// The clip of that name in `clips`, or nullptr.
plat::ClipPtr FindClip(const std::vector<plat::ClipPtr>& clips, std::string_view name);

// Names of the clips meant to loop (their end joins their start without a seam).
bool IsLoopClip(std::string_view name);

}  // namespace art
