#pragma once
// What the window and offscreen displays share: putting the OpenGL ES renderer into the
// engine's render service once a context is current, and the screenshots of a run
// (--screenshot FILE at the end; --screenshot-every K with --screenshot-dir DIR on the way).
#include <memory>
#include <string>

#include "platform/app/app_options.h"
#include "platform/core/engine.h"

namespace plat {

class GlRenderer;

// Needs a current GL ES 3 context. Returns false (logged) when the renderer cannot work.
bool InstallGlRenderer(Engine& engine, int width, int height, bool presentToScreen);

// The same in two halves, so that the slow half can run on a worker thread while the first
// scene is built. MakePreparedRenderer needs the context current on the calling thread: it builds
// the programs and the buffers for width x height frames (see GlRenderer::Prepare). The
// other half runs on the main thread with the context current there.
std::unique_ptr<GlRenderer> MakePreparedRenderer(int width, int height);
bool InstallGlRenderer(Engine& engine, std::unique_ptr<GlRenderer> renderer, bool presentToScreen);

class ScreenshotPlan {
public:
    explicit ScreenshotPlan(const AppOptions& options);
    // After each drawn frame (1-based count).
    void AfterFrame(Engine& engine, int frameNumber);
    // At the end of the run; false when the final screenshot was asked for and failed.
    bool Finish(Engine& engine);

private:
    std::string finalPath_;
    int every_ = 0;
    std::string folder_;
};

}  // namespace plat
