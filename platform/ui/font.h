#pragma once
// Fonts: TrueType outlines through stb_truetype, with glyph bitmaps rasterised on demand into
// one atlas per pixel size (an 8-bit alpha texture). Sizes are em sizes. The default font is
// Comfortaa (rounded, readable), copied into the build's assets from Debian's fonts-comfortaa.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/ui_rect.h"

namespace plat {

struct AtlasGlyph {
    UiRect uv;            // in the atlas texture; empty for blank glyphs (spaces)
    Vec2 offset{0.0f};    // bitmap's lower-left from the pen on the baseline, in atlas pixels
    Vec2 size{0.0f};      // bitmap size in atlas pixels
    bool blank = true;
};

class Font {
public:
    // nullptr (and an error logged) when the file is missing or not a font.
    static std::shared_ptr<Font> FromFile(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> data, std::string name);
    // Comfortaa Regular or Bold from the assets folder, loaded once; nullptr when missing.
    static std::shared_ptr<Font> Default(bool bold = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    // Metrics at em size `size`: ascent above the baseline, descent below it (negative).
    float Ascent(float size) const;
    float Descent(float size) const;
    // Baseline to baseline.
    float LineHeight(float size) const;
    float Advance(std::uint32_t codepoint, float size) const;
    float Kerning(std::uint32_t left, std::uint32_t right, float size) const;
    bool HasGlyph(std::uint32_t codepoint) const;

    // The glyph's bitmap in the atlas for `pixelSize`, rasterised on first use. When an atlas
    // fills up it is replaced by a larger one and its generation changes: callers that placed
    // glyphs of the old one ask again.
    const AtlasGlyph& Glyph(std::uint32_t codepoint, int pixelSize);
    TexturePtr Atlas(int pixelSize);
    int AtlasGeneration(int pixelSize);
    // Grows whenever any atlas of this font is made or replaced (glyphs placed before moved).
    std::uint64_t atlasEpoch() const { return atlasEpoch_; }
    // Publishes newly rasterised glyphs of every atlas.
    void ApplyAtlases();

private:
    struct AtlasPage;
    Font() = default;
    AtlasPage& Page(int pixelSize);
    void Reset(AtlasPage& page, int side);

    std::string name_;
    std::vector<std::uint8_t> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    float unitsPerEm_ = 1;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<int, std::unique_ptr<AtlasPage>> pages_;
    std::uint64_t atlasEpoch_ = 0;
    // Metrics in font units, looked up once: layout asks for them for every letter each frame.
    int UnitsAdvance(std::uint32_t codepoint) const;
    mutable std::unordered_map<std::uint32_t, int> advances_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;
};

using FontPtr = std::shared_ptr<Font>;

// Where the build's assets are: $FACETTA_ASSETS_DIR when set, else the folder the build copied.
std::string UiAssetsDir();

}  // namespace plat
