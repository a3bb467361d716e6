#pragma once
// The engine service that runs every tween: a pool of plain slots stepped once per frame in the
// Tweens phase (after Update and the timed sequences, before LateUpdate). Targets are weak ids:
// a tween whose target is gone ends at its next step without callbacks. Stepping allocates
// nothing. Making a tween allocates nothing when its setter, getter and callbacks are small
// (each larger one is boxed once); a path or a shake allocates its points once, and only when
// the reused slot has no room for them. The pool grows by doubling and in chunks of 256 records.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_slot.h"

namespace plat {

class TweenSystem final : public EngineService {
  public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The service of `engine` (made on first use), with the last answer cached.
    static TweenSystem& Of(Engine& engine);
    static TweenSystem& Current() { return Of(Engine::Current()); }

    // Steps every tween by the frame's scaled or real time. The engine's Tweens phase calls it.
    void Update(float deltaTime, float unscaledDeltaTime);

    void Kill(Tween tween, bool complete = false);
    // Whether any tween on `target` is waiting or running.
    bool IsTweening(const Object& target) const;
    // Kills every tween on `target` (the oldest first); returns how many.
    int KillAll(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsActive(Tween tween) const;
    size_t activeCount() const { return active_; }

    // ---- for tween kinds (the creation functions); game code uses those instead.
    struct Building {
        Tween handle;
        detail::TweenSlot& slot;  // valid until the next Begin
        detail::TweenCold& cold;
    };
    // A running slot with the default settings; `target` may be null (no lifetime bound).
    Building Begin(detail::TweenKind kind, const Object* target, float duration);
    // The slot behind a live handle, or null.
    detail::TweenSlot* Find(Tween tween);
    detail::TweenCold* FindCold(Tween tween);
    static TweenSystem* FromHandle(Tween tween);

  private:
    static TweenSystem* FromSerial(uint32_t serial);
    Object* LiveTarget(const detail::TweenSlot& slot) const;
    void Start(uint32_t index, Object* target);
    void Apply(uint32_t index, Object* target, float t);
    void RunUpdateCallback(uint32_t index);
    void Finish(uint32_t index);  // frees, then runs OnComplete
    void Free(uint32_t index);
    float FinalPosition(const detail::TweenSlot& slot) const;
    // Moves a slot whose time has reached the end of a play on to the next play, or to its end.
    static bool AdvancePlays(detail::TweenSlot& slot);

    Engine& engine_;
    uint32_t serial_;
    std::vector<detail::TweenSlot> slots_;
    // Same indices as the slots, in fixed chunks so that entries never move (callbacks run from
    // them while other tweens are made) and growth costs one allocation per chunk.
    static constexpr uint32_t kColdChunk = 256;
    detail::TweenCold& Cold(uint32_t index) {
        return coldChunks_[index / kColdChunk][index % kColdChunk];
    }
    std::vector<std::unique_ptr<detail::TweenCold[]>> coldChunks_;
    std::vector<uint32_t> free_;
    // Slots in the order their tweens were made: tweens step in that order, so that of two
    // tweens on one property the newer one's value is the one left at the end of the frame.
    // Entries of ended tweens are dropped in batches.
    struct Made {
        uint32_t index, generation;
    };
    std::vector<Made> order_;
    bool IsLive(Made m) const {
        const detail::TweenSlot& s = slots_[m.index];
        return s.generation == m.generation && (s.flags & detail::kRunning);
    }
    void CompactOrder();
    size_t active_ = 0;
    int updating_ = 0;
    int hook_ = 0;
};

// Kills every tween on `target` in its engine's tween system.
int KillTweens(const Object& target, bool complete = false);

}  // namespace plat
