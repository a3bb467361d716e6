#pragma once
// Sounds the game synthesises kept in the cache folder (made_cache.h: per build, by key), so
// that a later start reads them back instead of making them again. The key must name everything
// the making depends on besides the code. A kept sound is used only when its format is one a
// clip may have, its size is exactly what its header says and every sample is a finite value
// within [-4, 4]; anything else is made again and written over. Safe from any thread.
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace plat {

// The sound under `key` from the cache, else make() (which is then kept). A make that returns
// no clip is passed on and nothing is kept.
ClipPtr CachedClip(std::string_view key, const std::function<ClipPtr()>& make);
// The same in a given cache folder (from a worker thread: the folder the main thread found,
// see made_cache.h).
ClipPtr CachedClip(const std::string& cacheRoot, std::string_view key, const std::function<ClipPtr()>& make);

}  // namespace plat
