// Texture <-> image conversion; see texture_image.h.
#include "platform/render/texture_image.h"

#include <cstring>

#include "platform/core/log.h"

namespace plat {

// Reads the CPU pixels, so edits not yet published by Apply() are included. GetPixel32 evens out
// the formats, which is how Alpha8 ends up as white with alpha.
Image TextureToImage(const Texture& texture) {
    Image image;
    image.width = texture.width();
    image.height = texture.height();
    image.channels = texture.format() == TextureFormat::RGB24 ? 3 : 4;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * image.channels);
    for (int y = 0; y < image.height; ++y) {
        // Flips the rows: with height 4, texture row 0 is written to image row 3.
        std::uint8_t* row = image.pixels.data() +
                            static_cast<std::size_t>(image.height - 1 - y) * image.width * image.channels;
        for (int x = 0; x < image.width; ++x) {
            const Color32 c = texture.GetPixel32(x, y);
            std::uint8_t* p = row + static_cast<std::size_t>(x) * image.channels;
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            if (image.channels == 4) p[3] = c.a;
        }
    }
    return image;
}

TexturePtr TextureFromImage(const Image& image, bool mipmaps) {
    // Refused here because the Texture constructor would not fail but fall back to 1x1.
    if (!ImageSizeAllowed(image.width, image.height)) {
        LogError("Texture: image of " + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + " is outside the picture limit of " +
                 std::to_string(kMaxImageSide) + " pixels a side");
        return nullptr;
    }
    // The exact byte count is what keeps the row copies below within the image's buffer.
    if ((image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels) {
        LogError("Texture: image of " + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + "x" + std::to_string(image.channels) +
                 " does not describe its pixels");
        return nullptr;
    }
    auto texture = Texture::Create(image.width, image.height,
                                   image.channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32,
                                   mipmaps);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * image.channels;
    // Taking the span also marks the whole texture as touched, so the Apply() at the end publishes
    // every row.
    auto data = texture->mutableData();
    // Catches a texture that came out in another size than asked, before anything is copied into
    // it.
    if (texture->width() != image.width || texture->height() != image.height ||
        data.size() != rowBytes * static_cast<std::size_t>(image.height)) {
        LogError("Texture: no texture of " + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + " could be made");
        return nullptr;
    }
    // Whole rows can be copied because the chosen format has as many bytes per pixel as the image
    // has channels, and both are tightly packed.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data.data() + rowBytes * y,
                    image.pixels.data() + rowBytes * (image.height - 1 - y), rowBytes);
    texture->Apply();
    return texture;
}

std::optional<std::vector<std::uint8_t>> EncodeTextureToPng(const Texture& texture) {
    auto bytes = EncodePng(TextureToImage(texture));
    if (!bytes) LogError("Texture: PNG encoding failed for '" + texture.name() + "'");
    return bytes;
}

// Works on a new texture and swaps the caller's pointer only at the end, so a failure changes
// nothing. The pointer may be null on entry. Other holders of the old texture keep the old
// picture, and the new one has its own id and default sampling; only the name carries over.
bool LoadPngIntoTexture(std::span<const std::uint8_t> png, TexturePtr& texture, bool mipmaps) {
    auto image = DecodePng(png);
    if (!image) return false;  // the decoder logged why
    TexturePtr loaded = TextureFromImage(*image, mipmaps);
    if (!loaded) return false;
    if (texture) loaded->SetName(texture->name());
    texture = std::move(loaded);
    return true;
}

}  // namespace plat
