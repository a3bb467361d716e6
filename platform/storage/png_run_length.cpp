#include "platform/storage/png_run_length.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/png_limits.h"

namespace plat::png_detail {
namespace {

// ---- checksums

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

struct Adler {
    std::uint32_t a = 1, b = 0;
    void Add(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            const std::size_t n = size < 5552 ? size : 5552;  // no overflow before the modulo
            for (std::size_t i = 0; i < n; ++i) {
                a += data[i];
                b += a;
            }
            a %= 65521;
            b %= 65521;
            data += n;
            size -= n;
        }
    }
    std::uint32_t value() const { return (b << 16) | a; }
};

// ---- deflate with the fixed codes

// Deflate writes Huffman codes from their first bit on; the bit writer takes bits from the
// lowest up, so codes are stored reversed.
std::uint32_t Reverse(std::uint32_t code, int bits) {
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i) r |= ((code >> i) & 1u) << (bits - 1 - i);
    return r;
}

struct Code {
    std::uint16_t bits;  // reversed, with any extra bits above
    std::uint8_t length;
};

struct FixedCodes {
    std::array<Code, 256> literal;
    Code end;
    std::array<Code, 259> runLength;  // length code + its extra bits, by length 3..258
    FixedCodes() {
        auto symbol = [](int s) -> Code {
            if (s < 144) return {std::uint16_t(Reverse(0x30 + s, 8)), 8};
            if (s < 256) return {std::uint16_t(Reverse(0x190 + s - 144, 9)), 9};
            if (s < 280) return {std::uint16_t(Reverse(s - 256, 7)), 7};
            return {std::uint16_t(Reverse(0xC0 + s - 280, 8)), 8};
        };
        for (int i = 0; i < 256; ++i) literal[i] = symbol(i);
        end = symbol(256);
        static const int base[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int length = 3; length <= 258; ++length) {
            int i = 28;
            while (base[i] > length) --i;
            const Code c = symbol(257 + i);
            runLength[length] = {std::uint16_t(c.bits | ((length - base[i]) << c.length)),
                                 std::uint8_t(c.length + extra[i])};
        }
    }
};

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Put(std::uint32_t bits, int count) {
        buffer_ |= std::uint64_t(bits) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(std::uint8_t(buffer_));
            buffer_ >>= 8;
            used_ -= 8;
        }
    }
    void Flush() {
        if (used_ > 0) out_.push_back(std::uint8_t(buffer_));
        buffer_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int used_ = 0;
};

// The whole filtered picture as one fixed-code block. A match is taken where the next three
// bytes repeat the byte one back or the pixel `pixel` bytes back.
void Deflate(const std::uint8_t* data, std::size_t size, int pixel, std::vector<std::uint8_t>& out) {
    static const FixedCodes codes;
    // Distance 1 is distance code 0; 3 and 4 are codes 2 and 3 (five bits each, no extras).
    const Code distanceOne = {std::uint16_t(Reverse(0, 5)), 5};
    const Code distancePixel = {std::uint16_t(Reverse(pixel == 4 ? 3 : 2, 5)), 5};
    BitWriter bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed codes
    std::size_t i = 0;
    while (i < size) {
        std::size_t best = 0;
        const Code* distance = nullptr;
        for (const std::size_t back : {std::size_t(1), std::size_t(pixel)}) {
            if (i < back) continue;
            std::size_t n = 0;
            const std::size_t limit = std::min<std::size_t>(258, size - i);
            while (n < limit && data[i + n] == data[i + n - back]) ++n;
            if (n > best) {
                best = n;
                distance = back == 1 ? &distanceOne : &distancePixel;
            }
            if (best == limit) break;
        }
        if (best >= 3) {
            const Code& length = codes.runLength[best];
            bits.Put(length.bits, length.length);
            bits.Put(distance->bits, distance->length);
            i += best;
        } else {
            const Code& literal = codes.literal[data[i]];
            bits.Put(literal.bits, literal.length);
            ++i;
        }
    }
    bits.Put(codes.end.bits, codes.end.length);
    bits.Flush();
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& body) {
    PutU32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, Crc(out.data() + start, out.size() - start));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeRunLength(const Image& image) {
    if (const std::string problem = CheckEncodable(image); !problem.empty()) {
        LogError("PNG encode refused: " + problem);
        return std::nullopt;
    }
    const int bpp = image.channels;
    const std::size_t stride = std::size_t(image.width) * bpp;
    // Filtered rows: a filter byte (2 = Up) and each byte minus the one above it. Up keeps the
    // runs of a flat or horizontally repeating row as runs, and turns vertical gradients into
    // runs of the same small step.
    std::vector<std::uint8_t> filtered((stride + 1) * std::size_t(image.height));
    const std::uint8_t* pixels = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = &filtered[(stride + 1) * std::size_t(y)];
        const std::uint8_t* now = pixels + stride * std::size_t(y);
        row[0] = 2;
        if (y == 0) {
            std::memcpy(row + 1, now, stride);
        } else {
            const std::uint8_t* above = now - stride;
            for (std::size_t x = 0; x < stride; ++x) row[1 + x] = std::uint8_t(now[x] - above[x]);
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};  // deflate, 32 KB window, fastest
    z.reserve(filtered.size() / 3 + 64);
    Deflate(filtered.data(), filtered.size(), bpp, z);
    Adler adler;
    adler.Add(filtered.data(), filtered.size());
    PutU32(z, adler.value());

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, std::uint32_t(image.width));
    PutU32(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, std::uint8_t(bpp == 4 ? 6 : 2), 0, 0, 0});  // 8-bit RGB(A)
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace plat::png_detail
