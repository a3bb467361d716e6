// Painting: stamps reach their colour, move texels by their strength and fade evenly, only
// changed rectangles and rows are reported, and the counter kept by span deltas always equals a
// full recount over the uv mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/texel_counter.h"

namespace plat {
namespace {

// Differs from kDirty in each channel, by 165, 195, 215 and 255 steps. Red, green and blue rise on
// the way from kDirty to this colour while alpha falls, so one stamp tries both directions of
// rounding.
constexpr Texel kReference{255, 255, 255, 0};
constexpr Texel kDirty{90, 60, 40, 255};

// A triangle covering the lower-left half of uv space.
Mesh LowerLeftTriangle() {
    // The uv corners (0,0), (0,1) and (1,0) bound the region u + v <= 1. The tests below rely on
    // that line when they work out which texels the mask should hold.
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.uv = {{0, 0}, {0, 1}, {1, 0}};
    m.subMeshes.push_back({0, 1, 2});
    return m;
}

// The counter is counted once by hand and from then on hears of changes only as a listener. Each
// fill covers 32 * 64 = 2048 of the 4096 texels, so the ratio has to step from 1 to 0.5 to 0
// without another recount.
TEST(PaintCounter, FullyDifferentCoverGivesOneAndHalfPaintedGivesHalf) {
    PaintCanvas canvas(TextureData(64, 64, kDirty));
    const Mesh quad = MakeQuad({1, 1});
    TexelCounter counter(BuildUvCoverageMask(quad, 0, 64, 64), kReference, 0.0f);
    // The count comes before the registration because changes are reported as differences: the
    // counter needs a starting number for them to be added to.
    counter.Recount(canvas.texture());
    canvas.AddListener(&counter);
    EXPECT_EQ(counter.total(), 64 * 64);
    EXPECT_FLOAT_EQ(counter.Ratio(), 1.0f);
    canvas.FillRect({0, 0, 32, 64}, kReference);
    EXPECT_FLOAT_EQ(counter.Ratio(), 0.5f);
    canvas.FillRect({32, 0, 32, 64}, kReference);
    EXPECT_FLOAT_EQ(counter.Ratio(), 0.0f);
    // The canvas was handed a plain pointer, and locals are destroyed in reverse order, so the
    // counter would go first. It is taken off while both still exist.
    canvas.RemoveListener(&counter);
}

TEST(PaintCounter, TexelsOutsideTheMaskNeverCount) {
    // A power of two keeps (x + 0.5) / n exact in float, so centres lying right on the diagonal
    // compare equal to 1 and are expected in the mask. The condition comes down to x + y <= 31,
    // which is 32 * 33 / 2 = 528 texels.
    const int n = 32;
    PaintCanvas canvas(TextureData(n, n, kDirty));
    TexelCounter counter(BuildUvCoverageMask(LowerLeftTriangle(), 0, n, n), kReference, 0.0f);
    counter.Recount(canvas.texture());
    canvas.AddListener(&counter);
    int expected = 0;  // texel centres with u + v <= 1
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) expected += (x + 0.5f) / n + (y + 0.5f) / n <= 1.0f;
    EXPECT_EQ(counter.total(), expected);
    EXPECT_FLOAT_EQ(counter.Ratio(), 1.0f);
    // Painting the upper-right corner (outside the triangle) changes nothing counted.
    BrushStamp s;
    // The centre falls at texel coordinate 0.95 * 32 - 0.5 = 29.9 on both axes. With radius 3 the
    // smallest x + y in the disc is about 59.8 - 4.2 = 55.6, far above the 31 where the mask ends.
    s.uv = {0.95f, 0.95f};
    s.radius = 3.0f;
    s.color = kReference;
    // The stamp must really paint something here, or an unchanged ratio would prove nothing about
    // the mask.
    EXPECT_FALSE(canvas.Stamp(s).empty());
    EXPECT_FLOAT_EQ(counter.Ratio(), 1.0f);
    // Painting inside it does.
    s.uv = {0.2f, 0.2f};
    // The centre is now at 5.9 on both axes, so x + y stays below about 16.1 and the whole disc is
    // inside the triangle.
    canvas.Stamp(s);
    EXPECT_LT(counter.Ratio(), 1.0f);
    canvas.RemoveListener(&counter);

