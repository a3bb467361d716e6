#pragma once
// The main loop of the game binary: sets up folders, log and random seed from the options, makes
// the engine, lets the game register its scenes, loads scene 0 and runs frames until the window
// closes, the game quits, or --frames are done; then writes the scene dump if asked.
// Rendering surfaces (window, offscreen) plug in through FrameDriver; headless runs need none.
#include <functional>
#include <memory>

#include "platform/app/app_options.h"
#include "platform/core/engine.h"

namespace plat {

// What a display backend does around each frame. The headless driver does nothing.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Called once the engine exists, before the scene loads (install render services here).
    virtual bool Attach(Engine&) { return true; }
    // Called once the first scene is built, before the first frame. A display whose set-up
    // runs beside the scene build (started by Attach) finishes it here; false ends the run
    // as a failed Attach does.
    virtual bool CompleteAttach(Engine&) { return true; }
    // False when the user closed the window.
    virtual bool BeginFrame() { return true; }
    virtual void EndFrame() {}
    // Waits until the GPU has drawn what was sent so far (frame timing asks for it).
    virtual void WaitForDrawing() {}
    // True once after the display held the loop (a hidden page): the time away is not played.
    virtual bool TakeResumed() { return false; }
    // True when the display skips this turn of its loop: no frame runs and no game time passes
    // (a browser test holds the game until the touch it is making has reached the page).
    virtual bool HoldsFrame() { return false; }
    // Before the engine goes: write the screenshot if one was asked for.
    virtual void Finish(Engine&) {}
};

using DriverFactory = std::function<std::unique_ptr<FrameDriver>(const AppOptions&)>;
// Backends register for their mode (window, offscreen). RunApp registers this build's own
// backends first (RegisterBuiltInDrivers); a later registration for a mode replaces it.
void RegisterFrameDriver(RunMode mode, DriverFactory factory);
void RegisterBuiltInDrivers();

// Returns the process exit code.
int RunApp(const AppOptions& options, const std::function<void(Engine&)>& setupGame);

// For a binary that gives up before RunApp (bad options): returns `code`. In the browser the
// page learns that the game has ended and shows why (the last error written).
int EndWithoutRun(int code);

}  // namespace plat
