// Coverage masks by edge functions over each uv triangle's texel box; counts by span deltas.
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

TexelCounter::TexelCounter(std::vector<std::uint8_t> mask, Texel reference, float threshold)
    : mask_(std::move(mask)),
      reference_(reference),
      threshold_(static_cast<int>(std::floor(std::clamp(threshold, 0.0f, 1.0f) * 255.0f))) {}

bool TexelCounter::Differs(Texel c) const {
    const int d = std::max(std::max(std::abs(c.r - reference_.r), std::abs(c.g - reference_.g)),
                           std::max(std::abs(c.b - reference_.b), std::abs(c.a - reference_.a)));
    return d > threshold_;
}

void TexelCounter::Recount(const TextureData& texture) {
    width_ = texture.width();
    const auto& px = texture.pixels();
    const bool all = mask_.empty();
    if (!all && mask_.size() != px.size()) {
        LogWarning("TexelCounter: mask size does not match the texture; nothing is counted");
        total_ = differing_ = 0;
        mask_.assign(px.size(), 0);
        runsWidth_ = 0;  // the runs followed the old mask
        return;
    }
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
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

void TexelCounter::OnTexelsChanged(const TexelSpan& span) {
    const bool all = mask_.empty();
    const std::size_t rowStart = static_cast<std::size_t>(span.y) * width_ + span.x;
    int delta = 0;
    if (threshold_ == 0) {
        // Exact comparison: a texel differs when it is not the reference, bit for bit.
        std::uint32_t ref;
        std::memcpy(&ref, &reference_, sizeof ref);
        // Two plain loops the compiler can vectorise: with and without a mask.
        const std::uint32_t* before = reinterpret_cast<const std::uint32_t*>(span.before);
        const std::uint32_t* after = reinterpret_cast<const std::uint32_t*>(span.after);
        if (all) {
            for (int i = 0; i < span.count; ++i)
                delta += static_cast<int>(after[i] != ref) - static_cast<int>(before[i] != ref);
        } else if (width_ > 0) {
            // Only the counted runs of the row, each compared without the mask.
            if (runsWidth_ != width_) BuildRuns();
            if (span.y < 0 || span.y + 1 >= static_cast<int>(rowRuns_.size())) return;
            const int x0 = span.x, x1 = span.x + span.count;
            const Run* r = runs_.data() + rowRuns_[static_cast<std::size_t>(span.y)];
            const Run* rEnd = runs_.data() + rowRuns_[static_cast<std::size_t>(span.y) + 1];
            for (; r != rEnd; ++r) {
                const int a = std::max(r->begin, x0) - x0, b = std::min(r->end, x1) - x0;
                for (int i = a; i < b; ++i)
                    delta += static_cast<int>(after[i] != ref) - static_cast<int>(before[i] != ref);
            }
        } else {
            const std::uint8_t* m = mask_.data() + rowStart;
            for (int i = 0; i < span.count; ++i) {
                const int d = static_cast<int>(after[i] != ref) - static_cast<int>(before[i] != ref);
                delta += d & -static_cast<int>(m[i] != 0);
            }
        }
        differing_ += delta;
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        if (!all && !mask_[rowStart + i]) continue;
        if (span.before[i] == span.after[i]) continue;
        delta += static_cast<int>(Differs(span.after[i])) - static_cast<int>(Differs(span.before[i]));
    }
    differing_ += delta;
}

}  // namespace plat