    // Nothing covered counts as 0 rather than dividing by zero.
    TexelCounter none(BuildUvCoverageMask(Mesh{}, 0, n, n), kReference, 0.0f);
    // This mask has a size but no texel set. That is different from passing an empty vector as the
    // mask, which makes a counter take in the whole texture.
    none.Recount(canvas.texture());
    EXPECT_EQ(none.total(), 0);
    EXPECT_EQ(none.Ratio(), 0.0f);
}

TEST(PaintCounter, IncrementalCountEqualsAFullRecountAfterRandomStrokes) {
    const int w = 128, h = 96;
    PaintCanvas canvas(TextureData(w, h, kDirty));
    const Mesh sphere = MakeSphere(1.0f, 12, 8);
    // The three counters differ in mask, reference and threshold. The last one takes the canvas's
    // starting colour as its reference, so it begins at zero differing texels and has to count
    // upwards, while the first begins with all its texels differing.
    TexelCounter exact(BuildUvCoverageMask(sphere, 0, w, h), kReference, 0.0f);
    TexelCounter loose(BuildUvCoverageMask(LowerLeftTriangle(), -1, w, h), kReference, 0.2f);
    TexelCounter everything({}, Texel{90, 60, 40, 255}, 0.0f);
    TexelCounter* counters[] = {&exact, &loose, &everything};
    for (TexelCounter* c : counters) {
        c->Recount(canvas.texture());
        canvas.AddListener(c);
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-0.1f, 1.1f);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 400; ++i) {
        BrushStamp s;
        // The range reaches a tenth beyond the texture on each side, so some centres lie outside
        // it and their discs are clipped.
        s.uv = {u(rng), u(rng)};
        s.radius = 1.0f + 12.0f * std::abs(u(rng));
        // Draws outside 0 to 1 are clamped, which makes fully soft and fully hard brushes come up
        // as well as those in between.
        s.hardness = std::clamp(u(rng), 0.0f, 1.0f);
        s.opacity = std::clamp(u(rng) + 0.2f, 0.05f, 1.0f);
        s.color = i % 3 == 0 ? kReference
                             : Texel{static_cast<std::uint8_t>(byte(rng)),
                                     static_cast<std::uint8_t>(byte(rng)), 255,
                                     static_cast<std::uint8_t>(byte(rng))};
        canvas.Stamp(s);
        // A full recount is a pass over the whole texture, so it is made only every 50 stamps. The
        // differences add up, so an error from an earlier stamp is normally still in the total at
        // the next check, and the last check falls on the last stamp.
        if (i % 50 == 49) {
            for (TexelCounter* c : counters) {
                // The copy keeps the mask, reference and threshold but is not registered with the
                // canvas, so recounting it leaves the running count under test untouched.
                TexelCounter fresh = *c;
                fresh.Recount(canvas.texture());
                ASSERT_EQ(c->differing(), fresh.differing()) << "after stamp " << i;
                ASSERT_EQ(c->total(), fresh.total());
            }
        }
    }
    for (TexelCounter* c : counters) canvas.RemoveListener(c);
    // The ratio starts at 1, so ending strictly between 0 and 1 shows that strokes reached the
    // masked texels without wiping out every difference. The comparisons above therefore ran on a
    // count that moved.
    EXPECT_GT(exact.Ratio(), 0.0f);
    EXPECT_LT(exact.Ratio(), 1.0f);
}

TEST(PaintCanvas, SoftStampsReachTheColourAndReportOnlyWhatChanged) {
    PaintCanvas canvas(TextureData(64, 64, kDirty));
    // Drops whatever the new texture has pending, so the rectangle taken after the loop holds the
    // stamps' changes alone.
    canvas.mutableTexture().TakeDirtyRect();
    BrushStamp s;
    s.uv = {0.5f, 0.5f};
    s.radius = 6.0f;
    s.hardness = 0.0f;
    s.opacity = 0.1f;
    s.color = kReference;
    // Texel (31, 31) is about 0.7 from the centre at 31.5, which gives it a strength near 22 of
    // 256. A rising channel 11 steps short would move by 11 * 22 / 256, less than one, and stall
    // there. It arrives exactly only because each stamp moves it by at least one step, and 200
    // stamps leave ample time for that.
    for (int i = 0; i < 200; ++i) canvas.Stamp(s);
    // The centre converged exactly; texels beyond the radius are untouched.
    EXPECT_EQ(canvas.texture().GetPixel(31, 31), kReference);
    EXPECT_EQ(canvas.texture().GetPixel(31, 40), kDirty);
    const PixelRect dirty = canvas.mutableTexture().TakeDirtyRect();
    // The disc spans 25.5 to 37.5 on both axes, so texels 26 to 37 can change. The upper bound of
    // 38 is tight, the lower one leaves a texel of slack.
    EXPECT_GE(dirty.x, 31 - 6);
    EXPECT_LE(dirty.x + dirty.width, 32 + 6);
    EXPECT_GE(dirty.y, 31 - 6);
    EXPECT_LE(dirty.y + dirty.height, 32 + 6);
    // Stamping the same colour again changes nothing and reports nothing.
    s.hardness = 1.0f;
    s.opacity = 1.0f;
    s.radius = 3.0f;
    // This stamp first brings the whole small disc to the colour, including texels the soft brush
    // may not have finished. Its rectangle is then thrown away, so that the next identical stamp
    // starts with nothing pending and nothing to change.
    canvas.Stamp(s);
    canvas.mutableTexture().TakeDirtyRect();
    EXPECT_TRUE(canvas.Stamp(s).empty());
    EXPECT_TRUE(canvas.texture().dirtyRect().empty());
    // Stamps off the texture or at nonsense coordinates paint nothing.
    s.color = kDirty;
    for (glm::vec2 uv : {glm::vec2(5.0f, 0.5f), glm::vec2(-3.0f, -3.0f),
                         glm::vec2(std::nanf(""), 0.5f), glm::vec2(1e30f, 1e30f)}) {
        // Converting NaN or 1e30 to an int is undefined in C++, so such centres have to be turned
        // away before texel indices are made from them. The first two are ordinary numbers whose
        // discs simply miss the texture.
        s.uv = uv;
        EXPECT_TRUE(canvas.Stamp(s).empty());
    }
}

