#pragma once
// The end screen's photo files: where they live, the screen rectangle a photo frame covers, and
// writing a picture as a PNG file off the frame. A write encodes and stores on a worker thread
// (inline in the browser build); the file appears under its name only when complete (temporary
// name, flush, rename), so a kill at any moment leaves the old file or the new one.
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/parallel.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"
#include "platform/storage/png_codec.h"

namespace photofiles {

// "shared_img.png" in the cache folder: the working copy of the last photo.
std::string WorkingCopyPath();
// "shared img.png" in the cache folder: the whole-screen share picture.
std::string SharePicturePath();
// "shared<slot>_img.png" in the data folder: the gallery photo of a slot; empty when there is no
// data folder (never a name at the root of the file system).
std::string GalleryPhotoPath(int slot);

// The screen pixels a frame of `layoutSize` (times the canvas `scale`) centred at `centre`
// (screen pixels) covers. A frame wider than the screen becomes a square of
// w * (W / w - 0.01); one then still taller than the screen a square of h * (H / h - 0.01).
// The result keeps its centre where it fits and is moved inside the screen where it does not.
plat::RectInt PhotoRectangle(plat::Vec2 centre, plat::Vec2 layoutSize, float scale,
                             int screenWidth, int screenHeight);

// One PNG write in flight. Done() is polled on the main thread; ok() and error() are valid once
// Done(). A failed write logs nothing itself: error() says why, for the one line its caller logs.
class PngWrite {
public:
    PngWrite(plat::Image image, std::string path);
    bool Done() const { return job_->Done(); }
    bool ok() const { return ok_.load(std::memory_order_acquire); }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;  // written by the job before it sets ok_
    std::atomic<bool> ok_{false};
    std::unique_ptr<plat::BackgroundJob> job_;
};

// Starts writing the texture's pixels (copied now, on the calling thread) as a PNG file.
std::shared_ptr<PngWrite> WriteTextureAsync(const plat::Texture& texture, std::string path);
std::shared_ptr<PngWrite> WriteImageAsync(plat::Image image, std::string path);

}  // namespace photofiles
