// Whole-file I/O on POSIX calls (the browser's file system offers the same calls).
// A durable write: temporary file, fsync, rename over the target, fsync the folder.
#include "platform/storage/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace plat {
namespace {

// Call right after the failing call: it reads errno.
std::string Describe(const char* what, const std::string& path) {
    const int error = errno;
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// Where a write's failure goes: the caller's text when it asked for one, else the log.
struct Failure {
    std::string* text = nullptr;
    void operator()(const std::string& what) const {
        if (text)
            *text = what;
        else
            LogError(what);
    }
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes and flushes the temporary file; on failure it is removed again. `keepMode` (when set)
// is the mode of the file it will replace, which the new file takes over.
bool WriteTemporary(const std::string& tmp, std::span<const std::uint8_t> bytes, const mode_t* keepMode,
                    const Failure& fail) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(Describe("Cannot create", tmp));
        return false;
    }
    if (keepMode && ::fchmod(fd, *keepMode) != 0) LogWarning(Describe("Cannot keep the mode for", tmp));
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (!ok) fail(Describe("Cannot write", tmp));
    if (ok && ::fsync(fd) != 0) {
        fail(Describe("Cannot flush", tmp));
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        fail(Describe("Cannot close", tmp));
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// Makes the renames in the folder durable. Some file systems refuse fsync on a folder
// (EINVAL); they order their metadata themselves, so that is no failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogWarning(Describe("Cannot open folder to flush", folder));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) LogWarning(Describe("Cannot flush folder", folder));
    ::close(fd);
}

// The current file becomes the backup. A hard link keeps the file in place all the time;
// where links are not supported the file is renamed, and for a moment only the backup
// exists (readers fall back to it).
bool KeepBackup(const std::string& path, const std::string& backupPath, const Failure& fail) {
    const std::string linkTmp = backupPath + ".tmp";
    ::unlink(linkTmp.c_str());
    if (::link(path.c_str(), linkTmp.c_str()) == 0) {
        if (::rename(linkTmp.c_str(), backupPath.c_str()) == 0) return true;
        fail(Describe("Cannot replace backup", backupPath));
        ::unlink(linkTmp.c_str());
        return false;
    }
    if (errno == ENOENT) return true;  // nothing to keep yet
    if (::rename(path.c_str(), backupPath.c_str()) == 0 || errno == ENOENT) return true;
    fail(Describe("Cannot keep backup of", path));
    return false;
}

bool DurableWrite(const std::string& path, std::span<const std::uint8_t> bytes, const std::string* backupPath,
                  std::string* error) {
    const Failure fail{error};
    const std::string tmp = path + ".tmp";
    // A replaced file keeps its permissions (a file the player made private stays private).
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = old.st_mode & 07777;
    if (!WriteTemporary(tmp, bytes, replacing ? &mode : nullptr, fail)) return false;
    if (backupPath && !KeepBackup(path, *backupPath, fail)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        fail(Describe("Cannot replace", path));
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        LogError(Describe("Cannot open", path));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            LogError(Describe("Cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return DurableWrite(path, bytes, nullptr, error);
}

bool WriteTextFile(const std::string& path, std::string_view text, std::string* error) {
    return WriteFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

bool WriteFileKeepingBackup(const std::string& path, std::span<const std::uint8_t> bytes,
                            const std::string& backupPath, std::string* error) {
    return DurableWrite(path, bytes, &backupPath, error);
}

std::string SetAsideDamagedFile(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    struct stat info {};
    for (int n = 2; ::lstat(target.c_str(), &info) == 0; ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        LogError(Describe("Cannot move the damaged file aside:", path));
        return {};
    }
    return target;
}

bool RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    LogError(Describe("Cannot delete", path));
    return false;
}

}  // namespace plat
