/*
 * Turns UTF-8 text into positioned glyphs in three steps: decode to codepoints, break into lines,
 * then place each line by the alignment. Breaking and placing both measure with the same advances
 * and kerning, so a line that was found to fit also fits when placed. The y axis points up, so
 * later lines get smaller baselines.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace plat {

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, 0 meaning it cannot start one. E2 82 AC has
        // length 3 and starts as 2, then becomes 0x82 and finally 0x20AC.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects values written with more bytes than needed, such as C0 80 for 0, as well as
        // surrogates and anything above the Unicode range.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so decoding picks up again at the next valid lead byte. A
            // sequence E2 82 cut off at the end yields two replacements.
            i += 1;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

namespace {

using Codepoints = std::vector<std::uint32_t>;

// Kerning is added only between neighbours within the first n codepoints, so what follows a cut
// does not affect the width.
float Measure(const Font& font, const std::uint32_t* cps, size_t n, float size) {
    float w = 0;
    for (size_t i = 0; i < n; ++i) {
        w += font.Advance(cps[i], size);
        if (i + 1 < n) w += font.Kerning(cps[i], cps[i + 1], size);
    }
    return w;
}

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t'; }

// Splits into lines of codepoints (without the '\n's).
std::vector<Codepoints> BreakLines(const Font& font, const Codepoints& text, float size,
                                   bool wrap, float maxWidth) {
    std::vector<Codepoints> lines;
    Codepoints line;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
    };
    auto fits = [&](const Codepoints& l) {
        size_t n = l.size();
        while (n > 0 && IsSpace(l[n - 1])) --n;
        // The small tolerance keeps text on one line when the rectangle is exactly as wide as the
        // text and rounding differs slightly.
        return Measure(font, l.data(), n, size) <= maxWidth + 1e-3f;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            flush();
            ++i;
            continue;
        }
        // The next run: spaces, then a word.
        size_t j = i;
        while (j < text.size() && IsSpace(text[j])) ++j;
        size_t k = j;
        while (k < text.size() && !IsSpace(text[k]) && text[k] != '\n') ++k;
        Codepoints candidate = line;
        candidate.insert(candidate.end(), text.begin() + long(i), text.begin() + long(k));
        if (!wrap || fits(candidate)) {
            line.swap(candidate);
            i = k;
            continue;
        }
        if (!line.empty()) {
            flush();  // the word goes to the next line, without the spaces before it
            i = j;
            continue;
        }
        // A word too wide for an empty line: as many letters as fit (at least one).
        Codepoints part;
        size_t m = j;
        while (m < k) {
            part.push_back(text[m]);
            // The first letter is taken unmeasured, so the loop advances even in a rectangle
            // narrower than a letter. With letters 10 wide and no kerning, "abcde" in width 25
            // becomes "ab", "cd" and "e", and the next word may still join the "e".
            if (part.size() > 1 && !fits(part)) {
                part.pop_back();
                break;
            }
            ++m;
        }
        line = part;
        i = m;
        if (m < k) flush();  // the rest of the word starts the next line
    }
    // Runs for empty text too, so there is at least one line, and LayoutText can subtract 1 from
    // the count.
    lines.push_back(line);
    return lines;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style,
                      UiRect rect) {
    TextLayout out;
    float size = style.fontSize;
    Codepoints cps = DecodeUtf8(text);
    std::vector<Codepoints> lines = BreakLines(font, cps, size, style.wrap, rect.width);

    float ascent = font.Ascent(size), descent = font.Descent(size);
    float lineHeight = font.LineHeight(size) * style.lineSpacing;
    // Three lines with line height 50, ascent 40 and descent -10 make 2 * 50 + 40 + 10 = 150.
    // Centred on y = 0, the top is 75 and the baselines are 35, -15 and -65.
    float blockHeight = float(lines.size() - 1) * lineHeight + ascent - descent;
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so row 1 and column 2.
    int row = int(style.alignment) / 3, column = int(style.alignment) % 3;
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.center().y + blockHeight * 0.5f
                           : rect.yMin() + blockHeight;
    out.size.y = blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Codepoints& l = lines[li];
        size_t visible = l.size();
        while (visible > 0 && IsSpace(l[visible - 1])) --visible;
        LaidLine line;
        line.width = Measure(font, l.data(), visible, size);
        line.baseline = top - ascent - float(li) * lineHeight;
        line.left = column == 0   ? rect.xMin()
                    : column == 1 ? rect.center().x - line.width * 0.5f
                                  : rect.xMax() - line.width;
        line.firstGlyph = int(out.glyphs.size());
        float pen = line.left;
        // Trailing spaces get glyphs too, although the line's width leaves them out.
        for (size_t g = 0; g < l.size(); ++g) {
            out.glyphs.push_back({l[g], Vec2(pen, line.baseline), int(li)});
            pen += font.Advance(l[g], size);
            if (g + 1 < l.size()) pen += font.Kerning(l[g], l[g + 1], size);
        }
        line.glyphCount = int(out.glyphs.size()) - line.firstGlyph;
        out.size.x = std::max(out.size.x, line.width);
        out.lines.push_back(line);
    }
    return out;
}

Vec2 PreferredTextSize(const Font& font, std::string_view text, const TextStyle& style) {
    TextStyle s = style;
    s.wrap = false;
    return LayoutText(font, text, s, UiRect{}).size;
}

}  // namespace plat
