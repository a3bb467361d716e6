#pragma once
// A sound in memory: interleaved float PCM with its rate and channel count. Clips are
// immutable once made and shared by every source that plays them; backends cache their
// own copy (an OpenAL buffer) under the clip's id.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, nominally in [-1, 1]
    std::uint64_t id = 0;        // unique per clip, never reused in a run

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Makes a shared clip with a fresh id. Bad rate or channels (not 1 or 2) log an error and
// give an empty clip, which plays as silence.
ClipPtr MakeClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

}  // namespace plat
