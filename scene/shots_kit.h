#pragma once
// What the offscreen picture tools share: one run of the game offscreen from a fixed seed in a
// fresh data folder, pictures taken in the middle of a run, taps where an element is on the
// screen, and the prepared states some pictures start from (a diamond already chosen and cut,
// a gallery of kept photos).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/find_active.h"
#include "platform/math/math.h"

namespace plat {
class Engine;
class GameObject;
}  // namespace plat
class LevelManager;

namespace shots {

struct Run {
    int width = 1080, height = 1920;
    int frames = 150;
    uint64_t seed = 7;
    std::string dataDir;     // emptied before the run
    std::string screenshot;  // a picture of the last frame (optional)
    // Stored settings written before the scene is built.
    std::function<void()> prefs;
    // The time service answers this date and time ("" leaves the configured service).
    std::string timeServiceNow;
    // After the scene is registered: install drivers and hooks.
    std::function<void(plat::Engine&)> setup;
    // Called at every frame's update with the frame number.
    std::function<void(plat::Engine&, int frame)> script;
    // Extra game options (e.g. "screenshot-every").
    std::function<void(std::map<std::string, std::string>&)> extra;
};

// Runs the game offscreen; returns the run's exit code.
int Play(const Run& run);

// A picture of the last drawn frame; logs and returns false on failure.
bool Snap(const std::string& file);

// The first active object of a name below a node.
using plat::FindActive;
// A tap at the centre of an interface element (nothing when null).
void TapAt(plat::Engine& engine, plat::GameObject* element);
// A tap on the first active object of this name (false when none is shown).
bool TapNamed(plat::Engine& engine, const std::string& name);
// The object at `path` below `root` (null when either is missing).
plat::GameObject* FindPath(plat::GameObject* root, const char* path);

// The display holder of kind 1 on the work table in colour `colour`, as the choosing step
// leaves it. With `cut`, cut to its ideal shape and dust-free (as polishing leaves it) and the
// level moved on past polishing; otherwise the level moves on to the cutting step.
bool PrepareDiamond(plat::Engine& engine, LevelManager& level, int colour, bool cut);

// Three kept pieces in the gallery (slots 0, 1 and 3) with photos and prices.
void SeedGallery();

}  // namespace shots
