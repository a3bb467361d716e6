#pragma once
// An image: a sprite (or plain colour when it has none) drawn simple, sliced or filled.
// Named UiImage because plat::Image is the pixel buffer of the PNG codec.
#include "platform/ui/graphic.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/sprite.h"

namespace plat {

class UiImage final : public Graphic {
    PLAT_COMPONENT(UiImage)
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // FillOrigin or RadialOrigin, by method
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced images: > 1 makes the borders thinner, < 1 thicker.
    float pixelsPerUnitMultiplier = 1.0f;

    // A copy of the shape drawn first, offset and tinted: a soft drop shadow, or the darker lip
    // under a button that makes it look pressable. Pointers ignore it.
    struct Shadow {
        bool enabled = false;
        Vec2 offset{0.0f, -10.0f};
        Color color = Color(0, 0, 0, 0.2f);
        void Fields(FieldVisitor& f) {
            Vec4 c = color.ToVec4();
            f("enabled", enabled)("offset", offset)("color", c);
            color = Color::FromVec4(c);
        }
    } shadow;

    // Sets the size to the sprite's size in texels.
    void SetNativeSize();
    // The rectangle actually drawn (the sprite's aspect kept when asked).
    UiRect DrawRect() const;

    bool BuildMesh(UiMesh& out, const GraphicBuildContext& context) const override;
    bool WriteMeshKey(MeshKey& key, const GraphicBuildContext& context) const override;
    void Fields(FieldVisitor& f) override;

private:
    bool BuildShape(UiMesh& out, UiRect rect, Color shade) const;
};

}  // namespace plat
