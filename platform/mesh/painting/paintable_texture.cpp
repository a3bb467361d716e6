// Reading the slot's texture once and writing back only the changed rectangle.
#include "platform/mesh/painting/paintable_texture.h"

#include "platform/mesh/mesh_access.h"

namespace plat {

PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Component(other),
      slot(other.slot),
      textureName(other.textureName),
      width(other.width),
      height(other.height),
      clearColor(other.clearColor) {}

PaintCanvas& PaintableTexture::canvas() {
    if (!canvas_) {
        TextureData texels;
        const auto& access = GetMeshAccess();
        const bool read =
            access.readTexture && access.readTexture(gameObject(), slot, textureName, texels);
        if (!read) texels = TextureData(width, height, Texel::FromFloat(clearColor));
        canvas_ = std::make_unique<PaintCanvas>(std::move(texels));
        // A texture read from the renderer is already shown; a made-up one is sent at Flush.
        if (read) canvas_->mutableTexture().TakeDirtyRect();
        else canvas_->mutableTexture().MarkDirty({0, 0, canvas_->texture().width(),
                                                  canvas_->texture().height()});
    }
    return *canvas_;
}

void PaintableTexture::Flush() {
    if (!canvas_) return;
    const PixelRect changed = canvas_->mutableTexture().TakeDirtyRect();
    if (changed.empty()) return;
    const auto& access = GetMeshAccess();
    if (access.writeTexture)
        access.writeTexture(gameObject(), slot, textureName, canvas_->texture(), changed);
}

}  // namespace plat
