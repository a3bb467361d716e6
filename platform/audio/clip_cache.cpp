// Sounds kept in the cache folder; see clip_cache.h.
//
// The kept bytes: sample rate, channels, the name's length and four zero bytes (32 bits each),
// the number of samples (64 bits), the name, then the samples as 32-bit floats.
#include "platform/audio/clip_cache.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/app_folders.h"
#include "platform/storage/made_cache.h"

namespace plat {
namespace {

constexpr const char* kKind = "sounds";
constexpr std::uint32_t kMaxName = 256;
constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

struct Header {
    std::uint32_t sampleRate, channels, nameLength, reserved;
    std::uint64_t samples;
};
static_assert(sizeof(Header) == 24);

ClipPtr Decode(const std::vector<std::uint8_t>& bytes) {
    Header h{};
    if (bytes.size() < sizeof h) return nullptr;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.sampleRate < 8000 || h.sampleRate > 192000 || (h.channels != 1 && h.channels != 2) ||
        h.nameLength > kMaxName || h.reserved != 0 || h.samples % h.channels != 0 || h.samples > kMaxBytes / 4 ||
        bytes.size() != sizeof h + h.nameLength + h.samples * 4)
        return nullptr;
    const std::uint8_t* name = bytes.data() + sizeof h;
    std::vector<float> samples(static_cast<std::size_t>(h.samples));
    std::memcpy(samples.data(), name + h.nameLength, samples.size() * 4);
    for (float s : samples)
        if (!(std::fabs(s) <= 4.0f)) return nullptr;  // also NaN
    return MakeClip(std::string(reinterpret_cast<const char*>(name), h.nameLength), int(h.sampleRate),
                    int(h.channels), std::move(samples));
}

std::vector<std::uint8_t> Encode(const AudioClip& clip) {
    Header h{};
    h.sampleRate = std::uint32_t(clip.sampleRate);
    h.channels = std::uint32_t(clip.channels);
    const std::string name = clip.name.substr(0, kMaxName);
    h.nameLength = std::uint32_t(name.size());
    h.samples = clip.samples.size();
    std::vector<std::uint8_t> bytes(sizeof h + name.size() + clip.samples.size() * 4);
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, name.data(), name.size());
    std::memcpy(bytes.data() + sizeof h + name.size(), clip.samples.data(), clip.samples.size() * 4);
    return bytes;
}

}  // namespace

ClipPtr CachedClip(std::string_view key, const std::function<ClipPtr()>& make) {
    return CachedClip(CacheFolder(), key, make);
}

ClipPtr CachedClip(const std::string& cacheRoot, std::string_view key, const std::function<ClipPtr()>& make) {
    if (auto bytes = ReadMade(cacheRoot, kKind, key, kMaxBytes))
        if (ClipPtr clip = Decode(*bytes)) return clip;
    ClipPtr made = make();
    // A clip of an unusable format (silent) is not worth keeping, and could not be read back.
    if (made && made->sampleRate >= 8000 && made->sampleRate <= 192000 && !made->samples.empty())
        KeepMade(cacheRoot, kKind, key, Encode(*made));
    return made;
}

}  // namespace plat
