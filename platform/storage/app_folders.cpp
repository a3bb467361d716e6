// App folders: resolves the data and cache folders on every call (so a changed environment
// variable or setter takes effect at once) and creates them on first use.
#include "platform/storage/app_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <pwd.h>
#endif

#include "platform/core/log.h"
#include "platform/storage/failure_streak.h"

namespace plat {
namespace {

struct FolderKind {
    const char* label;        // for log lines
    const char* envOverride;  // FACETTA_*_DIR
    const char* xdgVariable;  // XDG_*_HOME
    const char* homeSuffix;   // fallback below the home folder
    const char* webDefault;
};

constexpr FolderKind kData{"data", "FACETTA_DATA_DIR", "XDG_DATA_HOME", ".local/share", "/facetta/data"};
constexpr FolderKind kCache{"cache", "FACETTA_CACHE_DIR", "XDG_CACHE_HOME", ".cache", "/facetta/cache"};

std::mutex gMutex;
std::string gDataOverride;
std::string gCacheOverride;

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

#ifndef __EMSCRIPTEN__
std::string HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    return home;
}
#endif

std::string PlatformDefault(const FolderKind& kind) {
#ifdef __EMSCRIPTEN__
    return kind.webDefault;
#else
    // The XDG rules: a relative path in these variables is invalid and must be ignored.
    std::string xdg = EnvOrEmpty(kind.xdgVariable);
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/facetta";
    std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + "/" + kind.homeSuffix + "/facetta";
#endif
}

// mkdir -p; new folders are private to the user, as the XDG rules ask.
bool MakeFolders(const std::filesystem::path& path, std::string& error) {
    // Asked at every read and write: a folder that is there needs no walk (in the browser each
    // refused mkdir costs a thrown JavaScript error).
    struct stat there {};
    if (::stat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return true;
    std::filesystem::path built;
    for (const auto& part : path) {
        built /= part;
        if (part.empty() || part == "/") continue;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            error = built.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = path.string() + ": not a folder";
        return false;
    }
    return true;
}

std::string ResolveOrExplain(const FolderKind& kind, const std::string& override, std::string& error) {
    std::string chosen = override;
    if (chosen.empty()) chosen = EnvOrEmpty(kind.envOverride);
    if (chosen.empty()) chosen = PlatformDefault(kind);
    if (chosen.empty()) {
        error = std::string("No ") + kind.label + " folder: neither " + kind.envOverride + ", " +
                kind.xdgVariable + " nor HOME is set";
        return {};
    }
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(chosen, ec);
    if (ec) {
        error = std::string("Cannot resolve the ") + kind.label + " folder " + chosen + ": " + ec.message();
        return {};
    }
    path = path.lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    std::string why;
    if (!MakeFolders(text, why)) {
        error = std::string("Cannot create the ") + kind.label + " folder " + why;
        return {};
    }
    return text;
}

// The folders are resolved at every call (the stored settings ask at each read): a folder that
// cannot be made is logged once until it can be again, not at every call.
std::string Resolve(const FolderKind& kind, const std::string& override, FailureStreak& failures) {
    std::string error;
    std::string folder = ResolveOrExplain(kind, override, error);
    std::lock_guard lock(gMutex);
    if (folder.empty())
        failures.Failed(error);
    else
        failures.Succeeded();
    return folder;
}

FailureStreak gDataFailures{"No data folder", "The data folder is there again"};
FailureStreak gCacheFailures{"No cache folder", "The cache folder is there again"};

}  // namespace

std::string DataFolder() {
    std::string override;
    {
        std::lock_guard lock(gMutex);
        override = gDataOverride;
    }
    return Resolve(kData, override, gDataFailures);
}

std::string CacheFolder() {
    std::string override;
    {
        std::lock_guard lock(gMutex);
        override = gCacheOverride;
    }
    return Resolve(kCache, override, gCacheFailures);
}

void SetDataFolder(const std::string& path) {
    std::lock_guard lock(gMutex);
    gDataOverride = path;
}

void SetCacheFolder(const std::string& path) {
    std::lock_guard lock(gMutex);
    gCacheOverride = path;
}

}  // namespace plat
