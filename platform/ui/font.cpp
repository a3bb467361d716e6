/*
 * Turns TrueType outlines into text metrics and glyph bitmaps through stb_truetype. Measurements
 * come back in font units, are cached, and are scaled to the em size asked for. Glyph requests go
 * to the page of their pixel size, which packs bitmaps into its texture's CPU copy and starts
 * over, larger if it can, when full. ApplyAtlases has to run after glyph requests, since new
 * pixels stay unpublished until then.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "platform/core/log.h"

#ifndef FACETTA_BUILD_ASSETS_DIR
#define FACETTA_BUILD_ASSETS_DIR "assets"
#endif

namespace plat {

namespace {
constexpr int kFirstAtlasSide = 512;
constexpr int kMaxAtlasSide = 4096;
constexpr int kPadding = 1;
}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

struct Font::AtlasPage {
    TexturePtr texture;
    int side = 0;
    int generation = 0;
    int penX = kPadding, penY = kPadding, rowHeight = 0;  // shelf packing from the top
    bool dirty = false;
    std::unordered_map<std::uint32_t, AtlasGlyph> glyphs;
};

std::string UiAssetsDir() {
    if (const char* env = std::getenv("FACETTA_ASSETS_DIR"); env && *env) return env;
    return FACETTA_BUILD_ASSETS_DIR;
}

// Defined here because Info and AtlasPage are incomplete in the header, and unique_ptr needs the
// full types to delete them.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("Font: cannot open " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    std::string name = path.substr(path.find_last_of('/') + 1);
    return FromMemory(std::move(data), name);
}

// stb keeps a pointer into the font bytes instead of a copy, so data_ must not be changed or
// resized while info_ is in use.
std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> data, std::string name) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    f->data_ = std::move(data);
    f->info_ = std::make_unique<Info>();
    int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        LogError("Font: not a TrueType font: " + f->name_);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->font, &f->ascent_, &f->descent_, &f->lineGap_);
    // Scale for em size 1: units per em is what ScaleForMappingEmToPixels divides by.
    f->unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(&f->info_->font, 1.0f);
    return f;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    int i = bold ? 1 : 0;
    // A failed load is remembered as well: later calls return nullptr without trying the file
    // again.
    if (!tried[i]) {
        tried[i] = true;
        fonts[i] = FromFile(UiAssetsDir() + (bold ? "/fonts/Comfortaa-Bold.ttf"
                                                  : "/fonts/Comfortaa-Regular.ttf"));
    }
    return fonts[i];
}

float Font::Ascent(float size) const { return ascent_ * size / unitsPerEm_; }
float Font::Descent(float size) const { return descent_ * size / unitsPerEm_; }
// Descent is negative, so subtracting it adds its depth. With ascent 800, descent -200, no line
// gap and 1000 units per em, size 20 gives 20.
float Font::LineHeight(float size) const {
    return (ascent_ - descent_ + lineGap_) * size / unitsPerEm_;
}

int Font::UnitsAdvance(std::uint32_t cp) const {
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, int(cp), &advance, &bearing);
    advances_.emplace(cp, advance);
    return advance;
}

float Font::Advance(std::uint32_t cp, float size) const {
    return float(UnitsAdvance(cp)) * size / unitsPerEm_;
}

// The left letter fills the key's upper 32 bits and the right one the lower, so AV and VA are
// separate entries. Pairs without kerning are cached too, as 0.
float Font::Kerning(std::uint32_t a, std::uint32_t b, float size) const {
    std::uint64_t key = (std::uint64_t(a) << 32) | b;
    auto it = kerning_.find(key);
    int k = 0;
    if (it != kerning_.end()) {
        k = it->second;
    } else {
        k = stbtt_GetCodepointKernAdvance(&info_->font, int(a), int(b));
        kerning_.emplace(key, k);
    }
    return float(k) * size / unitsPerEm_;
}

bool Font::HasGlyph(std::uint32_t cp) const {
    return stbtt_FindGlyphIndex(&info_->font, int(cp)) != 0;
}

// Drops the glyph records along with the old texture, so references Glyph returned for this page
// dangle afterwards. The raised generation and epoch tell callers to ask again.
void Font::Reset(AtlasPage& page, int side) {
    page.texture = Texture::Create(side, side, TextureFormat::Alpha8, false);
    page.texture->SetWrapMode(WrapMode::Clamp);
    page.texture->SetName(name_ + " atlas");
    page.side = side;
    page.generation += 1;
    ++atlasEpoch_;
    page.penX = page.penY = kPadding;
    page.rowHeight = 0;
    page.glyphs.clear();
    page.dirty = true;
}

Font::AtlasPage& Font::Page(int pixelSize) {
    auto& slot = pages_[pixelSize];
    if (!slot) {
        slot = std::make_unique<AtlasPage>();
        Reset(*slot, kFirstAtlasSide);
    }
    return *slot;
}

// The returned reference survives later insertions, as unordered_map does not move its elements,
// but not a Reset of the page.
const AtlasGlyph& Font::Glyph(std::uint32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    AtlasPage& page = Page(pixelSize);
    if (auto it = page.glyphs.find(cp); it != page.glyphs.end()) return it->second;

    float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, float(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info_->font, int(cp), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    AtlasGlyph g;
    if (w > 0 && h > 0) {
        // The shelf is full when glyph and padding would pass the right edge: on a 512 page with
        // penX 500, a width of 11 still fits (512) and 12 does not (513).
        if (page.penX + w + kPadding > page.side) {
            page.penX = kPadding;
            page.penY += page.rowHeight + kPadding;
            page.rowHeight = 0;
        }
        if (page.penY + h + kPadding > page.side) {
            if (page.side >= kMaxAtlasSide) {
                LogWarning("Font: glyph atlas full at " + std::to_string(pixelSize) + " px; " +
                           name_ + " starts a new one");
                Reset(page, page.side);
            } else {
                Reset(page, page.side * 2);
            }
            return Glyph(cp, pixelSize);
        }
        // stb draws rows from the top; the texture keeps rows from the bottom.
        std::vector<unsigned char> bitmap(size_t(w) * size_t(h));
        stbtt_MakeCodepointBitmap(&info_->font, bitmap.data(), w, h, w, scale, scale, int(cp));
        int side = page.side;
        auto pixels = page.texture->mutableData();
        // With side 512, penY 1 and h 10, top is 510: the bitmap fills rows 510 down to 501, and
        // uv starts at 501 / 512.
        int top = side - 1 - page.penY;  // texture row of the slot's top line
        for (int row = 0; row < h; ++row) {
            unsigned char* dst = pixels.data() + size_t(top - row) * size_t(side) + size_t(page.penX);
            std::copy_n(bitmap.data() + size_t(row) * size_t(w), w, dst);
        }
        float fs = float(side);
        g.uv = {page.penX / fs, (top - h + 1) / fs, w / fs, h / fs};
        // stb's box has y growing downwards, so the lower edge is -y1: a letter reaching 4 pixels
        // below the baseline has y1 = 4 and offset -4.
        g.offset = Vec2(float(x0), float(-y1));
        g.size = Vec2(float(w), float(h));
        g.blank = false;
        page.penX += w + kPadding;
        page.rowHeight = std::max(page.rowHeight, h);
        page.dirty = true;
    }
    // Glyphs without pixels, such as spaces, are stored too and keep blank = true.
    return page.glyphs.emplace(cp, g).first->second;
}

// Clamps as Glyph does, so a size of 600 finds the 512 page. Asking for a size not used yet makes
// its page, which raises the epoch.
TexturePtr Font::Atlas(int pixelSize) { return Page(std::clamp(pixelSize, 1, 512)).texture; }

int Font::AtlasGeneration(int pixelSize) {
    return Page(std::clamp(pixelSize, 1, 512)).generation;
}

void Font::ApplyAtlases() {
    for (auto& [size, page] : pages_) {
        if (page->dirty) {
            page->texture->Apply();
            page->dirty = false;
        }
    }
}

}  // namespace plat
