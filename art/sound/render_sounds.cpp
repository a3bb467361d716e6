// art_sound_render DIR: synthesises every game sound and writes DIR/<name>.wav.
#include <cstdio>
#include <string>

#include "art/sound/game_sounds.h"
#include "platform/audio/wav_file.h"

// Expects exactly one argument. A clip that cannot be written is counted and the rest are still
// tried; the exit status is 0 only if all were written, 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const auto& clip : art::SynthesiseGameSounds()) {
        const std::string path = std::string(argv[1]) + "/" + clip->name + ".wav";
        if (!plat::WriteWavFile(path, *clip)) ++failures;
        else std::printf("%s  %.2f s\n", path.c_str(), clip->length());
    }
    return failures == 0 ? 0 : 1;
}
