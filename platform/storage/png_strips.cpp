// Fast PNG encoding for desktop builds: Up filter and run-length deflate, with the rows cut into
// strips compressed in parallel. A photo of 1000 x 1000 pixels is several strips of work for
// zlib's Huffman coder, which alone takes longer than a frame when done in one thread.
// The container (signature, IHDR, IDAT, IEND, CRCs) is written here; libpng decodes it.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include <zlib.h>

#include "platform/core/log.h"
#include "platform/storage/png_desktop.h"
#include "platform/storage/png_limits.h"

namespace plat::png_detail {
namespace {

constexpr int kMaxThreads = 4;
constexpr std::size_t kRowsPerStripAtLeast = 64;
constexpr std::size_t kIdatChunkBytes = 256 * 1024;

struct Strip {
    std::size_t firstRow = 0;
    std::size_t rowCount = 0;
    bool last = false;
    std::vector<std::uint8_t> deflated;  // raw deflate, ends byte-aligned
    uLong adler = 1;                     // Adler-32 of this strip's filtered bytes
    std::size_t filteredBytes = 0;
    bool ok = false;
};

// Filters the strip's rows with Up (each byte minus the byte above it) and deflates them.
void CompressStrip(const Image& image, Strip& strip) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    std::vector<std::uint8_t> filtered(strip.rowCount * (rowBytes + 1));
    std::uint8_t* out = filtered.data();
    for (std::size_t y = strip.firstRow; y < strip.firstRow + strip.rowCount; ++y) {
        const std::uint8_t* row = image.pixels.data() + y * rowBytes;
        *out++ = 2;  // the Up filter
        if (y == 0) {
            std::memcpy(out, row, rowBytes);  // the row above the first counts as zeros
        } else {
            const std::uint8_t* above = row - rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
        }
        out += rowBytes;
    }
    strip.filteredBytes = filtered.size();
    strip.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));

    z_stream stream {};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    strip.deflated.resize(deflateBound(&stream, static_cast<uLong>(filtered.size())) + 16);
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = strip.deflated.data();
    stream.avail_out = static_cast<uInt>(strip.deflated.size());
    const int result = deflate(&stream, strip.last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = strip.last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0);
    strip.deflated.resize(stream.total_out);
    deflateEnd(&stream);
    strip.ok = done;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

int PickThreads(int requested) {
    const int threads = requested > 0 ? requested : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, kMaxThreads);
}

// More strips than threads, so that a thread that got easy rows takes another strip.
std::size_t PickStrips(const Image& image, int threads) {
    const std::size_t byRows = static_cast<std::size_t>(image.height) / kRowsPerStripAtLeast;
    return std::clamp<std::size_t>(static_cast<std::size_t>(threads) * 4, 1, std::max<std::size_t>(byRows, 1));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeInStrips(const Image& image, int threads) {
    if (const std::string problem = CheckEncodable(image); !problem.empty()) {
        LogError("PNG encode refused: " + problem);
        return std::nullopt;
    }
    try {
        const int workerCount = PickThreads(threads);
        std::vector<Strip> strips(PickStrips(image, workerCount));
        const auto height = static_cast<std::size_t>(image.height);
        for (std::size_t i = 0; i < strips.size(); ++i) {
            strips[i].firstRow = height * i / strips.size();
            strips[i].rowCount = height * (i + 1) / strips.size() - strips[i].firstRow;
            strips[i].last = i + 1 == strips.size();
        }
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            for (std::size_t i = next++; i < strips.size(); i = next++) CompressStrip(image, strips[i]);
        };
        {
            std::vector<std::jthread> workers;
            for (int w = 1; w < workerCount && static_cast<std::size_t>(w) < strips.size(); ++w) {
                try {
                    workers.emplace_back(work);
                } catch (const std::system_error&) {
                    break;  // no more threads to be had: this thread does the rest
                }
            }
            work();
        }  // the workers join here

        std::vector<std::uint8_t> stream = {0x78, 0x01};  // zlib header: deflate, 32 KB window
        uLong adler = 1;
        for (const Strip& strip : strips) {
            if (!strip.ok) {
                LogError("PNG encode failed: zlib refused a strip");
                return std::nullopt;
            }
            stream.insert(stream.end(), strip.deflated.begin(), strip.deflated.end());
            adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredBytes));
        }
        PutBigEndian(stream, static_cast<std::uint32_t>(adler));

        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        out.reserve(stream.size() + stream.size() / kIdatChunkBytes * 12 + 64);
        std::vector<std::uint8_t> header;
        PutBigEndian(header, static_cast<std::uint32_t>(image.width));
        PutBigEndian(header, static_cast<std::uint32_t>(image.height));
        header.insert(header.end(), {8, static_cast<std::uint8_t>(image.channels == 4 ? 6 : 2), 0, 0, 0});
        PutChunk(out, "IHDR", header.data(), header.size());
        for (std::size_t at = 0; at < stream.size(); at += kIdatChunkBytes) {
            PutChunk(out, "IDAT", stream.data() + at, std::min(kIdatChunkBytes, stream.size() - at));
        }
        PutChunk(out, "IEND", nullptr, 0);
        return out;
    } catch (const std::bad_alloc&) {
        LogError("PNG encode failed: out of memory");
        return std::nullopt;
    }
}

}  // namespace plat::png_detail
