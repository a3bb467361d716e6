#pragma once
// Pictures the game draws in code (noise textures, rendered order pictures) are kept in the cache
// folder, so that a later start reads them back instead of drawing them again. A picture is found
// by its key, which must name everything the drawing depends on besides the code (kind, size,
// colours, seed); the build of the running program is part of every file name, so a new build
// never reads an older build's pictures (and clears them away on its first write).
//
// A file is outside data like any other: it is read only when its size is exactly what its
// header says, the header names this key, the sides are within the picture limit and the format
// is known; anything else is drawn again (and written over). Without a cache folder, or where
// the program has no build id (the browser), every picture is simply drawn.
//
// Safe to call from several threads at once (pictures drawn side by side), for different keys.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace plat {

// The picture under `key` from the cache, else draw() (which is then stored). A draw that
// returns no texture is passed on and nothing is stored.
TexturePtr CachedPicture(std::string_view key, const std::function<TexturePtr()>& draw);

// Where the pictures of this build are kept (empty when not at all), for tests and tools.
std::string PictureCacheFolder();
// The file that holds `key` (empty when pictures are not kept).
std::string PictureCacheFile(std::string_view key);

}  // namespace plat
