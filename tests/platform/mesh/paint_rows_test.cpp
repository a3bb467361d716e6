// The stamp's sets of row kernels: on a table of brushes, hardnesses, opacities and places
// (inside, over each edge and corner, tiny, larger than the texture, nonsense input) the 256-bit
// kernels leave the same texels as the plain ones, report the same rectangle, and keep every
// counter equal to a full recount.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/paint_rows.h"
#include "platform/mesh/texel_counter.h"

namespace plat {
namespace {

constexpr Texel kReference{255, 255, 255, 0};
constexpr Texel kDirty{90, 60, 40, 255};

// Texels that vary channel by channel, with runs that already hold the reference.
TextureData Mottled(int w, int h) {
    TextureData t(w, h);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, (x / 3 + y) % 5 == 0
                                 ? kReference
                                 : Texel{static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
                                         static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))});
    return t;
}

// Stripes of counted texels, 1 to 7 long, so that rows are counted whole, in part and not at all.
std::vector<std::uint8_t> Stripes(int w, int h) {
    std::vector<std::uint8_t> m(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m[static_cast<std::size_t>(y) * w + x] = y % 4 == 0 || ((x * 7 + y * 3) / (1 + y % 7)) % 2;
    return m;
}

// One canvas with its counters: exact over stripes, exact over everything, and with a threshold.
struct Painted {
    PaintCanvas canvas;
    TexelCounter striped, all, loose;
    Painted(const TextureData& t, bool wide)
        : canvas(t),
          striped(Stripes(t.width(), t.height()), kReference, 0.0f),
          all({}, kReference, 0.0f),
          loose({}, kReference, 0.1f) {
        canvas.UseWideRows(wide);
        for (TexelCounter* c : {&striped, &all, &loose}) {
            c->Recount(canvas.texture());
            canvas.AddListener(c);
        }
    }
    ~Painted() {
        for (TexelCounter* c : {&striped, &all, &loose}) canvas.RemoveListener(c);
    }
    void ExpectCountsExact(const std::string& what) {
        for (TexelCounter* c : {&striped, &all, &loose}) {
            TexelCounter fresh = *c;
            fresh.Recount(canvas.texture());
            EXPECT_EQ(c->differing(), fresh.differing()) << what;
        }
    }
};

TEST(PaintRows, WideKernelsPaintAndCountAsThePlainOnes) {
    if (!paint_rows::WideAvailable()) GTEST_SKIP() << "this CPU has no 256-bit kernels";
    const int w = 67, h = 41;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        glm::vec2 uv;
        float radius, hardness, opacity;
        Texel color;
    };
    const Case cases[] = {
        {"hard, inside", {0.5f, 0.5f}, 12.3f, 1.0f, 1.0f, kReference},
        {"brush default", {0.45f, 0.52f}, 15.0f, 0.8f, 1.0f, kReference},
        {"half soft, other colour", {0.5f, 0.5f}, 17.7f, 0.5f, 1.0f, kDirty},
        {"all fade, part opacity", {0.61f, 0.38f}, 19.2f, 0.0f, 0.35f, {10, 200, 30, 128}},
        {"faint steps of one", {0.3f, 0.6f}, 9.0f, 0.6f, 0.02f, kReference},
        {"over the left edge", {0.0f, 0.5f}, 13.5f, 0.7f, 1.0f, kReference},
        {"over the right edge", {1.02f, 0.4f}, 11.1f, 0.3f, 0.8f, kDirty},
        {"over the bottom edge", {0.4f, -0.05f}, 10.0f, 0.9f, 1.0f, kReference},
        {"over the top-right corner", {0.98f, 0.99f}, 14.0f, 0.5f, 0.6f, {1, 2, 3, 4}},
        {"rows of one to a few texels", {0.52f, 0.47f}, 1.6f, 0.4f, 1.0f, kReference},
        {"smaller than a texel", {0.5f, 0.5f}, 0.3f, 0.5f, 1.0f, kDirty},
        {"larger than the texture", {0.5f, 0.5f}, 150.0f, 0.5f, 1.0f, kReference},
        {"hardness below 0 and above 1", {0.2f, 0.7f}, 12.0f, -3.0f, 1.0f, kReference},
        {"hardness above 1", {0.7f, 0.2f}, 12.0f, 7.0f, 0.5f, kDirty},
        {"opacity above 1", {0.6f, 0.6f}, 10.0f, 0.6f, 4.0f, kReference},
        {"hardness not a number", {0.4f, 0.4f}, 10.0f, nan, 1.0f, kDirty},
        {"zero radius", {0.5f, 0.5f}, 0.0f, 0.5f, 1.0f, kReference},
        {"negative radius", {0.5f, 0.5f}, -8.0f, 0.5f, 1.0f, kReference},
        {"radius not a number", {0.5f, 0.5f}, nan, 0.5f, 1.0f, kReference},
        {"endless radius", {0.5f, 0.5f}, inf, 0.5f, 1.0f, kReference},
        {"centre not a number", {nan, 0.5f}, 8.0f, 0.5f, 1.0f, kReference},
        {"centre far off", {-40.0f, 3e9f}, 8.0f, 0.5f, 1.0f, kReference},
        {"opacity not a number", {0.5f, 0.5f}, 8.0f, 0.5f, nan, kReference},
        {"opacity below 0", {0.5f, 0.5f}, 8.0f, 0.5f, -1.0f, kReference},
    };
    const TextureData start = Mottled(w, h);
    for (const Case& c : cases) {
        Painted plain(start, false), wide(start, true);
        ASSERT_FALSE(plain.canvas.wideRows());
        ASSERT_TRUE(wide.canvas.wideRows());
        BrushStamp s;
        s.uv = c.uv;
        s.radius = c.radius;
        s.hardness = c.hardness;
        s.opacity = c.opacity;
        s.color = c.color;
        // Twice: the second stamp meets texels the first already moved or brought to the colour.
        for (int k = 0; k < 2; ++k) {
            const PixelRect a = plain.canvas.Stamp(s), b = wide.canvas.Stamp(s);
            EXPECT_EQ(a.x, b.x) << c.what;
            EXPECT_EQ(a.y, b.y) << c.what;
            EXPECT_EQ(a.width, b.width) << c.what;
            EXPECT_EQ(a.height, b.height) << c.what;
        }
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differ += plain.canvas.texture().GetPixel(x, y) != wide.canvas.texture().GetPixel(x, y);
        EXPECT_EQ(differ, 0) << c.what << ": texels where the kernels disagree";
        plain.ExpectCountsExact(std::string(c.what) + ", plain");
        wide.ExpectCountsExact(std::string(c.what) + ", wide");
        const bool nonsense = !(c.radius > 0.0f) || !std::isfinite(c.radius) || !std::isfinite(c.uv.x) ||
                              std::abs(c.uv.y) > 100.0f || !(c.opacity > 0.0f);
        if (nonsense) {
            EXPECT_EQ(plain.canvas.texture().pixels(), start.pixels()) << c.what << " painted";
        }
    }
}

