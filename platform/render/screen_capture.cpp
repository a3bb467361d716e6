// Screen reads; see screen_capture.h.
#include "platform/render/screen_capture.h"

#include "platform/core/log.h"
#include "platform/storage/file_io.h"

namespace plat {

// Pixels are read row by row, source.width to a row, with row 0 at the bottom. On a failed read
// the texture is left untouched.
bool CopyScreenToTexture(RenderBackend& renderer, RectInt source, Texture& dest, int destX,
                         int destY) {
    std::vector<Color32> pixels;
    if (!renderer.ReadPixels(source, pixels)) {
        LogError("ReadPixels: no drawn frame to read (or an empty rectangle)");
        return false;
    }
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            dest.SetPixel32(destX + x, destY + y, pixels[static_cast<std::size_t>(y) * source.width + x]);
    return true;
}

std::optional<Image> CaptureScreen(RenderBackend& renderer, int channels) {
    const int w = renderer.frameWidth(), h = renderer.frameHeight();
    std::vector<Color32> pixels;
    if (w <= 0 || h <= 0 || !renderer.ReadPixels({0, 0, w, h}, pixels)) {
        LogError("Screen capture: no drawn frame");
        return std::nullopt;
    }
    // Anything but 4 counts as 3, so a request for 1 channel gives RGB.
    channels = channels == 4 ? 4 : 3;
    Image image{w, h, channels, {}};
    image.pixels.resize(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The frame has its bottom row first and the image its top row, so rows are flipped:
            // with h = 3, image row 0 comes from pixel row 2.
            const Color32 c = pixels[static_cast<std::size_t>(h - 1 - y) * w + x];
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * w + x) * channels;
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            if (channels == 4) p[3] = 255;
        }
    return image;
}

// CaptureScreen logs its own failure, so a missing frame returns without a second message. Failed
// encoding and failed writing share one message.
bool WriteScreenshotPng(RenderBackend& renderer, const std::string& path) {
    auto image = CaptureScreen(renderer, 3);
    if (!image) return false;
    auto png = EncodePng(*image);
    if (!png || !WriteFile(path, *png)) {
        LogError("Screenshot: could not write " + path);
        return false;
    }
    LogInfo("Screenshot: wrote " + path + " (" + std::to_string(image->width) + "x" +
            std::to_string(image->height) + ")");
    return true;
}

}  // namespace plat
