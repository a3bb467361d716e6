#pragma once
// The cutting part of the autoplay driver, and the stroke planning it shares with the tests.
// It plays like a player looking at the screen: on level 1 it follows the hint's cut line; later
// it swipes along the lines of the guide shown on the stone, turns the holder with the fewest
// joystick pushes that bring up a guide not cut yet, and presses Done once every guide has been
// cut (with `sloppy`, a few random swipes across the stone instead). Swipes begin where no
// interface element is, since a touch that begins on the joystick turns instead of cutting.
#include <vector>

#include "platform/math/math.h"

namespace plat {
class Camera;
class Engine;
class GameObject;
class ScriptedInput;
}  // namespace plat
class CuttingDiamond_LevelStep;
class DiamondHolder;
class LevelManager;

struct CutStroke {
    plat::Vec2 from{0.0f}, to{0.0f};
};

// Strokes along the two lines of the holder's visible guide, each moved outward (away from the
// stone's middle on the screen) until it clears the ideal shape's outline by `marginPx`.
// Empty when no guide is shown.
std::vector<CutStroke> GuideStrokes(const plat::Camera& camera, const DiamondHolder& holder,
                                    float marginPx);
// A stroke through the stone's middle on the screen, turned by `degrees` from the vertical and
// moved `offsetPx` sideways.
CutStroke CrossStroke(const plat::Camera& camera, const DiamondHolder& holder, float degrees,
                      float offsetPx);
// The joystick pushes (screen directions, one turn each) that bring up a guide of the holder
// not in `done`, fewest first; empty when none does within four turns.
std::vector<plat::Vec2> PlanGuideTurns(const CuttingDiamond_LevelStep& step,
                                       const DiamondHolder& holder,
                                       const std::vector<const plat::GameObject*>& done);
// The stroke a player makes along the hint hand's cut line (empty from/to when none is shown).
CutStroke HintStroke();

class CuttingAutoplay {
public:
    CuttingAutoplay(plat::Engine& engine, bool sloppy) : engine_(engine), sloppy_(sloppy) {}
    // One frame of play while the level is at the cutting step. Returns true once it has asked
    // the step to finish (Done pressed, or the tutorial's last cut made).
    bool Tick(plat::ScriptedInput& input, LevelManager& level);
    int cutsMade() const { return cuts_; }
    // Set when it cannot go on; says why.
    const char* failure() const { return failure_; }

private:
    bool PlayGuided(plat::ScriptedInput& input);
    bool PlayGuides(plat::ScriptedInput& input, DiamondHolder& holder);
    bool PlaySloppy(plat::ScriptedInput& input, DiamondHolder& holder);
    void Swipe(plat::ScriptedInput& input, const CutStroke& s);
    void TurnWithJoystick(plat::ScriptedInput& input, plat::Vec2 direction);
    bool PressDone(plat::ScriptedInput& input);

    plat::Engine& engine_;
    bool sloppy_ = false;
    double wait_ = 0;  // game seconds
    int cuts_ = 0;
    int turns_ = 0;
    int pendingStrokes_ = 0;
    std::vector<CutStroke> queue_;
    std::vector<const plat::GameObject*> guidesCut_;
    bool donePressed_ = false;
    const char* failure_ = nullptr;
};
