// Text layout with the real interface font: wrapping, breaking, alignment and glyph meshes.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

// Lays text out with the default interface font and checks the lines against the font's own
// metrics, not fixed pixel widths, so the expectations follow the font. LineText turns a laid line
// back into a string for comparison.
class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference font
    // without checking it.
    void SetUp() override {
        font = Font::Default();
        ASSERT_TRUE(font) << "Comfortaa missing from " << UiAssetsDir();
    }
    // The text of one line, as codepoints turned back into ASCII.
    static std::string LineText(const TextLayout& l, int line) {
        std::string s;
        // The glyphs of all lines share one array; a line owns the run of glyphCount entries from
        // firstGlyph. The narrowing to char holds only for ASCII input.
        const LaidLine& ln = l.lines[size_t(line)];
        for (int i = 0; i < ln.glyphCount; ++i)
            s += char(l.glyphs[size_t(ln.firstGlyph + i)].codepoint);
        return s;
    }
    FontPtr font;
};

TEST_F(TextLayoutTest, FontMetricsAreSane) {
    EXPECT_GT(font->Ascent(100), 50);
    EXPECT_LT(font->Descent(100), 0);
    // Descent is negative, so subtracting it adds the depth below the baseline to the ascent.
    EXPECT_GE(font->LineHeight(100), font->Ascent(100) - font->Descent(100) - 1e-3f);
    EXPECT_GT(font->Advance('W', 100), font->Advance('i', 100));
    // Advances scale in proportion to the size, with no rounding to whole pixels: twice the
    // advance at 50 is the advance at 100.
    EXPECT_FLOAT_EQ(font->Advance('W', 50) * 2, font->Advance('W', 100));
    EXPECT_TRUE(font->HasGlyph('a'));
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    TextStyle style{40, TextAnchor::UpperLeft, true, 1};
    UiRect rect{0, 0, 300, 400};
    TextLayout l = LayoutText(*font, text, style, rect);
    ASSERT_GE(l.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        EXPECT_LE(l.lines[i].width, rect.width + 1e-3f) << i;
        std::string t = LineText(l, int(i));
        EXPECT_NE(t.front(), ' ') << "a wrapped line starts with a space: " << t;
        // The space at a break belongs to neither line, so putting one back between lines must
        // give the original text exactly.
        joined += (i ? " " : "") + t;
        // Each line is as full as it can be: the next word would not have fitted.
        if (i + 1 < l.lines.size()) {
            // When the next line is a single word, find gives npos and substr takes the whole
            // line.
            std::string next = LineText(l, int(i + 1));
            std::string longer = t + " " + next.substr(0, next.find(' '));
            EXPECT_GT(PreferredTextSize(*font, longer, style).x, rect.width) << longer;
        }
    }
    EXPECT_EQ(joined, text);
    // Lines step down by the line height.
    float lh = font->LineHeight(40);
    // y points up, so the first baseline is the higher one and the difference is positive.
    EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, lh, 1e-3f);
}

TEST_F(TextLayoutTest, NewlinesAndOverlongWords) {
    TextStyle style{40, TextAnchor::UpperLeft, true, 1};
    // Two newlines in a row keep an empty line between them: index 2 has no glyphs and "three"
    // comes at index 3.
    TextLayout l = LayoutText(*font, "one\ntwo\n\nthree", style, {0, 0, 1000, 400});
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(LineText(l, 2), "");
    EXPECT_EQ(LineText(l, 3), "three");

    // A word wider than the rectangle is split between its letters. Joining the pieces without a
    // separator must give the word back, and no piece may be empty, so no blank line comes before
    // the split word.
    TextLayout w = LayoutText(*font, "Supercalifragilistic", style, {0, 0, 100, 400});
    ASSERT_GT(w.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < w.lines.size(); ++i) {
        EXPECT_LE(w.lines[i].width, 100 + 1e-3f);
        EXPECT_GT(w.lines[i].glyphCount, 0);
        joined += LineText(w, int(i));
    }
    EXPECT_EQ(joined, "Supercalifragilistic");

    // Without wrapping the line runs past the rectangle.
    style.wrap = false;
    TextLayout one = LayoutText(*font, "The quick brown fox jumps", style, {0, 0, 100, 400});
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.lines[0].width, 100);
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlock) {
    // The rectangle runs from -200 to 200 across and -100 to 100 up, so its centre is the origin
    // and a centred line starts at minus half its width.
    UiRect rect{-200, -100, 400, 200};
    float ascent = font->Ascent(40), descent = font->Descent(40);
    // Column counts 0 left, 1 centre, 2 right; row counts 0 top, 1 middle, 2 bottom.
    struct Case {
        TextAnchor anchor;
        int column, row;
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::MiddleCenter, 1, 1},
                 {TextAnchor::LowerRight, 2, 2},  {TextAnchor::UpperRight, 2, 0},
                 {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::MiddleLeft, 0, 1}};
    for (const Case& c : cases) {
        TextStyle style{40, c.anchor, true, 1};
        TextLayout l = LayoutText(*font, "Hi\nthere, friend", style, rect);
        ASSERT_EQ(l.lines.size(), 2u);
        // Each line is aligned by its own width, so two lines of different length start at
        // different places unless the anchor is on the left.
        for (const LaidLine& line : l.lines) {
            float expectedLeft = c.column == 0   ? rect.xMin()
                                 : c.column == 1 ? -line.width / 2
                                                 : rect.xMax() - line.width;
            EXPECT_NEAR(line.left, expectedLeft, 1e-3f) << int(c.anchor);
        }
        // The block reaches from the ascent of the first line to the descent of the last. That
        // span, not the baselines, touches the top or bottom edge or is centred; for an upper
        // anchor its top lies at y = 100.
        float top = l.lines[0].baseline + ascent;
        float bottom = l.lines[1].baseline + descent;
        float expected = c.row == 0 ? rect.yMax() : c.row == 1 ? rect.center().y : rect.yMin();
        float actual = c.row == 0 ? top : c.row == 1 ? (top + bottom) / 2 : bottom;
        EXPECT_NEAR(actual, expected, 1e-3f) << int(c.anchor);
    }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotWidenALine) {
    // A right anchor makes left depend on the width, so counted trailing spaces would also shift
    // the line to the left.
    TextStyle style{40, TextAnchor::UpperRight, true, 1};
    TextLayout a = LayoutText(*font, "coins", style, {0, 0, 500, 100});
    TextLayout b = LayoutText(*font, "coins   ", style, {0, 0, 500, 100});
    EXPECT_FLOAT_EQ(a.lines[0].width, b.lines[0].width);
    EXPECT_FLOAT_EQ(a.lines[0].left, b.lines[0].left);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    // One sequence of each length from one to four bytes. For C3 A9 the payload bits are 3 and
    // 0x29, giving 3 * 64 + 0x29 = 0xE9.
    auto cps = DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
    // The cut sequence costs one replacement and the '(' after it is still read as itself. The
    // overlong pair gives one replacement for each of its two bytes.
    auto bad = DecodeUtf8("x\xC3(\xC0\xAFy");  // cut sequence, overlong form
    EXPECT_EQ(bad, (std::vector<std::uint32_t>{'x', 0xFFFD, '(', 0xFFFD, 0xFFFD, 'y'}));
}

