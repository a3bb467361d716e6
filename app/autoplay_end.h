#pragma once
// The end-screen part of the autoplay driver. It plays the end of a level as a player does,
// through taps where the buttons are on the screen: takes the photo, keeps it on odd levels
// when the gallery has room (else discards it), answers the first level's keep-or-sell panel
// with Keep, shares once in the run, and presses the plain next-level button.
#include <chrono>
#include <string>

namespace plat {
class Engine;
class GameObject;
class ScriptedInput;
}  // namespace plat

class EndScreenAutoplay {
public:
    // `level`: the level number as the HUD shows it; `share`: press Share once on this screen.
    EndScreenAutoplay(plat::Engine& engine, int level, bool share)
        : engine_(engine), level_(level), share_(share) {}
    // One frame; true once the next-level button has been pressed.
    bool Tick(plat::ScriptedInput& input);
    bool kept() const { return kept_; }
    bool shared() const { return shared_; }
    // Set when it cannot go on; says why.
    const char* failure() const { return failure_; }

    // Whether the end screen is up (the driver hands over to this part then).
    static bool EndScreenShown();

private:
    enum class Stage { Photo, Question, SellPanel, Share, WaitShare, Next, Done };
    bool TapIfShown(plat::ScriptedInput& input, const std::string& name);
    void Go(Stage s, double wait);  // after `wait` game seconds

    plat::Engine& engine_;
    int level_ = 0;
    bool share_ = false;
    Stage stage_ = Stage::Photo;
    double wait_ = 0.5;  // game seconds
    double stageTime_ = 0;
    std::chrono::steady_clock::time_point stageStart_ = std::chrono::steady_clock::now();
    bool kept_ = false;
    bool shared_ = false;
    const char* failure_ = nullptr;
};
