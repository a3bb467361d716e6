// PNG encode and decode of a 1000 x 1000 RGBA picture with photo-like content (smooth light,
// shapes, sensor-like noise), fast settings beside the library defaults. The decoded pixels
// are checked against the encoded ones before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/storage/png_codec.h"

namespace {

#ifdef FACETTA_PNG_STB
constexpr const char* kImpl = "stb";
#else
constexpr const char* kImpl = "libpng";
#endif

const plat::Image& Photo() {
    static const plat::Image photo = [] {
        constexpr int kSide = 1000;
        plat::Image image{kSide, kSide, 4, {}};
        image.pixels.resize(static_cast<std::size_t>(kSide) * kSide * 4);
        std::mt19937 random(1234);
        std::normal_distribution<float> noise(0.0f, 3.0f);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // A warm vertical gradient, a soft light spot and a darker gem-like disc.
                float r = 200.0f - 0.08f * y, g = 160.0f - 0.05f * y + 0.03f * x, b = 120.0f + 0.06f * x;
                const float dx = x - 620.0f, dy = y - 380.0f;
                const float light = 60.0f * std::exp(-(dx * dx + dy * dy) / (2 * 140.0f * 140.0f));
                r += light, g += light, b += light;
                const float ex = x - 400.0f, ey = y - 600.0f;
                if (ex * ex + ey * ey < 160.0f * 160.0f) {
                    const float facet = 40.0f * std::sin(std::atan2(ey, ex) * 8.0f);
                    r = 60.0f + facet, g = 90.0f + facet, b = 200.0f + facet * 0.5f;
                }
                auto channel = [&](float v) {
                    return static_cast<std::uint8_t>(std::clamp(v + noise(random), 0.0f, 255.0f));
                };
                std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * kSide + x) * 4];
                p[0] = channel(r), p[1] = channel(g), p[2] = channel(b), p[3] = 255;
            }
        }
        return image;
    }();
    return photo;
}

bool RoundTrips(const std::vector<std::uint8_t>& encoded) {
    const auto decoded = plat::DecodePng(encoded);
    return decoded && decoded->width == Photo().width && decoded->height == Photo().height &&
           decoded->channels == 4 && decoded->pixels == Photo().pixels;
}

void Encode(benchmark::State& state, plat::PngCompression compression) {
    const auto check = plat::EncodePng(Photo(), compression);
    if (!check || !RoundTrips(*check)) {
        state.SkipWithError("decoded pixels differ from the encoded ones");
        return;
    }
    for (auto _ : state) {
        auto encoded = plat::EncodePng(Photo(), compression);
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["png_bytes"] = static_cast<double>(check->size());
}

void Decode(benchmark::State& state) {
    const auto encoded = plat::EncodePng(Photo(), plat::PngCompression::Fast);
    if (!encoded || !RoundTrips(*encoded)) {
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
    const std::string impl = kImpl;
    benchmark::RegisterBenchmark(("png/encode/" + impl + "_fast/1000").c_str(), Encode, plat::PngCompression::Fast)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("png/encode/" + impl + "_default/1000").c_str(), Encode,
                                 plat::PngCompression::Smaller)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("png/decode/" + impl + "/1000").c_str(), Decode)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
