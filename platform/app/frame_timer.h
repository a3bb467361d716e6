#pragma once
// Times each frame of the main loop in two parts: drawing (the Render phase, the wait for the GPU
// to finish that frame, and the display's own end of frame) and the rest of the frame (input,
// updates, sequences, end-of-frame work such as screen reads, destroys and scene loads).
// The main loop drives it when the engine has one (Engine::Service<FrameTimer>() makes it).
// While it exists the GPU is waited for at the end of the Render phase, so that the frame's
// drawing is counted as drawing and not in whatever reads the screen next.
#include <chrono>
#include <functional>

#include "platform/core/engine.h"

namespace plat {

struct FrameTimes {
    int frame = 0;          // 1-based count of frames of this run
    double simMs = 0;       // everything but drawing
    double renderMs = 0;    // drawing, GPU included
};

class FrameTimer final : public EngineService {
public:
    explicit FrameTimer(Engine& engine);
    ~FrameTimer() override;

    // Called after every timed frame.
    using Listener = std::function<void(const FrameTimes&)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // How to wait for the GPU (the display sets it; without one, nothing is waited for).
    void SetGpuWait(std::function<void()> wait) { gpuWait_ = std::move(wait); }

    // ---- the main loop's side, in this order each frame
    void BeginFrame();        // before Engine::Frame
    void BeginDisplayEnd();   // after Engine::Frame, before the display's end of frame
    void EndFrame();          // after the display's end of frame: tells the listener

private:
    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    Listener listener_;
    std::function<void()> gpuWait_;
    int renderHook_ = 0, endHook_ = 0;
    int frames_ = 0;
    bool inFrame_ = false;
    Clock::time_point frameStart_, renderStart_, renderEnd_, displayStart_;
};

}  // namespace plat
