/*
 * Turns a string into textured quads, one for each glyph that is not blank. Layout is done in the
 * element's own units and cached, while glyphs are rasterised at the size they take on screen and
 * scaled back when placed. Layout and BuildMesh share the one cached layout; PreferredSize
 * measures afresh without touching it. With no font available these methods give an empty result.
 */
#include "platform/ui/text.h"

#include <cmath>

namespace plat {

FontPtr UiText::ResolvedFont() const { return font ? font : Font::Default(); }

// Refills the cache when an input differs, even though the method is const. The font must not be
// null, and the returned reference shows new contents after a call with other inputs.
const TextLayout& UiText::CachedLayout(const FontPtr& f, UiRect rect) const {
    TextStyle s = style();
    LayoutCache& c = cache_;
    if (!c.valid || c.font.lock() != f || c.rect != rect || c.text != text || c.style.fontSize != s.fontSize ||
        c.style.alignment != s.alignment || c.style.wrap != s.wrap ||
        c.style.lineSpacing != s.lineSpacing) {
        c.layout = LayoutText(*f, text, s, rect);
        c.text = text;
        // Held weakly, so the cache does not keep a font alive; an expired one no longer matches
        // and forces a new layout.
        c.font = f;
        c.style = s;
        c.rect = rect;
        c.valid = true;
    }
    return c.layout;
}

TextLayout UiText::Layout() const {
    FontPtr f = ResolvedFont();
    if (!f) return {};
    return CachedLayout(f, rectTransform().rect());
}

Vec2 UiText::PreferredSize() const {
    FontPtr f = ResolvedFont();
    return f ? PreferredTextSize(*f, text, style()) : Vec2(0.0f);
}

bool UiText::BuildMesh(UiMesh& out, const GraphicBuildContext& context) const {
    FontPtr f = ResolvedFont();
    if (!f || text.empty()) return false;
    const TextLayout& layout = CachedLayout(f, context.rect);
    // Font size 48 at 0.7 pixels per unit gives 33.6, rounded to 34; each atlas pixel then covers
    // 48 / 34, about 1.41 units.
    int pixelSize = std::max(1, int(std::lround(fontSize * context.pixelsPerUnit)));
    float unitsPerPixel = fontSize / float(pixelSize);
    // Rasterise everything first: a growing atlas restarts, so place the glyphs only once the
    // atlas is stable.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int generation = f->AtlasGeneration(pixelSize);
        for (const LaidGlyph& g : layout.glyphs) f->Glyph(g.codepoint, pixelSize);
        if (f->AtlasGeneration(pixelSize) == generation) break;
    }
    f->ApplyAtlases();
    out.texture = f->Atlas(pixelSize);
    size_t before = out.indices.size();
    for (const LaidGlyph& g : layout.glyphs) {
        const AtlasGlyph& a = f->Glyph(g.codepoint, pixelSize);
        if (a.blank) continue;
        Vec2 min = g.pen + a.offset * unitsPerPixel;
        Vec2 max = min + a.size * unitsPerPixel;
        Color c = context.color;
        out.AddQuad({{min.x, min.y}, {a.uv.xMin(), a.uv.yMin()}, c},
                    {{min.x, max.y}, {a.uv.xMin(), a.uv.yMax()}, c},
                    {{max.x, max.y}, {a.uv.xMax(), a.uv.yMax()}, c},
                    {{max.x, min.y}, {a.uv.xMax(), a.uv.yMin()}, c});
    }
    // The mesh may already hold geometry, so only growth counts; text made of blank glyphs gives
    // false.
    return out.indices.size() > before;
}

bool UiText::WriteMeshKey(MeshKey& key, const GraphicBuildContext& context) const {
    FontPtr f = ResolvedFont();
    // The resolved font goes in, so a different default font also changes the key.
    key.Add(f.get());
    key.Add(std::string_view(text));
    key.Add(fontSize);
    key.Add(alignment);
    key.Add(wrap);
    key.Add(lineSpacing);
    key.Add(context.pixelsPerUnit);
    // Glyphs are placed in an atlas: a new atlas moves them.
    if (f) key.Add(f->atlasEpoch());
    return true;
}

void UiText::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("text", text)("fontSize", fontSize)("alignment", alignment)("wrap", wrap);
    f("lineSpacing", lineSpacing);
}

}  // namespace plat
