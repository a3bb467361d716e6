#pragma once
// The autoplay driver: plays levels through real input only. Every frame it looks at the scene
// the way a player looks at the screen (where the gallery slot, the order panel's Go, the
// holders, the colour swatches and Done are on the screen) and taps or drags there with
// scripted touches; it never calls the game's operations. It chooses what the order asks for
// (the right kind and colour) unless `sloppy`, prints one line per level, and a clear line where
// it reaches a step that is not built yet.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ContentEnums.h"

namespace plat {
class Engine;
}

struct AutoplayOptions {
    int levels = 1;
    bool sloppy = false;
    bool quitWhenDone = true;
    // Play the cutting step too (app/autoplay_cutting.h) instead of stopping when it starts.
    bool playCutting = false;
    // Play the polishing step too (app/autoplay_polishing.h), after cutting.
    bool playPolishing = false;
    // Play the holder step of shelf orders too (app/autoplay_holder.h), after polishing; with
    // `holderFitting` set, the ordered piece fitted that way is the one taken.
    bool playHolder = false;
    std::optional<Attachmenttype> holderFitting;
    // Play the fitting step of worn orders too (app/autoplay_hand.h), after polishing.
    bool playHand = false;
    std::function<void(const std::string&)> print;  // default: stdout
};

// Installs the driver on the engine (it survives scene reloads). Returns the hook id.
int InstallAutoplay(plat::Engine& engine, AutoplayOptions options);

// What the driver has done so far (tests read it).
struct AutoplayProgress {
    int levelsStarted = 0;
    int levelsReachedCutting = 0;
    int levelsCompleted = 0;
    int levelsReachedFourthStep = 0;
    float polishedShare = -1;  // the last polished stone's cleanedRatio (-1: none yet)
    float polishingScore = -1;  // and its GetCleanedRatio
    bool stoppedAtMissingStep = false;
    bool failed = false;
    int dailyRewardsCollected = 0;
    std::string lastLine;
};
const AutoplayProgress& CurrentAutoplayProgress();
