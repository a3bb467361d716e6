// Coverage masks by edge functions over each uv triangle's texel box; counts by span deltas,
// four texels compared at a time.
#include "platform/mesh/texel_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace plat {

std::vector<std::uint8_t> BuildUvCoverageMask(const Mesh& mesh, int subMesh, int width,
                                              int height) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(std::max(width, 0)) *
                                       std::max(height, 0),
                                   0);
    if (mask.empty() || !mesh.HasUv()) return mask;
    auto rasterise = [&](const std::vector<std::uint32_t>& idx) {
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= mesh.uv.size() || idx[i + 1] >= mesh.uv.size() ||
                idx[i + 2] >= mesh.uv.size())
                continue;
            // Texel space: texel (x, y) has its centre at (x + 0.5, y + 0.5).
            const glm::vec2 s(static_cast<float>(width), static_cast<float>(height));
            const glm::vec2 a = mesh.uv[idx[i]] * s, b = mesh.uv[idx[i + 1]] * s,
                            c = mesh.uv[idx[i + 2]] * s;
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (area == 0.0f) continue;
            const float sign = area > 0.0f ? 1.0f : -1.0f;
            const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            const int x0 = std::max(0, static_cast<int>(std::ceil(lo.x - 0.5f)));
            const int x1 = std::min(width - 1, static_cast<int>(std::floor(hi.x - 0.5f)));
            const int y0 = std::max(0, static_cast<int>(std::ceil(lo.y - 0.5f)));
            const int y1 = std::min(height - 1, static_cast<int>(std::floor(hi.y - 0.5f)));
            auto edge = [](const glm::vec2& p, const glm::vec2& q, float x, float y) {
                return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
            };
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    if (sign * edge(a, b, px, py) >= 0.0f && sign * edge(b, c, px, py) >= 0.0f &&
                        sign * edge(c, a, px, py) >= 0.0f)
                        mask[static_cast<std::size_t>(y) * width + x] = 1;
                }
        }
    };
    if (subMesh < 0) {
        for (const auto& s : mesh.subMeshes) rasterise(s);
    } else if (subMesh < static_cast<int>(mesh.subMeshes.size())) {
        rasterise(mesh.subMeshes[static_cast<std::size_t>(subMesh)]);
    } else {
        LogWarning("BuildUvCoverageMask: mesh '" + mesh.name + "' has no sub-mesh " +
                   std::to_string(subMesh));
    }
    return mask;
}

namespace {

typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
typedef std::int32_t I32x4 __attribute__((vector_size(16)));

inline std::uint32_t Pack(Texel t) {
    std::uint32_t v;
    std::memcpy(&v, &t, sizeof v);
    return v;
}

inline I32x4 Lanes(int first) { return I32x4{first, first + 1, first + 2, first + 3}; }

// Texels of t[0, n) that are not `ref`, bit for bit: four compared at a time, and then the
// last four (which may overlap the ones before) for the texels not yet compared.
inline int CountNotEqual(const Texel* t, int n, std::uint32_t ref) {
    if (n < 4) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += Pack(t[i]) != ref;
        return count;
    }
    const U32x4 r = {ref, ref, ref, ref};
    auto four = [&](const Texel* p) {
        U32x4 v;
        std::memcpy(&v, p, sizeof v);
        return v != r;  // -1 where they differ
    };
    I32x4 acc = {}, acc2 = {};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        acc += four(t + i);
        acc2 += four(t + i + 4);
    }
    if (i + 4 <= n) {
        acc += four(t + i);
        i += 4;
    }
    acc += (four(t + n - 4) & (Lanes(n - 4) >= i)) + acc2;
    return -(acc[0] + acc[1] + acc[2] + acc[3]);
}

// Texels of t[0, n) with some channel farther than `threshold` from `ref`, four at a time as
// above. Not inlined: exact counting (threshold 0) is the common case and stays lean.
[[gnu::noinline]] int CountBeyond(const Texel* t, int n, Texel ref, int threshold) {
    auto beyond = [&](Texel c) {
        const int d = std::max(std::max(std::abs(c.r - ref.r), std::abs(c.g - ref.g)),
                               std::max(std::abs(c.b - ref.b), std::abs(c.a - ref.a)));
        return static_cast<int>(d > threshold);
    };
    if (n < 4) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += beyond(t[i]);
        return count;
    }
    const std::uint32_t refWord = Pack(ref);
    const std::uint32_t limitWord = 0x01010101u * static_cast<std::uint32_t>(threshold);
    const U8x16 r = reinterpret_cast<U8x16>(U32x4{refWord, refWord, refWord, refWord});
    const U8x16 limit = reinterpret_cast<U8x16>(U32x4{limitWord, limitWord, limitWord, limitWord});
    auto four = [&](const Texel* p) {
        U8x16 v;
        std::memcpy(&v, p, sizeof v);
        const U8x16 distance = v > r ? v - r : r - v;
        return reinterpret_cast<U32x4>(distance > limit) != 0;  // -1 where a channel is beyond
    };
    I32x4 acc = {};
    int i = 0;
    for (; i + 4 <= n; i += 4) acc += four(t + i);
    acc += four(t + n - 4) & (Lanes(n - 4) >= i);
    return -(acc[0] + acc[1] + acc[2] + acc[3]);
}

}  // namespace

TexelCounter::TexelCounter(std::vector<std::uint8_t> mask, Texel reference, float threshold)
    : mask_(std::move(mask)),
      reference_(reference),
      threshold_(static_cast<int>(std::floor(std::clamp(threshold, 0.0f, 1.0f) * 255.0f))) {}

bool TexelCounter::WatchedColour(Texel& colour) const {
    if (threshold_ != 0) return false;
    colour = reference_;
    return true;
}

