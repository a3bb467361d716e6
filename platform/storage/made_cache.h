#pragma once
// Things the game makes in code (noise textures, rendered pictures, synthesised sounds) kept in
// the cache folder, so that a later start reads them back instead of making them again. An entry
// is found by its kind and key, which must name everything the making depends on besides the
// code (size, colours, seed); the build of the running program is part of every file name, so a
// new build never reads an older build's entries (and clears the old ones away on its first
// write, all but those written in the last minutes: another build in use beside this one).
//
// A file is outside data like any other: its bytes are handed on only when its size is exactly
// what its header says, within the caller's limit, and the header names this key of this build.
// Without a cache folder, or where the program has no build id (the browser), nothing is kept.
// Safe to call from several threads at once, for different keys.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Each takes the cache folder to use (`cacheRoot`; nothing is kept when it is empty or gone): a
// worker thread is given the folder the main thread found, as the folder's lookup reads the
// environment, which the main thread may change. The forms without it use CacheFolder().
//
// The kept bytes of `key`, or nothing (none kept, damaged, or larger than maxBytes).
std::optional<std::vector<std::uint8_t>> ReadMade(const std::string& cacheRoot, std::string_view kind,
                                                  std::string_view key, std::size_t maxBytes);
std::optional<std::vector<std::uint8_t>> ReadMade(std::string_view kind, std::string_view key, std::size_t maxBytes);
// Keeps `bytes` under `key` (written beside and renamed over, so a reader never meets half a
// file). A failure is a warning; nothing else depends on it.
void KeepMade(const std::string& cacheRoot, std::string_view kind, std::string_view key,
              std::span<const std::uint8_t> bytes);
void KeepMade(std::string_view kind, std::string_view key, std::span<const std::uint8_t> bytes);
// The file that holds `key` (empty when nothing is kept), for tests and tools.
std::string MadeFile(const std::string& cacheRoot, std::string_view kind, std::string_view key);
std::string MadeFile(std::string_view kind, std::string_view key);

}  // namespace plat
