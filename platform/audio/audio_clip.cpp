/*
 * Builds immutable clips, checking the format first so that a stored sample count is a whole
 * number of frames.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>

#include "platform/core/log.h"

namespace plat {

namespace {
// Atomic, so clips made on different threads still get different ids.
std::atomic<std::uint64_t> nextClipId{1};
}

ClipPtr MakeClip(std::string name, int sampleRate, int channels, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->id = nextClipId.fetch_add(1);
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        LogError("Audio clip '" + name + "' has an unusable format; it stays silent");
        // The samples are not stored, so frames() is 0 whatever was passed in.
        clip->name = std::move(name);
        return clip;
    }
    if (samples.size() % std::size_t(channels) != 0) {
        LogWarning("Audio clip '" + name + "' ends in a partial frame; the rest is dropped");
        // Seven stereo samples become six, which is three frames.
        samples.resize(samples.size() - samples.size() % std::size_t(channels));
    }
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace plat