TEST(PaintRows, EveryRowLengthAndCoreWidthAgreesBetweenTheKernels) {
    if (!paint_rows::WideAvailable()) GTEST_SKIP() << "this CPU has no 256-bit kernels";
    // A random stroke of many sizes, on a texture as wide as the game's covers are tall, so that
    // spans of every length (and every remainder by eight) and long rows come up.
    const int w = 300, h = 70;
    const TextureData start = Mottled(w, h);
    Painted plain(start, false), wide(start, true);
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> u(-0.1f, 1.1f), unit(0.0f, 1.0f);
    const Texel colours[] = {kReference, kDirty, {200, 100, 50, 25}};
    for (int i = 0; i < 300; ++i) {
        BrushStamp s;
        s.uv = {u(rng), u(rng)};
        s.radius = 0.4f + 45.0f * unit(rng) * unit(rng);
        s.hardness = i % 5 == 0 ? 1.0f : unit(rng);
        s.opacity = i % 3 == 0 ? 1.0f : 0.05f + unit(rng);
        s.color = colours[i % 3];
        plain.canvas.Stamp(s);
        wide.canvas.Stamp(s);
        if (i % 30 == 29) {
            ASSERT_EQ(plain.canvas.texture().pixels(), wide.canvas.texture().pixels()) << "after stamp " << i;
            plain.ExpectCountsExact("plain after " + std::to_string(i));
            wide.ExpectCountsExact("wide after " + std::to_string(i));
            ASSERT_FALSE(HasFailure());
        }
    }
    // Fills go through the row kernels too.
    plain.canvas.FillRect({3, 5, 250, 40}, kDirty);
    wide.canvas.FillRect({3, 5, 250, 40}, kDirty);
    EXPECT_EQ(plain.canvas.texture().pixels(), wide.canvas.texture().pixels());
    wide.ExpectCountsExact("wide after the fill");
}

