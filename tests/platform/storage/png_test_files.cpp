/*
 * Builds complete PNG files in memory as byte vectors, from the signature through to the end
 * chunk. Every piece after the signature goes through Chunk, which frames a body with its length,
 * type and CRC. MakePng puts a filter byte before each row, deflates the result with zlib and adds
 * the optional palette and transparency chunks ahead of the pixel data. MakeHeaderOnlyPng reuses
 * the same header but carries a fixed tiny body, so it can claim large dimensions cheaply.
 */
#include "png_test_files.h"

#include <zlib.h>

namespace storage_test {
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // The cast keeps only the low byte, so 0x01020304 is appended as 01 02 03 04. The counter is
    // signed because it must reach -8 to end the loop.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

const std::vector<std::uint8_t> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::vector<std::uint8_t> Header(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType) {
    std::vector<std::uint8_t> body;
    PutBigEndian(body, width);
    PutBigEndian(body, height);
    body.push_back(static_cast<std::uint8_t>(bitDepth));
    body.push_back(static_cast<std::uint8_t>(colorType));
    body.push_back(0);  // deflate
    body.push_back(0);  // adaptive filtering
    body.push_back(0);  // not interlaced
    return Chunk("IHDR", body);
}

void Append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::uint8_t> Chunk(const std::string& type, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> out;
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers type and body but not the length. Exactly four type bytes are read, so the
    // type must have four characters.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    if (!body.empty()) crc = crc32(crc, body.data(), static_cast<uInt>(body.size()));  // a null buffer resets it
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
    return out;
}

std::vector<std::uint8_t> MakePng(const PngSpec& spec) {
    const int samples = spec.colorType == 2 ? 3 : spec.colorType == 4 ? 2 : spec.colorType == 6 ? 4 : 1;
    // Rounds up to whole bytes: five 1-bit grey pixels give (5 + 7) / 8 = 1, three 8-bit RGB
    // pixels give (72 + 7) / 8 = 9.
    const std::size_t rowBytes = (spec.width * static_cast<std::size_t>(samples * spec.bitDepth) + 7) / 8;
    std::vector<std::uint8_t> raw;
    for (std::uint32_t y = 0; y < spec.height; ++y) {
        raw.push_back(0);
        // The spec must supply at least height * rowBytes bytes, since the slice is taken without
        // a check.
        raw.insert(raw.end(), spec.rows.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                   spec.rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes));
    }
    // compress2 takes the capacity in packedSize and leaves the real length there, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = kSignature;
    Append(out, Header(spec.width, spec.height, spec.bitDepth, spec.colorType));
    // PNG requires PLTE before tRNS, and both before IDAT.
    if (!spec.palette.empty()) Append(out, Chunk("PLTE", spec.palette));
    if (!spec.transparency.empty()) Append(out, Chunk("tRNS", spec.transparency));
    Append(out, Chunk("IDAT", packed));
    Append(out, Chunk("IEND", {}));
    return out;
}

std::vector<std::uint8_t> MakeHeaderOnlyPng(std::uint32_t width, std::uint32_t height, int colorType) {
    std::vector<std::uint8_t> out = kSignature;
    Append(out, Header(width, height, 8, colorType));
    Append(out, Chunk("IDAT", {0x78, 0x9c, 0x03, 0x00}));
    Append(out, Chunk("IEND", {}));
    return out;
}

}  // namespace storage_test
