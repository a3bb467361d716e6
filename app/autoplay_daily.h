#pragma once
// The daily-reward part of the autoplay driver: on the home screen, before a level is started,
// it looks for the red dot on the gift button; when a reward waits it opens the calendar, taps
// Collect (and the special gift panel when one comes up), closes the calendar and hands back.
// Only taps at the screen positions of what is shown; nothing of the game is called.
#include <functional>
#include <string>

namespace plat {
class Engine;
class ScriptedInput;
}  // namespace plat

class DailyClaimDriver {
public:
    // `print` gets one line when a reward was collected or the calendar could not be used.
    explicit DailyClaimDriver(std::function<void(const std::string&)> print) : print_(std::move(print)) {}

    // One frame of the home screen; true once the driver is done and the level may start.
    bool Tick(plat::Engine& engine, plat::ScriptedInput& input);
    bool done() const { return stage_ == Stage::Done; }
    int claimed() const { return claimed_; }

private:
    enum class Stage { LookForDot, Opening, Claiming, Special, Closing, Done };
    void Go(Stage s, double wait);  // after `wait` game seconds

    std::function<void(const std::string&)> print_;
    Stage stage_ = Stage::LookForDot;
    double stageTime_ = 0;  // game seconds in the current stage
    double wait_ = 0;
    int claimed_ = 0;
};