// One channel moved towards `to` by strength s (in 256ths), and by at least one step.
std::uint8_t Toward(std::uint8_t from, std::uint8_t to, int s) {
    const int d = to - from;
    // Floor rounds towards minus infinity, so a falling channel moves by at least one on its own:
    // d = -1 at s = 5 gives -1. The same rise gives 0, which the next line lifts to 1. Up and down
    // are therefore not mirror images: at s = 128 a gap of 5 moves by 2 upwards and by 3
    // downwards. At s = 256 the step is d itself, and at 0 nothing moves.
    int step = static_cast<int>(std::floor(d * s / 256.0));
    if (step == 0 && d > 0 && s > 0) step = 1;
    return static_cast<std::uint8_t>(from + step);
}

// A texture whose rows have runs of nine texels that already hold `held` between runs of four
// that differ from it and from each other.
TextureData Patterned(int w, int h, Texel held) {
    TextureData t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each row shifts the pattern by two texels, so runs meet the ends of a span at
            // changing places. In row 0 the held texels are x = 1 to 9 and the others 10 to 13; in
            // row 1 the first held run is cut to x = 0 to 7. The products below may pass 255 and
            // wrap in the cast, which is fine for filler colours.
            const int k = (x + 2 * y) % 13;
            t.SetPixel(x, y, k >= 1 && k <= 9
                                 ? held
                                 : Texel{static_cast<std::uint8_t>(40 * k + 7), static_cast<std::uint8_t>(255 - 5 * x),
                                         static_cast<std::uint8_t>(11 * y), static_cast<std::uint8_t>(k * 19)});
        }
    return t;
}

// Texel centres sit at whole numbers; the stamp's centre in the same space.
glm::vec2 CentreOf(const BrushStamp& s, int w, int h) { return {s.uv.x * w - 0.5f, s.uv.y * h - 0.5f}; }

