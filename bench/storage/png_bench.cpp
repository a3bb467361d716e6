// PNG encode and decode of a 1000 x 1000 RGBA photo, fast settings beside the library defaults
// (and, on desktop, the strip encoder the game uses beside libpng with the same settings):
// a rendered-looking picture (what the end screen saves) and the same with camera-like noise on
// every pixel (png/*_noisy/*). The decoded pixels are checked against the encoded ones first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/png_codec.h"
#include "platform/storage/png_run_length.h"
#ifdef FACETTA_PNG_STB
#include "platform/storage/png_browser.h"  // stb's own fast settings
#else
#include "platform/storage/png_desktop.h"  // each desktop encoder on its own
#endif

namespace {

using Encoder = std::optional<std::vector<std::uint8_t>> (*)(const plat::Image&);

// Rendered-looking content, as the end screen captures it: smooth light on a wall, a wood-grain
// counter, a faceted gem with soft edges, and sparse sparkles (5% of the pixels).
// `cameraNoise` adds noise to every pixel, as a camera photo has: the hard case for deflate.
plat::Image MakePhoto(float cameraNoise) {
    constexpr int kSide = 1000;
    plat::Image image{kSide, kSide, 4, {}};
    image.pixels.resize(static_cast<std::size_t>(kSide) * kSide * 4);
    std::mt19937 random(1234);
    std::normal_distribution<float> noise(0.0f, cameraNoise > 0 ? cameraNoise : 1.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            float r, g, b;
            if (y < 650) {  // wall: warm gradient and a soft light spot
                const float dx = x - 620.0f, dy = y - 300.0f;
                const float light = 70.0f * std::exp(-(dx * dx + dy * dy) / (2 * 180.0f * 180.0f));
                r = 215.0f - 0.05f * y + light, g = 180.0f - 0.04f * y + 0.02f * x + light, b = 160.0f + light * 0.8f;
            } else {  // counter: wood grain
                const float grain = 18.0f * std::sin(x * 0.05f + 6.0f * std::sin(y * 0.013f)) + 6.0f * std::sin(x * 0.31f);
                r = 150.0f + grain, g = 100.0f + grain * 0.7f, b = 60.0f + grain * 0.4f;
            }
            const float ex = x - 400.0f, ey = y - 520.0f;
            const float distance = std::sqrt(ex * ex + ey * ey);
            if (distance < 161.0f) {  // gem: eight facets, anti-aliased rim
                const float facet = 45.0f * std::floor(4.0f + 4.0f * std::sin(std::atan2(ey, ex) * 4.0f)) / 4.0f;
                const float cover = std::clamp(161.0f - distance, 0.0f, 1.0f);
                r = r * (1 - cover) + (50.0f + facet) * cover;
                g = g * (1 - cover) + (90.0f + facet) * cover;
                b = b * (1 - cover) + (190.0f + facet * 0.5f) * cover;
            }
            if (unit(random) < 0.05f) {  // sparkles and texture grain
                const float sparkle = 40.0f * unit(random) - 10.0f;
                r += sparkle, g += sparkle, b += sparkle;
            }
            auto channel = [&](float v) {
                if (cameraNoise > 0) v += noise(random);
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
            };
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * kSide + x) * 4];
            p[0] = channel(r), p[1] = channel(g), p[2] = channel(b), p[3] = 255;
        }
    }
    return image;
}

const plat::Image& Photo(bool noisy) {
    static const plat::Image rendered = MakePhoto(0.0f);
    static const plat::Image camera = MakePhoto(3.0f);
    return noisy ? camera : rendered;
}

bool RoundTrips(const std::vector<std::uint8_t>& encoded, const plat::Image& photo) {
    const auto decoded = plat::DecodePng(encoded);
    return decoded && decoded->width == photo.width && decoded->height == photo.height && decoded->channels == 4 &&
           decoded->pixels == photo.pixels;
}

void Encode(benchmark::State& state, Encoder encoder, bool noisy) {
    const plat::Image& photo = Photo(noisy);
    const auto check = encoder(photo);
    if (!check || !RoundTrips(*check, photo)) {
        state.SkipWithError("decoded pixels differ from the encoded ones");
        return;
    }
    for (auto _ : state) {
        auto encoded = encoder(photo);
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["png_bytes"] = static_cast<double>(check->size());
}

void Decode(benchmark::State& state, bool noisy) {
    const plat::Image& photo = Photo(noisy);
    const auto encoded = plat::EncodePng(photo, plat::PngCompression::Fast);
    if (!encoded || !RoundTrips(*encoded, photo)) {
        state.SkipWithError("decoded pixels differ from the encoded ones");
        return;
    }
    for (auto _ : state) {
        auto decoded = plat::DecodePng(*encoded);
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["png_bytes"] = static_cast<double>(encoded->size());
}

const bool kRegistered = [] {
    const std::vector<std::pair<std::string, Encoder>> encoders = {
#ifdef FACETTA_PNG_STB
        // Fast is the run-length encoder; stb_fast is what Fast was before it.
        {"ours_run_length", [](const plat::Image& i) { return plat::EncodePng(i, plat::PngCompression::Fast); }},
        {"stb_fast", plat::png_detail::EncodeWithStbFast},
        {"stb_default", [](const plat::Image& i) { return plat::EncodePng(i, plat::PngCompression::Smaller); }},
#else
        {"ours_strips", [](const plat::Image& i) { return plat::EncodePng(i, plat::PngCompression::Fast); }},
        {"ours_1thread", [](const plat::Image& i) { return plat::png_detail::EncodeInStrips(i, 1); }},
        {"ours_run_length", plat::png_detail::EncodeRunLength},  // the browser's, here on libpng's side
        {"libpng_fast",
         [](const plat::Image& i) { return plat::png_detail::EncodeWithLibpng(i, plat::PngCompression::Fast); }},
        {"libpng_default",
         [](const plat::Image& i) { return plat::png_detail::EncodeWithLibpng(i, plat::PngCompression::Smaller); }},
#endif
    };
#ifdef FACETTA_PNG_STB
    const std::string decoder = "stb";
#else
    const std::string decoder = "libpng";
#endif
    for (const bool noisy : {false, true}) {
        const std::string what = noisy ? "_noisy/" : "/";
        for (const auto& [name, encoder] : encoders) {
            benchmark::RegisterBenchmark(("png/encode" + what + name + "/1000").c_str(), Encode, encoder, noisy)
                ->Unit(benchmark::kMillisecond);  // "Time" is wall time: the strips run on threads
        }
        benchmark::RegisterBenchmark(("png/decode" + what + decoder + "/1000").c_str(), Decode, noisy)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
