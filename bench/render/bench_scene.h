#pragma once
// What the drawing benchmarks share: one offscreen GL context for the whole run, the engine's
// fixed frame step, the main camera and the sun (the light that casts the shadows) that each
// scene starts with, and the timed loop of drawn frames.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl/egl_context.h"
#include "platform/render/gl/gl.h"
#include "platform/render/light.h"

namespace plat::bench {

// Empty when the machine has no EGL device for OpenGL ES 3.
inline EglContext* OffscreenContext() {
    static std::unique_ptr<EglContext> context = EglContext::Create();
    return context.get();
}

// Logs kept to errors and the context there; without it the benchmark is skipped (false).
inline bool ReadyToDraw(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    if (OffscreenContext()) return true;
    state.SkipWithError("no EGL device for OpenGL ES 3");
    return false;
}

inline EngineConfig FixedStep() {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    return config;
}

// The scene built and its first frame drawn (the uploads), then one frame an iteration; glFinish
// ends each frame, so the time includes the rasteriser's work.
inline void DrawFrames(benchmark::State& state, Engine& engine, std::function<void(Engine&)> build) {
    engine.RegisterScene(0, std::move(build));
    engine.LoadScene(0);
    engine.Frame();
    glFinish();
    for (auto _ : state) {
        engine.Frame();
        glFinish();
    }
}

struct CameraAndSun {
    Vec3 cameraAt;
    Vec3 cameraAngles;  // Euler angles, degrees
    float farClip;
    Vec3 sunAngles;
};

// The scene's main camera, tagged as such, and its sun.
inline void AddCameraAndSun(Engine& engine, const CameraAndSun& view) {
    GameObject* cam = engine.CreateObject("camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(view.cameraAt);
    cam->transform().SetEulerAngles(view.cameraAngles);
    cam->AddComponent<Camera>()->SetFarClipPlane(view.farClip);
    GameObject* sun = engine.CreateObject("sun");
    sun->transform().SetEulerAngles(view.sunAngles);
    sun->AddComponent<Light>();
}

}  // namespace plat::bench