TEST(PaintCanvas, HardStampsAtPartOpacityMoveEveryCoveredTexelByTheSameStrength) {
    // A hard brush has one strength over its whole disc: the opacity in 256ths. Rows of every
    // length from one texel up, stamps over each edge and corner, held texels inside.
    struct Case {
        glm::vec2 uv;
        float radius, opacity;
        Texel color;
    };
    const int w = 41, h = 23;
    const Case cases[] = {
        {{0.5f, 0.5f}, 9.3f, 0.5f, {255, 255, 255, 0}},
        {{0.0f, 0.4f}, 7.6f, 0.9f, {0, 0, 0, 255}},      // over the left edge
        {{1.0f, 0.6f}, 6.2f, 0.3f, {200, 10, 90, 40}},   // over the right edge
        {{0.3f, 0.0f}, 5.5f, 0.02f, {255, 0, 255, 0}},   // bottom edge, steps of one
        {{0.97f, 1.0f}, 8.0f, 0.75f, {1, 2, 3, 4}},      // top-right corner
        {{0.52f, 0.47f}, 1.4f, 0.6f, {90, 90, 90, 90}},  // rows of one to three texels
        {{0.5f, 0.5f}, 40.0f, 0.4f, {30, 200, 60, 255}}, // larger than the texture
    };
    for (const Case& c : cases) {
        // The pattern holds the brush's own colour, so every disc can meet texels that must stay
        // as they are next to others that must move.
        PaintCanvas canvas(Patterned(w, h, c.color));
        const TextureData before = canvas.texture();
        canvas.mutableTexture().TakeDirtyRect();
        BrushStamp s;
        s.uv = c.uv;
        s.radius = c.radius;
        s.hardness = 1.0f;
        s.opacity = c.opacity;
        s.color = c.color;
        const PixelRect rect = canvas.Stamp(s);
        // An opacity of 0.5 becomes 128, and 0.9 becomes 230 after rounding 230.4. The 0.02 case
        // becomes 5, where any rising gap up to 51 moves by a single step, as 51 * 5 is still
        // below 256.
        const int strength = static_cast<int>(std::lround(c.opacity * 256.0f));
        const glm::vec2 centre = CentreOf(s, w, h);
        int moved = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = glm::length(glm::vec2(x, y) - centre);
                const Texel old = before.GetPixel(x, y), now = canvas.texture().GetPixel(x, y);
                if (now != old) {
                    ++moved;
                    EXPECT_TRUE(x >= rect.x && x < rect.x + rect.width && y >= rect.y &&
                                y < rect.y + rect.height)
                        << "changed texel " << x << "," << y << " outside the reported rectangle";
                }
                // Texels within 0.01 of the rim are left unchecked on both sides, because float
                // rounding decides whether they belong to the disc.
                if (d > c.radius + 0.01f) {
                    EXPECT_EQ(now, old) << "outside the disc at " << x << "," << y;
                } else if (d < c.radius - 0.01f) {
                    const Texel want{Toward(old.r, c.color.r, strength), Toward(old.g, c.color.g, strength),
                                     Toward(old.b, c.color.b, strength), Toward(old.a, c.color.a, strength)};
                    EXPECT_EQ(now, want) << "radius " << c.radius << " at " << x << "," << y;
                }
            }
        EXPECT_GT(moved, 0);
        // The rectangle the stamp returns and the one pending in the texture have to be the same,
        // so a caller may rely on either.
        const PixelRect dirty = canvas.mutableTexture().TakeDirtyRect();
        EXPECT_EQ(dirty.x, rect.x);
        EXPECT_EQ(dirty.width, rect.width);
        EXPECT_EQ(dirty.y, rect.y);
        EXPECT_EQ(dirty.height, rect.height);
    }
}

TEST(PaintCanvas, SoftStampsFallOffLinearlyFromTheCoreToTheRim) {
    // The brush's look: each texel moves by the strength at its distance d, full out to
    // hardness * r and then falling linearly to 0 at r, give or take one step of 256 for
    // rounding. Off-centre stamps and part opacity too.
    struct Case {
        float radius, hardness, opacity;
        glm::vec2 uv;
    };
    // Hardness stays below 1 throughout, since the expected falloff divides by 1 - hardness.
    const Case cases[] = {
        {20.0f, 0.8f, 1.0f, {0.5f, 0.5f}},   {20.0f, 0.5f, 1.0f, {0.43f, 0.61f}}, {17.3f, 0.0f, 1.0f, {0.52f, 0.47f}},
        {11.0f, 0.95f, 1.0f, {0.5f, 0.5f}},  {20.0f, 0.8f, 0.4f, {0.5f, 0.5f}},   {5.5f, 0.3f, 0.7f, {0.2f, 0.8f}},
        {30.0f, 0.6f, 1.0f, {0.95f, 0.1f}},  // over two edges
    };
    const int n = 64;
    for (const Case& c : cases) {
        PaintCanvas canvas(TextureData(n, n, kDirty));
        BrushStamp s;
        s.uv = c.uv;
        s.radius = c.radius;
        s.hardness = c.hardness;
        s.opacity = c.opacity;
        s.color = kReference;
        canvas.Stamp(s);
        const glm::vec2 centre = CentreOf(s, n, n);
        const int full = static_cast<int>(std::lround(c.opacity * 256.0f));
        int soft = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The expected distance is worked out in double, so the one-step allowance is not
                // used up by rounding on the test's side.
                const double d = std::hypot(double(x) - centre.x, double(y) - centre.y);
                if (d > c.radius) continue;
                // For r = 20 and hardness 0.8, a texel at d = 18 gets (1 - 0.9) / 0.2 = 0.5, a
                // strength of 128 at full opacity. Inside the core the quotient passes 1 and is
                // clamped.
                const double share = std::clamp((1.0 - d / c.radius) / (1.0 - c.hardness), 0.0, 1.0);
                const int strength = static_cast<int>(std::floor(full * share));
                const Texel now = canvas.texture().GetPixel(x, y);
                bool matches = false;
                // One strength has to explain all four channels at once. Channels that each fit a
                // different neighbouring strength do not pass.
                for (int k = std::max(0, strength - 1); k <= std::min(full, strength + 1); ++k) {
                    const Texel want{Toward(kDirty.r, kReference.r, k), Toward(kDirty.g, kReference.g, k),
                                     Toward(kDirty.b, kReference.b, k), Toward(kDirty.a, kReference.a, k)};
                    matches = matches || now == want;
                }
                EXPECT_TRUE(matches) << "radius " << c.radius << " hardness " << c.hardness << " opacity "
                                     << c.opacity << " at " << x << "," << y << " (strength " << strength << ")";
                // Counts texels on the slope itself. With hardness 0.95 and r = 11 the fade is
                // only 0.55 texels wide, so a case could otherwise pass without having tested any
                // falloff.
                soft += strength > 0 && strength < full;
            }
        EXPECT_GT(soft, 0) << "radius " << c.radius << " hardness " << c.hardness;
    }
}

