/*
 * Turns a sprite or a plain colour into mesh quads by choosing among the builders for simple,
 * sliced and filled shapes. BuildMesh runs BuildShape once for the shadow, if it is visible, and
 * once for the image, both into the same mesh. WriteMeshKey collects the component's own values
 * that this geometry depends on, so a new input to BuildShape belongs in the key as well.
 */
#include "platform/ui/image.h"

namespace plat {

void UiImage::SetNativeSize() {
    if (!sprite) return;
    // A sprite 200 texels wide at 50 pixels per unit becomes 400 wide. SetSize, unlike sizeDelta,
    // gives this result under stretched anchors too.
    rectTransform().SetSize(SpriteTexels(*sprite) * (100.0f / sprite->pixelsPerUnit));
}

UiRect UiImage::DrawRect() const {
    RectTransform& rt = rectTransform();
    UiRect r = rt.rect();
    if (preserveAspect && sprite && type != ImageType::Sliced)
        r = AspectFitRect(r, SpriteTexels(*sprite), rt.pivot());
    return r;
}

bool UiImage::BuildMesh(UiMesh& out, const GraphicBuildContext& context) const {
    // The shadow's triangles go in first, so that the image's own come later and lie over them.
    if (shadow.enabled && shadow.color.a > 0) {
        UiRect r = context.rect;
        r.x += shadow.offset.x;
        r.y += shadow.offset.y;
        Color c = shadow.color;
        c.a *= context.color.a;  // fades with the image and its groups
        BuildShape(out, r, c);
    }
    return BuildShape(out, context.rect, context.color);
}

bool UiImage::BuildShape(UiMesh& out, UiRect rect, Color shade) const {
    if (preserveAspect && sprite && type != ImageType::Sliced)
        rect = AspectFitRect(rect, SpriteTexels(*sprite), rectTransform().pivot());
    if (rect.width <= 0 || rect.height <= 0) return false;
    UiRect uv = sprite ? SpriteUvRect(*sprite) : UiRect{0, 0, 1, 1};
    out.texture = sprite ? sprite->texture : nullptr;
    // The mesh may already hold the shadow, so success is judged by what this call adds: a fill
    // amount of 0 adds nothing and returns false.
    size_t before = out.indices.size();
    // The sprite's borders in own units and in texture coordinates; false when it has none.
    Vec4 units(0.0f), uvBorder(0.0f);
    auto borders = [&] {
        Vec4 border = sprite ? SpriteBorder(*sprite) : Vec4(0.0f);
        if (!sprite || !sprite->texture || border == Vec4(0.0f)) return false;
        // A multiplier of zero or less counts as 1. With a border of 20 texels, 100 pixels per
        // unit and a multiplier of 2, ppu is 200 and the border is drawn 10 wide.
        float ppu = sprite->pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
        units = border * (100.0f / ppu);
        float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
        // Divided by the whole texture, not by the sprite's part of it, because uv is measured in
        // the texture.
        uvBorder = Vec4(border.x / tw, border.y / th, border.z / tw, border.w / th);
        return true;
    };
    switch (type) {
        case ImageType::Simple: BuildSimpleImage(out, rect, uv, shade); break;
        case ImageType::Sliced:
            if (borders()) BuildSlicedImage(out, rect, uv, units, uvBorder, shade);
            else BuildSimpleImage(out, rect, uv, shade);
            break;
        case ImageType::Filled:
            // A radial fill has no straight part to slice, so it takes the plain path even when
            // the sprite has borders.
            if (fillMethod != FillMethod::Radial360 && borders())
                BuildFilledSlicedImage(out, rect, uv, units, uvBorder, shade, fillMethod, fillOrigin, fillAmount);
            else
                BuildFilledImage(out, rect, uv, shade, fillMethod, fillOrigin, fillAmount, fillClockwise);
            break;
    }
    return out.indices.size() > before;
}

bool UiImage::WriteMeshKey(MeshKey& key, const GraphicBuildContext&) const {
    key.Add(sprite.get());
    if (sprite) {
        key.Add(sprite->texture.get());
        key.Add(sprite->rect);
        key.Add(sprite->pixelsPerUnit);
        // Simple images never read the borders, so a change of border leaves their key alone.
        if (type != ImageType::Simple) key.Add(SpriteBorder(*sprite));  // sliced and straight fills
    }
    key.Add(type);
    key.Add(fillMethod);
    key.Add(fillOrigin);
    key.Add(fillAmount);
    key.Add(fillClockwise);
    key.Add(preserveAspect);
    key.Add(pixelsPerUnitMultiplier);
    key.Add(shadow.enabled);
    key.Add(shadow.offset);
    key.Add(shadow.color);
    // The pivot places the shape within its rectangle when the aspect is kept, so it affects the
    // vertices.
    key.Add(rectTransform().pivot());
    return true;
}

void UiImage::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    std::string spriteName = sprite ? SpriteName(*sprite) : std::string();
    f("sprite", spriteName)("type", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin);
    f("fillAmount", fillAmount)("fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
    f("shadow", shadow);
}

}  // namespace plat
