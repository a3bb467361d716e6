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

bool InstallGlRenderer(Engine& engine, int width, int height, bool presentToScreen) {
    engine.Service<RenderService>().SetScreenSize(width, height);
    return InstallGlRenderer(engine, std::make_unique<GlRenderer>(), presentToScreen);
}

std::unique_ptr<GlRenderer> MakePreparedRenderer(int width, int height) {
    auto renderer = std::make_unique<GlRenderer>();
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
