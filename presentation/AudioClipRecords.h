#pragma once
// The designer's sound records of the audio manager: named sounds with their own source, named
// sounds played on the shared effects source, and named groups of variants.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"

struct SoundClips {
    plat::ClipPtr clip;
    std::string clipName;
    float Volume = 1.0f;
    plat::Ref<plat::AudioSource> audioSource;  // made at start

    void Fields(plat::FieldVisitor& f) { f("clipName", clipName)("Volume", Volume)("audioSource", audioSource); }
};

struct SingleClips {
    plat::ClipPtr clip;
    std::string clipName;

    void Fields(plat::FieldVisitor& f) { f("clipName", clipName); }
};

struct ClipsRandom {
    std::vector<plat::ClipPtr> clips;
    std::string clipName;
    float Volume = 1.0f;
    plat::Ref<plat::AudioSource> audioSource;  // made at start

    void Fields(plat::FieldVisitor& f) { f("clipName", clipName)("Volume", Volume)("audioSource", audioSource); }
};
