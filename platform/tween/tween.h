#pragma once
// The handle of one running tween and its fluent settings. A handle is a weak id (system, slot,
// generation): it reads as inactive once the tween has ended, was killed, lost its target or its
// engine, and every call on an inactive handle does nothing. Handles are cheap to copy.
//
//   TweenMove(*coin, end, 0.5f).SetEase(Ease::OutCubic).SetDelay(0.2f).OnComplete([&] { ... });
//
// Timing: a tween made during a frame before the Tweens phase starts at that frame's values and
// advances from the next frame on, so a 1 s tween made in Update ends 60 frames later at 60 fps.
// A delay counts the same way. Tweens step in the order they were made, so of two tweens on one
// property the newer one's value is the one that stands. Loops replay the whole tween; Yoyo plays
// odd loops backwards. OnComplete runs once, after the final value is applied; never for infinite
// loops, never for a tween killed without completing or ended by the loss of its target.
#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace plat {

enum class LoopType : uint8_t { Restart, Yoyo };

class TweenSystem;

class Tween {
  public:
    Tween() = default;

    // Waiting for its delay or running, and its target (if any) still alive.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Settings, each returning the handle for chaining. Out-quad unless set.
    Tween SetEase(Ease ease) const;
    // Seconds before the tween starts (taking its start values then). Only before it starts.
    Tween SetDelay(float seconds) const;
    // `count` plays in all (1 = once, -1 = forever).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Advances by real (unscaled) frame time, so it runs on while the game's time is paused.
    Tween SetRealTime(bool realTime = true) const;
    Tween OnComplete(std::function<void()> callback) const;
    // Runs after every frame's new value is applied (the final one included).
    Tween OnUpdate(std::function<void()> callback) const;

    // Ends the tween now. With `complete` the final value is applied and OnComplete runs.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    // Seconds into the current play (negative while the delay runs); 0 when inactive.
    float elapsed() const;
    int completedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

  private:
    friend class TweenSystem;
    Tween(uint32_t system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    uint32_t system_ = 0;  // 0: none
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace plat
