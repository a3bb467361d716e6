#pragma once
// Watches one paintable texture and reports Ratio(): the share of counted texels that differ
// from `color` by more than `threshold` (0..1 per channel), counting only texels covered by the
// texture coordinates of `mask` (sub-mesh `maskSubMesh`); 0 when nothing is counted. The count
// follows every stamp incrementally; the texture is scanned once, when counting starts.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/painting/paintable_texture.h"
#include "platform/mesh/texel_counter.h"

namespace plat {

class ChangeCounter : public Component {
    PLAT_COMPONENT(ChangeCounter)
public:
    Ref<PaintableTexture> paintableTexture;
    Vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
    float threshold = 0.0f;
    std::shared_ptr<const Mesh> mask;  // null: every texel counts
    int maskSubMesh = 0;

    ChangeCounter() = default;
    ChangeCounter(const ChangeCounter& other);
    ~ChangeCounter() override;

    void Fields(FieldVisitor& v) override {
        v("paintableTexture", paintableTexture)("color", color)("threshold", threshold)(
            "maskSubMesh", maskSubMesh);
    }

    float Ratio();
    int total();
    int differing();

    void OnEnable() override { Bind(); }
    void OnDisable() override { Unbind(); }
    void OnDestroy() override { Unbind(); }

private:
    void Bind();
    void Unbind();
    std::unique_ptr<TexelCounter> counter_;
    Ref<PaintableTexture> bound_;
};

}  // namespace plat
