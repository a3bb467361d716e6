#pragma once
// Counts the texels of a texture that differ from a reference colour, over a mask of the texels
// a mesh's texture coordinates cover. Kept exact by listening to a PaintCanvas: each changed row
// is counted before the change and after it (a filled part from its colour alone), over the
// mask's runs of counted texels; or, when the painter reports how many texels came to hold the
// reference or stopped holding it and the row lies whole in counted texels, from that alone.
#include <cstdint>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/mesh/paint_canvas.h"

namespace plat {

// Texels whose centre lies in a triangle of the sub-mesh's texture coordinates (either winding,
// edges included). subMesh < 0 takes every sub-mesh. Without uv nothing is covered.
std::vector<std::uint8_t> BuildUvCoverageMask(const Mesh& mesh, int subMesh, int width,
                                              int height);

class TexelCounter : public TexelListener {
public:
    // `mask`: one byte per texel (non-zero = counted), or empty to count every texel.
    // A texel differs when some channel is farther from the reference than threshold (0..1).
    TexelCounter(std::vector<std::uint8_t> mask, Texel reference, float threshold);

    void Recount(const TextureData& texture);  // full pass; also run on a texture reset
    int total() const { return total_; }
    int differing() const { return differing_; }
    // Share of counted texels that differ; 0 when nothing is counted.
    float Ratio() const { return total_ > 0 ? static_cast<float>(differing_) / total_ : 0.0f; }

    bool Differs(Texel c) const;
    Texel reference() const { return reference_; }

    void OnTexelsChanging(std::span<const TexelSpan> rows) override;
    void OnTexelsChanged(std::span<const TexelSpan> rows) override;
    void OnTextureReset(const TextureData& texture) override { Recount(texture); }
    // Exact counting (threshold 0) of a row that is counted whole only needs to know how many
    // texels come to hold the reference or stop holding it.
    bool WatchedColour(Texel& colour) const override;

private:
    // The mask as runs of counted texels per row, built for the width the counter last saw.
    struct Run {
        int begin, end;  // [begin, end) in the row
    };
    void BuildRuns();
    bool Follows(const TexelSpan& span) const;
    template <class Piece>
    void ForCounted(int y, int x0, int x1, Piece piece) const;
    int CountDiffering(const Texel* texels, int n) const;  // texels that differ, mask aside
    bool TakesTotal(const TexelSpan& span) const;  // the span's watched total is the change
    void CountBefore(const TexelSpan& span);  // takes the row's differing texels off
    void CountAfter(const TexelSpan& span);   // and adds them back once it changed

    std::vector<std::uint8_t> mask_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_;  // row y's runs are [rowRuns_[y], rowRuns_[y + 1])
    std::vector<char> wholeRows_;  // by row: one run holds the whole row
    int runsWidth_ = 0;
    Texel reference_;
    int threshold_;  // in 0..255 steps
    int width_ = 0, height_ = 0;  // of the texture last counted; 0 before the first count
    int total_ = 0;
    int differing_ = 0;
};

}  // namespace plat
