#pragma once
// Where the game keeps its files: a persistent data folder (stored settings, gallery photos)
// and a cache folder the system may clear (working copies, share pictures).
// Order of choice: an explicit setter (the --data-dir / --cache-dir options), then the
// FACETTA_DATA_DIR / FACETTA_CACHE_DIR environment variables, then the platform default:
// XDG on desktop ($XDG_DATA_HOME/facetta or ~/.local/share/facetta, $XDG_CACHE_HOME/facetta or
// ~/.cache/facetta); in the browser /facetta/data (the web app mounts IndexedDB storage there
// before first use) and /facetta/cache.
#include <string>

namespace plat {

// The folder's absolute path, created (with its parents) if missing. An empty string, with an
// error logged, when it cannot be found or created.
std::string DataFolder();
std::string CacheFolder();

// Point a folder elsewhere for the rest of the run; an empty path goes back to the
// environment variable and platform default. Relative paths are taken from the current folder.
void SetDataFolder(const std::string& path);
void SetCacheFolder(const std::string& path);

}  // namespace plat
