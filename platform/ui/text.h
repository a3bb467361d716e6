#pragma once
// A text element: a string in a font, size, colour, alignment and wrapping, laid out in its
// rectangle. Glyphs come from the font's atlas at the size they appear on the screen, so text
// stays crisp whatever the canvas scale. Like every graphic it is a raycast target unless told
// otherwise (a label over the scene counts as "over the interface"). Named UiText to keep
// "Text" free for the game.
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace plat {

class UiText final : public Graphic {
    PLAT_COMPONENT(UiText)
public:
    std::string text;
    FontPtr font;  // none: the default font
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The font used (the default one when none is set); nullptr when no font can be loaded.
    FontPtr ResolvedFont() const;
    TextStyle style() const { return {fontSize, alignment, wrap, lineSpacing}; }
    // The layout in the current rectangle.
    TextLayout Layout() const;
    // Width and height the text needs on one line per paragraph.
    Vec2 PreferredSize() const;

    bool BuildMesh(UiMesh& out, const GraphicBuildContext& context) const override;
    bool WriteMeshKey(MeshKey& key, const GraphicBuildContext& context) const override;
    void Fields(FieldVisitor& f) override;

private:
    // The last layout, reused while text, font, style and rectangle stay the same.
    const TextLayout& CachedLayout(const FontPtr& font, UiRect rect) const;
    struct LayoutCache {
        std::string text;
        std::weak_ptr<Font> font;
        TextStyle style;
        UiRect rect;
        TextLayout layout;
        bool valid = false;
    };
    mutable LayoutCache cache_;
};

}  // namespace plat