TEST(PaintCanvas, SoftStampsFillTheirCoreAndFadeEvenlyToTheRim) {
    const int n = 64;
    const float radius = 20.0f;
    for (float hardness : {0.0f, 0.5f, 0.8f, 0.97f}) {
        PaintCanvas canvas(TextureData(n, n, kDirty));
        BrushStamp s;
        // Both quotients are exact in float because n is a power of two, so the centre sits
        // precisely on a texel and the mirror checks below can ask for equal texels with no
        // tolerance. Opacity is left at its default, which must be full for the core check to
        // hold.
        s.uv = {31.5f / n, 30.5f / n};  // centre on texel (31, 30)
        s.radius = radius;
        s.hardness = hardness;
        s.color = kReference;
        canvas.Stamp(s);
        const TextureData& t = canvas.texture();
        // The largest difference over the four channels. The bytes are promoted to int before the
        // subtraction, so a negative result survives until abs.
        auto gap = [](Texel a, Texel b) {
            return std::max(std::max(std::abs(a.r - b.r), std::abs(a.g - b.g)),
                            std::max(std::abs(a.b - b.b), std::abs(a.a - b.a)));
        };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float d = glm::length(glm::vec2(x - 31, y - 30));
                const Texel now = t.GetPixel(x, y);
                if (d > radius + 0.01f) {
                    EXPECT_EQ(now, kDirty) << x << "," << y;
                }
                // The check stops one texel short of the core's edge to leave room for rounding.
                // With hardness 0 the limit is negative, so no texel is checked here and only the
                // fade is tested.
                if (d < hardness * radius - 1.0f) {
                    EXPECT_EQ(now, kReference) << hardness << " " << x << "," << y;
                }
                // The same distance gives the same texel on both sides and above and below.
                if (x >= 31 - 20 && x <= 31 + 20) {
                    // The mirror of x around 31 is 62 - x. The guard keeps x between 11 and 51,
                    // where the mirror is in the same range; without it x = 63 would ask for
                    // column -1.
                    EXPECT_EQ(now, t.GetPixel(62 - x, y)) << x << "," << y;
                }
                if (y >= 30 - 20 && y <= 30 + 20) {
                    EXPECT_EQ(now, t.GetPixel(x, 60 - y)) << x << "," << y;
                }
            }
        // Along the centre row the texels get no nearer the colour as the distance grows, and
        // the centre is nearest.
        for (int k = 1; k <= 21; ++k)
            EXPECT_GE(gap(t.GetPixel(31 + k, 30), kReference), gap(t.GetPixel(31 + k - 1, 30), kReference))
                << "hardness " << hardness << " at " << k;
        // A canvas left unpainted would pass the row check above, with equal gaps all along. This
        // line requires that the centre really moved towards the colour.
        EXPECT_LT(gap(t.GetPixel(31, 30), kReference), gap(kDirty, kReference));
    }
}

// Records what a change reports and checks it against the texture.
class SpanChecker : public TexelListener {
public:
    explicit SpanChecker(const PaintCanvas& canvas) : canvas_(canvas) {}

