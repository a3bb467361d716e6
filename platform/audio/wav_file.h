#pragma once
// Writes a clip as a 16-bit PCM WAV file, for looking at the game's sounds with outside
// tools (sox, an audio editor). Samples beyond [-1, 1] are clamped.
#include <string>

#include "platform/audio/audio_clip.h"

namespace plat {

bool WriteWavFile(const std::string& path, const AudioClip& clip);

}  // namespace plat
