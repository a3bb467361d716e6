/*
 * Builds the paths of the photo files, works out which screen pixels a photo frame covers, and
 * encodes and stores pictures as PNG in a background job. A texture is first copied to an image
 * and then takes the same route as an image.
 */
#include "screens/PhotoFiles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/texture_image.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/file_io.h"

namespace photofiles {

std::string WorkingCopyPath() { return plat::CacheFolder() + "/shared_img.png"; }
std::string SharePicturePath() { return plat::CacheFolder() + "/shared img.png"; }
std::string GalleryPhotoPath(int slot) {
    const std::string folder = plat::DataFolder();
    return folder.empty() ? std::string() : folder + "/shared" + std::to_string(slot) + "_img.png";
}

plat::RectInt PhotoRectangle(plat::Vec2 centre, plat::Vec2 layoutSize, float scale,
                             int screenWidth, int screenHeight) {
    double w = double(layoutSize.x) * scale;
    double h = double(layoutSize.y) * scale;
    const double W = screenWidth, H = screenHeight;
    // w * (W / w - 0.01) written as W - 0.01 w, so that 1200 on 1080 gives exactly 1068.
    if (w > W) w = h = W - 0.01 * w;
    // Tests the side already squared by the width rule, so both rules can apply: 2000 x 500 on a
    // 1920 x 1080 screen becomes 1900, then 1080 - 19 = 1061.
    if (h > H) w = h = H - 0.01 * h;
    // A hair over the truncation, so a side that is whole in exact arithmetic stays whole.
    const int iw = std::clamp(int(std::floor(w + 1e-6)), 0, std::max(0, screenWidth));
    const int ih = std::clamp(int(std::floor(h + 1e-6)), 0, std::max(0, screenHeight));
    int x = int(std::floor(double(centre.x) - w / 2 + 1e-6));
    int y = int(std::floor(double(centre.y) - h / 2 + 1e-6));
    // A frame 400 wide centred at 100 starts at -100 and is moved to 0.
    x = std::clamp(x, 0, std::max(0, screenWidth - iw));
    y = std::clamp(y, 0, std::max(0, screenHeight - ih));
    return {x, y, iw, ih};
}

PngWrite::PngWrite(plat::Image image, std::string path) : path_(std::move(path)) {
    // Started last, because the job uses path_, error_ and ok_ through `this`.
    job_ = std::make_unique<plat::BackgroundJob>(
        [this, image = std::move(image)] {
            auto png = plat::EncodePng(image);  // logs why it cannot
            if (!png) error_ = "the picture could not be encoded";
            // The release store makes the error text visible to a reader that loads ok_ with
            // acquire.
            ok_.store(png && plat::WriteFile(path_, *png, &error_), std::memory_order_release);
        });
}

std::shared_ptr<PngWrite> WriteImageAsync(plat::Image image, std::string path) {
    return std::make_shared<PngWrite>(std::move(image), std::move(path));
}

std::shared_ptr<PngWrite> WriteTextureAsync(const plat::Texture& texture, std::string path) {
    return WriteImageAsync(plat::TextureToImage(texture), std::move(path));
}

}  // namespace photofiles