    // Runs before the texels are written. A failed ASSERT leaves only this callback, not the test,
    // and open_ then stays false, so the matching OnTexelsChanged fails too.
    void OnTexelsChanging(std::span<const TexelSpan> rows) override {
        const TextureData& t = canvas_.texture();
        ASSERT_FALSE(open_) << "two changes at once";
        ASSERT_FALSE(rows.empty()) << "a change of no rows";
        for (const TexelSpan& span : rows) {
            ASSERT_GE(span.x, 0);
            ASSERT_GE(span.y, 0);
            ASSERT_GT(span.count, 0);
            ASSERT_LE(span.x + span.count, t.width());
            ASSERT_LT(span.y, t.height());
            // The pointer leads to the span's first texel inside the live texture, so texels[i] is
            // column span.x + i, before the change here and after it in OnTexelsChanged.
            ASSERT_EQ(span.texels, t.pixels().data() + span.y * t.width() + span.x) << "not the texture's own row";
            // fillX means something only when the count is positive, so an empty fill is not held
            // to the span's bounds.
            if (span.fillCount > 0) {
                EXPECT_GE(span.fillX, span.x);
                EXPECT_LE(span.fillX + span.fillCount, span.x + span.count);
            }
            // One change may arrive as several pairs of calls. This loop compares with the rows of
            // earlier pairs and the next with rows of the same call, so a row can appear only once
            // in the whole change.
            for (const TexelSpan& s : spans) EXPECT_NE(s.y, span.y) << "row " << span.y << " reported twice";
            for (const TexelSpan& s : rows) {
                if (&s != &span) {
                    EXPECT_NE(s.y, span.y) << "row " << span.y << " reported twice";
                }
            }
        }
        open_ = true;
        // A copy is kept because the announced spans belong to the caller. Afterwards their place
        // and extent must be as announced.
        last_.assign(rows.begin(), rows.end());
    }
    void OnTexelsChanged(std::span<const TexelSpan> rows) override {
        ASSERT_TRUE(open_);
        open_ = false;
        ASSERT_EQ(rows.size(), last_.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TexelSpan& span = rows[k];
            EXPECT_EQ(span.x, last_[k].x);
            EXPECT_EQ(span.y, last_[k].y);
            EXPECT_EQ(span.count, last_[k].count);
            EXPECT_EQ(span.fillX, last_[k].fillX);
            EXPECT_EQ(span.fillCount, last_[k].fillCount);
            // Fill positions are texture columns while texels starts at span.x, hence the offset.
            // With span.x = 10 and fillX = 14 the first filled texel is texels[4].
            for (int i = 0; i < span.fillCount; ++i)
                EXPECT_EQ(span.texels[span.fillX - span.x + i], span.fill) << "fill at " << span.fillX + i << "," << span.y;
            spans.push_back(span);
        }
    }
    void OnTextureReset(const TextureData&) override {}

    // Grows over every pair of calls. The test clears it before each change, otherwise rows from
    // the previous one would be taken for duplicates.
    std::vector<TexelSpan> spans;  // of the current change

private:
    const PaintCanvas& canvas_;
    bool open_ = false;
    std::vector<TexelSpan> last_;
};

TEST(PaintCanvas, ListenersSeeEveryChangedTexelInTheRowsReported) {
    const int w = 50, h = 37;
    PaintCanvas canvas(Patterned(w, h, kReference));
    SpanChecker checker(canvas);
    canvas.AddListener(&checker);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-0.15f, 1.15f), unit(0.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const TextureData before = canvas.texture();
        checker.spans.clear();
        PixelRect rect;
        if (i % 9 == 8) {
            // The corner can be negative or beyond the far edge, so fills get clipped and some may
            // miss the texture altogether, in which case nothing may be reported.
            const int x = static_cast<int>(u(rng) * w) - 3, y = static_cast<int>(u(rng) * h) - 3;
            rect = canvas.FillRect({x, y, 1 + static_cast<int>(unit(rng) * 20), 1 + static_cast<int>(unit(rng) * 20)},
                                   i % 2 ? kReference : kDirty);
        } else {
            BrushStamp s;
            s.uv = {u(rng), u(rng)};
            // The product of two draws favours small brushes: radii run from 0.5 to 25.5 but
            // average about 6.75.
            s.radius = 0.5f + 25.0f * unit(rng) * unit(rng);
            s.hardness = i % 4 == 0 ? 1.0f : unit(rng);
            s.opacity = i % 3 == 0 ? 1.0f : unit(rng);
            s.color = i % 5 < 3 ? kReference : Texel{static_cast<std::uint8_t>(i), 77, 200, 3};
            rect = canvas.Stamp(s);
        }
        // The returned rectangle and the reports must agree on whether anything happened at all.
        ASSERT_EQ(rect.empty(), checker.spans.empty()) << "change " << i;
        for (const TexelSpan& s : checker.spans) {
            EXPECT_TRUE(s.x >= rect.x && s.x + s.count <= rect.x + rect.width && s.y >= rect.y &&
                        s.y < rect.y + rect.height)
                << "change " << i << ": row " << s.y << " outside the rectangle";
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The demand goes one way: a changed texel must lie in a reported row, but a
                // reported row may also hold texels that kept their value.
                if (canvas.texture().GetPixel(x, y) == before.GetPixel(x, y)) continue;
                const bool reported = std::any_of(checker.spans.begin(), checker.spans.end(), [&](const TexelSpan& s) {
                    return s.y == y && x >= s.x && x < s.x + s.count;
                });
                ASSERT_TRUE(reported) << "change " << i << ": texel " << x << "," << y << " changed unreported";
            }
    }
    canvas.RemoveListener(&checker);
}