// The texel-at-a-time kernels (what targets without 128-bit vectors run) against the plain
// vector ones, on rows as stamps plan them: a disc's spans over a mottled texture, their cores
// where the strength is full with room to spare, for hard, soft and faint brushes.
TEST(PaintRows, ScalarKernelsPaintAndCountAsThePlainOnes) {
    const int w = 300, h = 70;
    std::mt19937 rng(41);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Texel colours[] = {kReference, kDirty, {200, 100, 50, 25}};
    const std::uint32_t watchedWord = 0xFFFFFFu;  // kReference packed
    for (int i = 0; i < 200; ++i) {
        const float hardness = i % 4 == 0 ? 1.0f : unit(rng) * 0.95f;
        const int full = i % 3 == 0 ? static_cast<int>(1 + 255 * unit(rng)) : 256;
        const float r = 0.4f + 45.0f * unit(rng) * unit(rng);
        const float cx = -10.0f + (w + 20) * unit(rng), cy = -10.0f + (h + 20) * unit(rng);
        paint_rows::Blend blend;
        blend.cx = cx;
        blend.radius = r;
        blend.full = static_cast<float>(full);
        blend.uniform = hardness >= 1.0f;
        blend.slope = blend.uniform ? 0.0f : full / (r * (1.0f - hardness));
        blend.color = colours[i % 3];
        std::vector<TexelSpan> spans;
        for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(h - 1, static_cast<int>(cy + r)); ++y) {
            const float dy = y - cy;
            TexelSpan span;
            span.y = y;
            int a = w, b = -1, coreA = w, coreB = -1;
            for (int x = 0; x < w; ++x) {
                const float dx = x - cx, d = std::sqrt(dx * dx + dy * dy);
                if (d > r) continue;
                a = std::min(a, x), b = std::max(b, x);
                const bool core = full == 256 && (blend.uniform || (r - d) * blend.slope >= full + 2.0f);
                if (core) coreA = std::min(coreA, x), coreB = std::max(coreB, x);
            }
            if (a > b) continue;
            span.x = a, span.count = b - a + 1;
            span.fillX = coreA, span.fillCount = std::max(coreB - coreA + 1, 0);
            spans.push_back(span);
        }
        if (spans.empty()) continue;
        for (bool watching : {false, true}) {
            TextureData plain = Mottled(w, h), scalar = plain;
            std::vector<TexelSpan> plainSpans = spans, scalarSpans = spans;
            const std::uint32_t* watched = watching ? &watchedWord : nullptr;
            paint_rows::PaintSpansPlain(plain.mutablePixels().data(), w, plainSpans, blend, cy, watched);
            paint_rows::PaintSpansScalar(scalar.mutablePixels().data(), w, scalarSpans, blend, cy, watched);
            ASSERT_EQ(plain.pixels(), scalar.pixels()) << "stamp " << i;
            for (std::size_t k = 0; k < spans.size(); ++k)
                ASSERT_EQ(plainSpans[k].watchSum, scalarSpans[k].watchSum) << "stamp " << i << ", span " << k;
        }
    }
    // Fills of every short length and a long one, counted and not.
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 250}) {
        TextureData plain = Mottled(w, 1), scalar = plain;
        const int a = 3, b = a + n - 1;
        const int plainSum = paint_rows::FillPlain(plain.mutablePixels().data(), a, b, watchedWord, &watchedWord);
        const int scalarSum = paint_rows::FillScalar(scalar.mutablePixels().data(), a, b, watchedWord, &watchedWord);
        EXPECT_EQ(plainSum, scalarSum) << n;
        EXPECT_EQ(plain.pixels(), scalar.pixels()) << n;
    }
}

}  // namespace
}  // namespace plat
