/*
 * Splits a frame's wall time into drawing and everything else. Two engine hooks stamp the start
 * and end of rendering, while the main loop's calls stamp the frame's start and the display's
 * part; EndFrame adds up the spans and passes them to the listener.
 */
#include "platform/app/frame_timer.h"

#include <climits>

namespace plat {
namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

FrameTimer::FrameTimer(Engine& engine) : engine_(engine) {
    // First in the Render phase, first at the end of the frame: every drawing hook lies between.
    renderHook_ = engine_.AddHook(FramePhase::Render, [this] { renderStart_ = Clock::now(); }, INT_MIN);
    endHook_ = engine_.AddHook(FramePhase::EndOfFrame, [this] {
        if (gpuWait_) gpuWait_();
        renderEnd_ = Clock::now();
    }, INT_MIN);
}

FrameTimer::~FrameTimer() {
    engine_.RemoveHook(renderHook_);
    engine_.RemoveHook(endHook_);
}

void FrameTimer::BeginFrame() {
    frameStart_ = Clock::now();
    renderStart_ = renderEnd_ = displayStart_ = frameStart_;
    inFrame_ = true;
}

void FrameTimer::BeginDisplayEnd() { displayStart_ = Clock::now(); }

void FrameTimer::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    const Clock::time_point end = Clock::now();
    if (displayStart_ < renderEnd_) displayStart_ = end;  // no display end was marked
    FrameTimes t;
    t.frame = ++frames_;
    // With the frame starting at 0 ms, rendering from 4 to 10, the display's part from 12 and the
    // end at 16, drawing is 6 + 4 = 10 ms and the rest 6.
    t.renderMs = Ms(renderEnd_ - renderStart_) + Ms(end - displayStart_);
    t.simMs = Ms(end - frameStart_) - t.renderMs;
    if (t.simMs < 0) t.simMs = 0;
    if (listener_) listener_(t);
}

}  // namespace plat
