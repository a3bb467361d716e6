#pragma once
// Where the game's read-only data lives (content records, fonts): the build's assets folder,
// which the build fills from the source tree's assets/ and from Debian's fonts. Order of choice:
// SetAssetsFolder (tests, tools), the FACETTA_ASSETS_DIR environment variable, the build's folder
// (compiled in), and in the browser /assets, which the page's preloaded data provides.
#include <string>

namespace plat {

std::string AssetsFolder();
// `relative` below the assets folder, e.g. AssetPath("content/colors.json").
std::string AssetPath(const std::string& relative);
void SetAssetsFolder(const std::string& path);

}  // namespace plat