// Watches one colour and checks, texel by texel, what a change reports about it.
class WatchChecker : public TexelListener {
public:
    explicit WatchChecker(Texel watched) : watched_(watched) {}

    // Returning true hands over a colour to be watched. The reports can then carry, for each row,
    // how many texels left or reached it.
    bool WatchedColour(Texel& colour) const override {
        colour = watched_;
        return true;
    }
    void OnTexelsChanging(std::span<const TexelSpan> rows) override {
        before_.clear();
        // The texels are copied because the span points into the texture, which is about to be
        // overwritten.
        for (const TexelSpan& span : rows) before_.emplace_back(span.texels, span.texels + span.count);
    }
    void OnTexelsChanged(std::span<const TexelSpan> rows) override {
        ASSERT_EQ(rows.size(), before_.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TexelSpan& span = rows[k];
            ++spans;
            if (!span.watching) continue;  // fills report no watch
            ++watchedSpans;
            ASSERT_EQ(span.watched, watched_);
            int sum = 0;
            // A texel that leaves the watched colour adds 1, one that arrives at it takes 1 away,
            // and one that keeps it adds 0. Two leaving and one arriving give +1, which is the
            // change in the number of texels that differ from the colour.
            for (int i = 0; i < span.count; ++i) sum += (before_[k][i] == watched_) - (span.texels[i] == watched_);
            ASSERT_EQ(span.watchSum, sum) << "row " << span.y;
            // Counts rows whose net sum is not zero. A row where one texel leaves and another
            // arrives cancels out and is not counted.
            moved += sum != 0;
        }
    }
    void OnTextureReset(const TextureData&) override {}

    int spans = 0, watchedSpans = 0, moved = 0;

private:
    Texel watched_;
    std::vector<std::vector<Texel>> before_;  // each row's texels before the change
};

TEST(PaintCanvas, StampsReportEveryTexelThatComesToHoldOrLeavesTheWatchedColour) {
    const int w = 61, h = 45;
    const Texel watched{120, 130, 140, 150};
    PaintCanvas canvas(Patterned(w, h, watched));
    WatchChecker checker(watched);
    // A counter of another colour comes second: it sees the reports for the first listener's
    // colour and must count its own way.
    TexelCounter other({}, kReference, 0.0f);
    other.Recount(canvas.texture());
    canvas.AddListener(&checker);
    canvas.AddListener(&other);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-0.2f, 1.2f), unit(0.0f, 1.0f);
    // The last colour is a single step of red away from the watched one, so a comparison that is
    // even slightly loose would give wrong sums.
    const Texel colours[] = {watched, kReference, kDirty, Texel{121, 130, 140, 150}};
    for (int i = 0; i < 400; ++i) {
        // Fills come at odd values of i and so use only the second and fourth colours. The watched
        // colour and kDirty are laid down by stamps alone.
        if (i % 10 == 9) {
            canvas.FillRect({static_cast<int>(u(rng) * w) - 4, static_cast<int>(u(rng) * h) - 4,
                             1 + static_cast<int>(unit(rng) * 20), 1 + static_cast<int>(unit(rng) * 12)},
                            colours[i % 4]);
        } else {
            BrushStamp s;
            s.uv = {u(rng), u(rng)};
            // Radii from under a texel to wider than the texture, so rows of every length and
            // cores of every width come up.
            s.radius = 0.3f + 40.0f * unit(rng) * unit(rng);
            s.hardness = i % 5 == 0 ? 1.0f : unit(rng);
            // Unless it is set to 1, the opacity lies between 0.05 and 1.05, so a few stamps ask
            // for slightly more than full strength.
            s.opacity = i % 3 == 0 ? 1.0f : 0.05f + unit(rng);
            s.color = colours[i % 4];
            canvas.Stamp(s);
        }
        // The checker's ASSERTs end its callback and not this test, so the loop asks here and
        // stops at the first change that went wrong.
        ASSERT_FALSE(HasFailure()) << "change " << i;
        TexelCounter fresh = other;
        fresh.Recount(canvas.texture());
        ASSERT_EQ(other.differing(), fresh.differing()) << "after " << i;
    }
    // The checker skips rows without a watch, so with none watched it would have compared no sums
    // at all.
    EXPECT_GT(checker.watchedSpans, 0);
    EXPECT_GT(checker.moved, 0);  // the reports are not all zero
    canvas.RemoveListener(&other);
    canvas.RemoveListener(&checker);
}

