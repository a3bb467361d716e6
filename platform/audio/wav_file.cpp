/*
 * Builds the 44-byte RIFF header and then the samples in one forward pass, so the sizes are
 * computed before the first byte goes out.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/core/log.h"

namespace plat {
namespace {
// Low byte first, so the file is little-endian on any host.
void Put32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

bool WriteWavFile(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        LogError("Audio: cannot write " + path);
        return false;
    }
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // What follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data header, then
    // the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, std::uint16_t(clip.channels));
    Put32(out, std::uint32_t(clip.sampleRate));
    Put32(out, std::uint32_t(clip.sampleRate * clip.channels * 2));
    Put16(out, std::uint16_t(clip.channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Full scale is 32767 both ways: -1 gives -32767.
    for (float s : clip.samples) Put16(out, std::uint16_t(std::int16_t(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return bool(out);
}

}  // namespace plat
