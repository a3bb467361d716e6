#pragma once
// The fitting part of the autoplay driver. It plays like a player looking at the screen: once
// the step takes input it drags the diamond nearest the piece onto the piece's next empty
// setting, one after the other, until the step ends by itself. With `sloppy` it first drops one
// diamond beside the piece (it must come back to where it was picked up) and presses Done as
// soon as a diamond is on the piece and more are left.
namespace plat {
class Engine;
class ScriptedInput;
}  // namespace plat
class LevelManager;

class HandAutoplay {
public:
    HandAutoplay(plat::Engine& engine, bool sloppy) : engine_(engine), sloppy_(sloppy) {}
    // One frame of play while the level is at the fitting step. Returns true once the step has
    // ended (every diamond placed, or Done pressed).
    bool Tick(plat::ScriptedInput& input, LevelManager& level);
    int diamondsPlaced() const { return placed_; }
    bool doneWasPressed() const { return donePressed_; }
    // Set when it cannot go on; says why.
    const char* failure() const { return failure_; }

private:
    bool Drag(plat::ScriptedInput& input, LevelManager& level);

    plat::Engine& engine_;
    bool sloppy_ = false;
    bool missed_ = false;   // the sloppy drop beside the piece has been made
    bool checkReturn_ = false;
    float returnX_ = 0, returnY_ = 0, returnZ_ = 0;
    double wait_ = 0;  // game seconds
    int placed_ = 0;
    int drags_ = 0;
    bool donePressed_ = false;
    bool ended_ = false;
    const char* failure_ = nullptr;
};
