#pragma once
// Lays a string out in a rectangle: UTF-8 decoding, line breaks at '\n', word wrapping at
// spaces (a word wider than the line is broken between letters), kerning, and alignment of the
// block (upper/middle/lower) and of each line (left/centre/right). Trailing spaces do not count
// toward a line's width. Plain functions, tested with the real font.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"

namespace plat {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // false: lines run past the rectangle's sides
    float lineSpacing = 1.0f;  // times the font's line height
};

struct LaidGlyph {
    std::uint32_t codepoint = 0;
    Vec2 pen{0.0f};  // on the baseline, own space
    int line = 0;
};

struct LaidLine {
    float width = 0;     // without trailing spaces
    float baseline = 0;  // y in own space
    float left = 0;      // x where the line starts
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    Vec2 size{0.0f};  // the widest line and the block's height
};

// Invalid bytes decode as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style,
                      UiRect rect);
// Size the text needs without wrapping (for layout groups and "fit" sizes).
Vec2 PreferredTextSize(const Font& font, std::string_view text, const TextStyle& style);

}  // namespace plat