class UiTextTest : public test::UiFixture {};

TEST_F(UiTextTest, GlyphQuadsUseTheAtlasAtScreenSize) {
    UiText* t = CreateText(root(), "Label", "Hello", 40, {400, 100}, {0, 0},
                           TextAnchor::MiddleCenter);
    UiMesh mesh;
    // The last value is the scale in pixels per unit. It selects the glyph size in the atlas,
    // while the vertices stay in canvas units, as the bounds of 200 below show.
    ASSERT_TRUE(t->BuildMesh(mesh, {t->rectTransform().rect(), Color::White(), 2.0f}));
    EXPECT_EQ(mesh.vertices.size(), 5u * 4u);
    FontPtr f = t->ResolvedFont();
    EXPECT_EQ(mesh.texture, f->Atlas(80));  // 40 units at 2 pixels a unit
    EXPECT_EQ(mesh.texture->format(), TextureFormat::Alpha8);
    // The glyphs sit inside the rectangle, around its middle.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
    }
    EXPECT_GT(lo.x, -200);
    EXPECT_LT(hi.x, 200);
    // The line is centred by its width, but these bounds come from the glyph quads, so the two
    // middles may differ by a few units.
    EXPECT_NEAR((lo.x + hi.x) / 2, 0, 6);
    // The atlas holds ink where the glyphs are.
    const AtlasGlyph& h = f->Glyph('H', 80);
    ASSERT_FALSE(h.blank);
    // Glyph uvs are fractions of the atlas and are multiplied by its size to get pixels. The
    // middle column of an H meets only the crossbar, so a few inked pixels are enough.
    int cx = int((h.uv.x + h.uv.width / 2) * float(mesh.texture->width()));
    int y0 = int(h.uv.y * float(mesh.texture->height()));
    int inked = 0;
    for (int y = y0; y < y0 + int(h.size.y); ++y)
        inked += mesh.texture->GetPixel(cx, y).a > 0.5f;
    EXPECT_GT(inked, 2);
}

TEST_F(UiTextTest, NewTextOrSizeLaysOutAgain) {
    UiText* t = CreateText(root(), "Label", "Hi", 40, {1000, 100});
    // Builds a fresh mesh on each call and counts glyphs, at four vertices a quad.
    auto quads = [&] {
        UiMesh mesh;
        t->BuildMesh(mesh, {t->rectTransform().rect(), Color::White(), 1.0f});
        return mesh.vertices.size() / 4;
    };
    EXPECT_EQ(quads(), 2u);
    // text is a plain field, so nothing announces the change; the next mesh or layout request has
    // to notice it. The same goes for wrap below.
    t->text = "Hello";
    EXPECT_EQ(quads(), 5u);
    EXPECT_EQ(t->Layout().lines.size(), 1u);
    t->text = "Hello there";
    t->rectTransform().SetSizeDelta({150, 100});  // narrower: the words wrap
    EXPECT_EQ(t->Layout().lines.size(), 2u);
    t->wrap = false;
    EXPECT_EQ(t->Layout().lines.size(), 1u);
}

}  // namespace
}  // namespace plat