// The span's watched total is this counter's change when it watches the reference and the span
// lies whole inside one run of counted texels; else the counter counts the span itself.
inline bool TexelCounter::TakesTotal(const TexelSpan& span) const {
    if (!span.watching || threshold_ != 0 || Pack(span.watched) != Pack(reference_)) return false;
    if (mask_.empty() || wholeRows_[static_cast<std::size_t>(span.y)]) return true;
    const Run* r = runs_.data() + rowRuns_[static_cast<std::size_t>(span.y)];
    const Run* rEnd = runs_.data() + rowRuns_[static_cast<std::size_t>(span.y) + 1];
    const int end = span.x + span.count;
    for (; r != rEnd && r->begin <= span.x; ++r)
        if (r->end >= end) return true;
    return false;
}

bool TexelCounter::Differs(Texel c) const {
    if (threshold_ == 0) return Pack(c) != Pack(reference_);
    const int d = std::max(std::max(std::abs(c.r - reference_.r), std::abs(c.g - reference_.g)),
                           std::max(std::abs(c.b - reference_.b), std::abs(c.a - reference_.a)));
    return d > threshold_;
}

void TexelCounter::Recount(const TextureData& texture) {
    width_ = texture.width();
    height_ = texture.height();
    const auto& px = texture.pixels();
    const bool all = mask_.empty();
    if (!all && mask_.size() != px.size()) {
        LogWarning("TexelCounter: mask size does not match the texture; nothing is counted");
        total_ = differing_ = 0;
        mask_.assign(px.size(), 0);
        runsWidth_ = 0;  // the runs followed the old mask
        BuildRuns();
        return;
    }
    if (runsWidth_ != width_) BuildRuns();
    total_ = differing_ = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (!all && !mask_[i]) continue;
        ++total_;
        differing_ += Differs(px[i]);
    }
}

void TexelCounter::BuildRuns() {
    runs_.clear();
    rowRuns_.clear();
    wholeRows_.clear();
    runsWidth_ = width_;
    if (width_ <= 0 || mask_.empty()) return;
    const int rows = static_cast<int>(mask_.size() / static_cast<std::size_t>(width_));
    rowRuns_.reserve(static_cast<std::size_t>(rows) + 1);
    for (int y = 0; y < rows; ++y) {
        rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const std::uint8_t* m = mask_.data() + static_cast<std::size_t>(y) * width_;
        int x = 0;
        while (x < width_) {
            while (x < width_ && !m[x]) ++x;
            if (x == width_) break;
            const int begin = x;
            while (x < width_ && m[x]) ++x;
            runs_.push_back({begin, x});
        }
        wholeRows_.push_back(runs_.size() == rowRuns_.back() + 1 && runs_.back().begin == 0 &&
                             runs_.back().end == width_);
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

// Changes are followed only inside the texture last counted; before the first count there is
// nothing to adjust.
bool TexelCounter::Follows(const TexelSpan& span) const {
    return span.y >= 0 && span.y < height_ && span.x >= 0 && span.count > 0 &&
           span.x + span.count <= width_ && span.texels != nullptr;
}

// Calls piece(a, b) for each counted part [a, b) of [x0, x1) in row y: the whole range without
// a mask, else its overlap with each of the row's runs.
template <class Piece>
inline void TexelCounter::ForCounted(int y, int x0, int x1, Piece piece) const {
    if (mask_.empty()) {
        piece(x0, x1);
        return;
    }
    const Run* r = runs_.data() + rowRuns_[static_cast<std::size_t>(y)];
    const Run* rEnd = runs_.data() + rowRuns_[static_cast<std::size_t>(y) + 1];
    for (; r != rEnd && r->begin < x1; ++r) {
        const int a = std::max(r->begin, x0), b = std::min(r->end, x1);
        if (a < b) piece(a, b);
    }
}

inline int TexelCounter::CountDiffering(const Texel* texels, int n) const {
    if (threshold_ == 0) return CountNotEqual(texels, n, Pack(reference_));
    return CountBeyond(texels, n, reference_, threshold_);
}

void TexelCounter::CountBefore(const TexelSpan& span) {
    if (!Follows(span) || TakesTotal(span)) return;
    int n = 0;
    ForCounted(span.y, span.x, span.x + span.count,
               [&](int a, int b) { n += CountDiffering(span.texels + (a - span.x), b - a); });
    differing_ -= n;
}

void TexelCounter::CountAfter(const TexelSpan& span) {
    if (!Follows(span)) return;
    if (TakesTotal(span)) {
        differing_ += span.watchSum;
        return;
    }
    const int end = span.x + span.count;
    // The filled part all holds one colour: counted once; the rest is read back.
    const int fillA = std::clamp(span.fillX, span.x, end);
    const int fillB = span.fillCount > 0 ? std::clamp(span.fillX + span.fillCount, fillA, end) : fillA;
    const int fillDiffers = fillB > fillA && Differs(span.fill) ? 1 : 0;
    int n = 0;
    ForCounted(span.y, span.x, end, [&](int a, int b) {
        const int leftEnd = std::min(b, fillA), rightStart = std::max(a, fillB);
        if (a < leftEnd) n += CountDiffering(span.texels + (a - span.x), leftEnd - a);
        if (rightStart < b) n += CountDiffering(span.texels + (rightStart - span.x), b - rightStart);
        n += fillDiffers * std::max(0, std::min(b, fillB) - std::max(a, fillA));
    });
    differing_ += n;
}

void TexelCounter::OnTexelsChanging(std::span<const TexelSpan> rows) {
    for (const TexelSpan& span : rows) CountBefore(span);
}

void TexelCounter::OnTexelsChanged(std::span<const TexelSpan> rows) {
    for (const TexelSpan& span : rows) CountAfter(span);
}

}  // namespace plat
