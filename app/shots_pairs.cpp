// Before-and-after sheets of two picture sets (from ./facetta shots):
//   shots_pairs BEFORE_DIR AFTER_DIR OUT_DIR [SCALE_PERCENT]
// For every picture name found in both folders, OUT_DIR/NAME holds the two side by side (before
// on the left, after on the right) at SCALE_PERCENT of their size (50 by default) with a
// light gap between them; pictures in only one folder are listed and skipped.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/file_io.h"
#include "platform/storage/png_codec.h"

namespace {

namespace fs = std::filesystem;

// Asks for three channels because Shrink and SideBySide step through pixels three bytes at a time.
// An unreadable file gives nullopt.
std::optional<plat::Image> Load(const fs::path& file) {
    auto bytes = plat::ReadFile(file.string());
    if (!bytes) return std::nullopt;
    return plat::DecodePng(*bytes, 3);
}

// A box-filtered copy at `scale` of the size (at least one pixel a side).
plat::Image Shrink(const plat::Image& in, double scale) {
    plat::Image out;
    out.channels = 3;
    out.width = std::max(1, int(in.width * scale));
    out.height = std::max(1, int(in.height * scale));
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 3, 0);
    for (int y = 0; y < out.height; ++y) {
        // Each output row averages the source rows from y0 up to but not including y1. Five rows
        // shrunk to two give rows 0-1 and 2-4, so neighbouring boxes meet without gap or overlap.
        // The product is taken in 64 bits to keep it from overflowing, and y1 is at least y0 + 1
        // so that a box is never empty.
        const int y0 = int(int64_t(y) * in.height / out.height);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * in.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = int(int64_t(x) * in.width / out.width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * in.width / out.width));
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c) sum[c] += in.pixels[(size_t(sy) * in.width + sx) * 3 + c];
            // Boxes can differ in size within one picture, so the divisor is worked out for each.
            // The division drops the fraction: a sum of 1021 over 4 pixels gives 255.
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c) out.pixels[(size_t(y) * out.width + x) * 3 + c] = uint8_t(sum[c] / n);
        }
    }
    return out;
}

// Both pictures must have three channels, as the rows are copied byte for byte. Their sizes may
// differ: both are aligned at the top.
plat::Image SideBySide(const plat::Image& a, const plat::Image& b) {
    constexpr int kGap = 16;
    plat::Image out;
    out.channels = 3;
    out.width = a.width + kGap + b.width;
    out.height = std::max(a.height, b.height);
    // The fill shows in the gap and also below the shorter picture.
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 3, 235);
    // `left` is in pixels, not bytes. With a 100 pixel wide first picture the second starts at
    // pixel 116, byte 348 of each row.
    auto put = [&](const plat::Image& img, int left) {
        for (int y = 0; y < img.height; ++y)
            std::copy_n(&img.pixels[size_t(y) * img.width * 3], size_t(img.width) * 3,
                        &out.pixels[(size_t(y) * out.width + left) * 3]);
    };
    put(a, 0);
    put(b, a.width + kGap);
    return out;
}

}  // namespace

// Returns 2 for bad arguments, 1 if a pair could not be read or written, otherwise 0. A failed
// pair does not stop the rest, and a picture found in only one folder is no failure.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: shots_pairs BEFORE_DIR AFTER_DIR OUT_DIR [SCALE_PERCENT]\n");
        return 2;
    }
    const fs::path before = argv[1], after = argv[2], out = argv[3];
    // atoi gives 0 for text that is not a number, which the range check then turns away.
    const int percent = argc > 4 ? std::atoi(argv[4]) : 50;
    if (percent < 5 || percent > 100) {
        std::fprintf(stderr, "shots_pairs: the scale is a percentage from 5 to 100\n");
        return 2;
    }
    // With an error code passed in, a folder that cannot be made or opened throws no exception
    // here; an unopened one lists as empty.
    std::error_code ec;
    fs::create_directories(out, ec);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(before, ec))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the order of work and messages the same
    // between runs.
    std::sort(names.begin(), names.end());
    int written = 0, failed = 0;
    for (const std::string& name : names) {
        if (!fs::exists(after / name)) {
            std::printf("shots_pairs: %s is only in %s\n", name.c_str(), before.string().c_str());
            continue;
        }
        auto a = Load(before / name), b = Load(after / name);
        if (!a || !b) {
            std::fprintf(stderr, "shots_pairs: %s could not be read\n", name.c_str());
            ++failed;
            continue;
        }
        // Each picture shrinks from its own size. At 50 percent, 200x100 beside 200x120 become
        // 100x50 and 100x60, making a sheet of 216x60.
        const plat::Image sheet = SideBySide(Shrink(*a, percent / 100.0), Shrink(*b, percent / 100.0));
        auto png = plat::EncodePng(sheet);
        if (!png || !plat::WriteFile((out / name).string(), *png)) {
            std::fprintf(stderr, "shots_pairs: %s could not be written\n", name.c_str());
            ++failed;
            continue;
        }
        ++written;
    }
    // The first loop only knows names from the before folder, so this pass finds those that exist
    // only in the after folder. It just lists them.
    for (const auto& entry : fs::directory_iterator(after, ec))
        if (entry.path().extension() == ".png" && !fs::exists(before / entry.path().filename()))
            std::printf("shots_pairs: %s is only in %s\n", entry.path().filename().string().c_str(),
                        after.string().c_str());
    std::printf("shots_pairs: %d sheets in %s\n", written, out.string().c_str());
    return failed == 0 ? 0 : 1;
}
