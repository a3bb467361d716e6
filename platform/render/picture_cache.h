#pragma once
// Pictures the game draws in code (noise textures, rendered order pictures) kept in the cache
// folder (made_cache.h: per build, by key), so that a later start reads them back instead of
// drawing them again. The key must name everything the drawing depends on besides the code.
// A kept picture is used only when its sides are within the picture limit, its format is known
// and its size is exactly what its header says; anything else is drawn again and written over.
// Safe to call from several threads at once (pictures drawn side by side), for different keys.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace plat {

// The picture under `key` from the cache, else draw() (which is then stored). A draw that
// returns no texture is passed on and nothing is stored.
TexturePtr CachedPicture(std::string_view key, const std::function<TexturePtr()>& draw);
// The same in a given cache folder (from worker threads: the folder the main thread found, see
// made_cache.h).
TexturePtr CachedPicture(const std::string& cacheRoot, std::string_view key, const std::function<TexturePtr()>& draw);

// The file that holds `key` (empty when pictures are not kept).
std::string PictureCacheFile(std::string_view key);

}  // namespace plat
