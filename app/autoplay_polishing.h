#pragma once
// The polishing part of the autoplay driver. It plays like a player: it rubs the stone with
// zigzag sweeps over the part of it seen on the screen, then holds the finger near a screen
// edge to turn the stone and show other faces (a round about one axis, then about the other),
// until the polished share reaches its goal (0.9; 0.3 with `sloppy`), and presses Done.
#include <vector>

#include "platform/math/math.h"

namespace plat {
class Camera;
class Engine;
class ScriptedInput;
}  // namespace plat
class LevelManager;
class PolishingDiamond_LevelStep;

// The stone's rectangle on the screen (lower-left, upper-right), from its cover's bounds.
struct ScreenRect {
    plat::Vec2 min{0.0f}, max{0.0f};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};
ScreenRect StoneOnScreen(const plat::Camera& camera, const PolishingDiamond_LevelStep& step);
// A zigzag over the rectangle, rows `spacingPx` apart.
std::vector<plat::Vec2> SweepPath(const ScreenRect& rect, float spacingPx);

class PolishingAutoplay {
public:
    PolishingAutoplay(plat::Engine& engine, bool sloppy) : engine_(engine), sloppy_(sloppy) {}
    // One frame of play while the level is at the polishing step. Returns true once Done has
    // been pressed.
    bool Tick(plat::ScriptedInput& input, LevelManager& level);
    float goal() const { return sloppy_ ? 0.3f : 0.9f; }
    float share() const { return share_; }
    int sweeps() const { return sweeps_; }
    const char* failure() const { return failure_; }

private:
    bool Turn(plat::ScriptedInput& input, const PolishingDiamond_LevelStep& step);
    bool PressDone(plat::ScriptedInput& input);

    plat::Engine& engine_;
    bool sloppy_ = false;
    int sweeps_ = 0;
    int turns_ = 0;
    int waitFrames_ = 0;
    float share_ = 0;
    bool sweepNext_ = true;
    bool donePressed_ = false;
    const char* failure_ = nullptr;
};
