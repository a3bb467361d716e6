#pragma once
// Whole-file reads and writes. Writes are atomic and durable: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over the target,
// so a crash at any moment leaves either the old or the new file, never a part of one. A
// replaced file keeps its permission bits.
// Writes to one path must not run concurrently (they share the temporary name path + ".tmp").
// Failures log an error and return false / nullopt. A write given an `error` text describes its
// failure there instead of logging it, for callers that say a repeated failure only once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

bool FileExists(const std::string& path);  // a regular file (or a link to one) is there

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);
std::optional<std::string> ReadTextFile(const std::string& path);  // the bytes as they are

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool WriteTextFile(const std::string& path, std::string_view text, std::string* error = nullptr);

// As WriteFile; in addition the file that was at `path` before becomes `backupPath` (the old
// backup is replaced atomically). When there was no file at `path`, the backup is left alone.
bool WriteFileKeepingBackup(const std::string& path, std::span<const std::uint8_t> bytes,
                            const std::string& backupPath, std::string* error = nullptr);

// Moves a damaged file out of the way, keeping it for a look: renamed to `path` + ".damaged-" +
// the UTC date and time (YYYYMMDD-HHMMSS), with "-2", "-3"... when that name is taken, so an
// earlier one is never overwritten. Returns the new path; empty (logged) when it cannot.
std::string SetAsideDamagedFile(const std::string& path);

// Deletes a file; a missing file counts as deleted. False (logged) on other failures.
bool RemoveFile(const std::string& path);

}  // namespace plat
