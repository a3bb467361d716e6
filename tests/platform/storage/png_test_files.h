#pragma once
// Hand-built PNG files for the decoder tests: any colour type and bit depth, made with zlib
// directly, so the tests do not depend on the encoder under test.
#include <cstdint>
#include <string>
#include <vector>

namespace storage_test {

struct PngSpec {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 8;
    int colorType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    std::vector<std::uint8_t> rows;  // packed rows without filter bytes (filter 0 is added)
    std::vector<std::uint8_t> palette;       // PLTE: RGB triples
    std::vector<std::uint8_t> transparency;  // tRNS
};

std::vector<std::uint8_t> Chunk(const std::string& type, const std::vector<std::uint8_t>& body);
std::vector<std::uint8_t> MakePng(const PngSpec& spec);
// A header chunk only followed by IEND: a file that claims a size and has no pixels.
std::vector<std::uint8_t> MakeHeaderOnlyPng(std::uint32_t width, std::uint32_t height, int colorType = 6);

}  // namespace storage_test