TEST(PaintCounter, FillsAndStampsOverRunsOfEveryLengthMatchARecount) {
    const int w = 37, h = 29;
    // Masks: none (all texels), stripes whose runs are 1 to 6 texels long, and a triangle.
    std::vector<std::uint8_t> stripes(static_cast<std::size_t>(w) * h);
    // The inner loop advances x and each outer step flips on and off. The rule for the next run
    // turns 1 + y % 6 into 6 and 6 back again, so row 2 has 3 texels on, 6 off, 3 on and so on.
    // Counted runs thus grow from 1 to 6 over the rows, with gaps of six.
    for (int y = 0; y < h; ++y)
        for (int x = 0, run = 1 + y % 6, on = 1; x < w; on ^= 1, run = 1 + (run * 5 + y) % 6)
            for (int k = 0; k < run && x < w; ++k, ++x) stripes[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(on);
    const std::vector<std::uint8_t> masks[] = {{}, stripes, BuildUvCoverageMask(LowerLeftTriangle(), 0, w, h)};
    for (const auto& mask : masks)
        for (float threshold : {0.0f, 0.1f}) {
            PaintCanvas canvas(Patterned(w, h, kReference));
            TexelCounter counter(mask, kReference, threshold);
            counter.Recount(canvas.texture());
            canvas.AddListener(&counter);
            // Seeded afresh for each pair of mask and threshold, so all six go through the same
            // sequence of changes and a failure in one can be set against the others.
            std::mt19937 rng(3);
            std::uniform_real_distribution<float> u(-0.2f, 1.2f), unit(0.0f, 1.0f);
            // Its largest channel gap is 12 of 255. The same texel differs from the reference at
            // threshold 0 and matches it at 0.1, so painting it has to move one count and not the
            // other.
            const Texel near{250, 252, 255, 12};  // within 0.1 of the reference
            const Texel colours[] = {kReference, kDirty, near};
            for (int i = 0; i < 120; ++i) {
                const Texel colour = colours[i % 3];
                if (i % 4 == 0) {
                    canvas.FillRect({static_cast<int>(u(rng) * w) - 4, static_cast<int>(u(rng) * h) - 4,
                                     1 + static_cast<int>(unit(rng) * 15), 1 + static_cast<int>(unit(rng) * 9)},
                                    colour);
                } else {
                    BrushStamp s;
                    s.uv = {u(rng), u(rng)};
                    s.radius = 0.5f + 14.0f * unit(rng);
                    s.hardness = i % 2 ? 1.0f : unit(rng);
                    // Part opacity comes up only when i is a multiple of three, which is also when
                    // the colour is kReference. The other two colours are stamped at full opacity.
                    s.opacity = i % 3 ? 1.0f : unit(rng);
                    s.color = colour;
                    canvas.Stamp(s);
                }
                // Here the recount follows every single change, so a failure names the very fill
                // or stamp that broke the count.
                TexelCounter fresh = counter;
                fresh.Recount(canvas.texture());
                ASSERT_EQ(counter.differing(), fresh.differing())
                    << "mask " << (&mask - masks) << " threshold " << threshold << " after " << i;
                ASSERT_EQ(counter.total(), fresh.total());
            }
            canvas.RemoveListener(&counter);
        }

    // A counter that has never counted follows no change and reports nothing until it counts.
    PaintCanvas canvas(TextureData(w, h, kDirty));
    TexelCounter late(stripes, kReference, 0.0f);
    // Registered without a count on purpose, so the fill below reaches a counter that has no
    // starting number to add to.
    canvas.AddListener(&late);
    canvas.FillRect({0, 0, w, h / 2}, kReference);
    EXPECT_EQ(late.total(), 0);
    EXPECT_EQ(late.Ratio(), 0.0f);
    // The first count reads the texture as it stands, so it takes in the fill made while the
    // counter was idle.
    late.Recount(canvas.texture());
    TexelCounter fresh(stripes, kReference, 0.0f);
    fresh.Recount(canvas.texture());
    EXPECT_EQ(late.differing(), fresh.differing());
    // The fill covered rows 0 to 13 of 29, and the stripes below it still lie over kDirty.
    // Requiring a positive count rules out two counters that agree only because both are zero.
    EXPECT_GT(late.differing(), 0);
    canvas.RemoveListener(&late);
}

}  // namespace
}  // namespace plat
