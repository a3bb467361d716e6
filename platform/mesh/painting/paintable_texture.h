#pragma once
// One paintable texture: the named texture of one material slot of the object's renderer, kept
// as texels that brushes stamp into. The changed rectangle is written back to the renderer's
// texture once per frame (LateUpdate). A slot without that texture gets a blank one of
// `width` x `height` in `clearColor`.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/paint_canvas.h"

namespace plat {

class PaintableTexture : public Component {
    PLAT_COMPONENT(PaintableTexture)
public:
    int slot = 0;
    std::string textureName = "_MainTex";
    int width = 512, height = 512;
    Vec4 clearColor{1.0f};

    PaintableTexture() = default;
    PaintableTexture(int slotIndex, std::string name) : slot(slotIndex), textureName(std::move(name)) {}
    PaintableTexture(const PaintableTexture& other);

    void Fields(FieldVisitor& v) override {
        v("slot", slot)("textureName", textureName)("width", width)("height", height)(
            "clearColor", clearColor);
    }

    // The texels, read from the renderer on first use.
    PaintCanvas& canvas();
    PixelRect Paint(const BrushStamp& stamp) { return canvas().Stamp(stamp); }
    // Writes what changed since the last call back to the renderer's texture.
    void Flush();

    void LateUpdate() override { Flush(); }

private:
    std::unique_ptr<PaintCanvas> canvas_;
};

}  // namespace plat
