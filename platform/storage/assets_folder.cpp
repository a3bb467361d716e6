/*
 * Looks the folder up again on every call and caches nothing, so a new override or environment
 * value applies from the next AssetPath; an empty one counts as not set.
 */
#include "platform/storage/assets_folder.h"

#include <cstdlib>

#ifndef FACETTA_BUILD_ASSETS_DIR
#define FACETTA_BUILD_ASSETS_DIR "assets"
#endif

namespace plat {
namespace {
std::string gOverride;
}

std::string AssetsFolder() {
    if (!gOverride.empty()) return gOverride;
    if (const char* env = std::getenv("FACETTA_ASSETS_DIR"); env && *env) return env;
#ifdef __EMSCRIPTEN__
    return "/assets";
#else
    return FACETTA_BUILD_ASSETS_DIR;
#endif
}

std::string AssetPath(const std::string& relative) { return AssetsFolder() + "/" + relative; }

void SetAssetsFolder(const std::string& path) { gOverride = path; }

}  // namespace plat
