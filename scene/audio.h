#pragma once
// The audio manager's object: its effects and music sources and the named sounds with the game's
// mix. Sounds the bank has not made yet stay silent and get their clips when they are made.
#include "platform/core/engine.h"
#include "scene/sound_bank.h"

namespace scene {

plat::GameObject* BuildAudio(plat::Engine& e, SoundBank& sounds);

}  // namespace scene
