// Shared parts of the GL displays; see gl_display.h.
#include "platform/app/backends/gl_display.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"

namespace plat {

namespace {

// The game's drawing settings, chosen by measuring the steps of a level on Mesa's llvmpipe at
// 540 x 1170 (the stand-in for a phone's fill rate): 4x multisampling took about a third of
// the frame's work, the edge smoothing pass about 60 % of that for the same look at phone size;
// the shadow pass costs by its draws more than by its texels, and 1024 texels keep the soft edges.
// A full-screen pass costs there as much as drawing the whole scene (its blend taps read where
// the neighbours point, which the rasteriser does a pixel at a time), while the hard edges that
// show are the gems' facets and outlines: the smoothing is kept to the regions around them.
// The big surfaces' depth drawn first spares the shading of what they hide: a fifth to a
// quarter of the scene's time while cutting, polishing and choosing the holder; taking in
// smaller meshes as well costs more in draws than it spares.
GlRendererDef GameRendererDef() {
    GlRendererDef def;
    def.msaaSamples = 0;
    def.smoothEdges = true;
    def.smoothGemsOnly = true;
    def.shadowMapSize = 1024;
    def.depthPrepassSize = 0.3f;
    return def;
}

}  // namespace

bool InstallGlRenderer(Engine& engine, int width, int height, bool presentToScreen) {
    engine.Service<RenderService>().SetScreenSize(width, height);
    return InstallGlRenderer(engine, std::make_unique<GlRenderer>(GameRendererDef()), presentToScreen);
}

std::unique_ptr<GlRenderer> MakePreparedRenderer(int width, int height) {
    auto renderer = std::make_unique<GlRenderer>(GameRendererDef());
    renderer->Prepare(width, height);
    return renderer;
}

bool InstallGlRenderer(Engine& engine, std::unique_ptr<GlRenderer> renderer, bool presentToScreen) {
    if (!renderer) {
        LogError("Renderer: no renderer was made");
        return false;
    }
    if (!renderer->allProgramsValid()) LogWarning("Renderer: some shaders failed; see the errors above");
    LogInfo("Renderer: OpenGL ES on " + renderer->glRenderer());
    RenderService& service = engine.Service<RenderService>();
    service.SetBackend(std::move(renderer));
    service.SetPresentToScreen(presentToScreen);
    return true;
}

ScreenshotPlan::ScreenshotPlan(const AppOptions& options) : finalPath_(options.screenshot) {
    if (options.Has("screenshot-every")) {
        every_ = std::atoi(options.Extra("screenshot-every").c_str());
        folder_ = options.Extra("screenshot-dir", ".");
        if (every_ <= 0) {
            LogWarning("--screenshot-every needs a positive frame count; no frame screenshots");
            every_ = 0;
        } else {
            std::error_code ec;
            std::filesystem::create_directories(folder_, ec);
        }
    }
}

void ScreenshotPlan::AfterFrame(Engine& engine, int frameNumber) {
    if (every_ <= 0 || frameNumber % every_ != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frameNumber);
    WriteScreenshotPng(engine.Service<RenderService>().backend(),
                       (std::filesystem::path(folder_) / name).string());
}

bool ScreenshotPlan::Finish(Engine& engine) {
    if (finalPath_.empty()) return true;
    return WriteScreenshotPng(engine.Service<RenderService>().backend(), finalPath_);
}

}  // namespace plat
