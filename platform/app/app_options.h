#pragma once
// Command-line options of the game binary. Unknown options are an error (listed in the message),
// so that a typo in a script fails loudly instead of being ignored.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class RunMode { Window, Offscreen, Headless };

struct AppOptions {
    RunMode mode = RunMode::Headless;
    std::string dataDir;     // --data-dir (else FACETTA_DATA_DIR, else XDG)
    std::string cacheDir;    // --cache-dir (else FACETTA_CACHE_DIR, else XDG)
    std::optional<uint64_t> seed;  // --seed N
    int frames = -1;         // --frames N: run N frames, then quit (-1: until closed)
    std::string dumpScene;   // --dump-scene FILE: the object tree as JSON at the end
    std::string logFile;     // --log FILE
    std::string screenshot;  // --screenshot FILE: a PNG of the last frame (window/offscreen)
    int width = 540, height = 1170;  // --size WxH (a phone held upright)
    double fixedFrameTime = 0;      // --fixed-dt S: every frame advances S seconds
    // --pace S: no frame ends sooner than S seconds of real time after the one before, so that a
    // headless run still meets what runs by the clock beside it (a request's time limit).
    double paceSeconds = 0;
    // Options the game's own layers declared (see ExtraOption), by name without dashes.
    std::map<std::string, std::string> extra;
    bool Has(const std::string& name) const { return extra.count(name) > 0; }
    std::string Extra(const std::string& name, const std::string& fallback = "") const {
        auto it = extra.find(name);
        return it == extra.end() ? fallback : it->second;
    }
};

// An option the game adds on top of the engine's: "--name" alone, or "--name VALUE".
struct ExtraOption {
    std::string name;  // without the leading dashes
    bool takesValue = false;
};

// Parses argv. On failure returns false and sets `error` to one line for the user.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error,
                     const std::vector<ExtraOption>& known = {});
std::string AppUsage();

}  // namespace plat
