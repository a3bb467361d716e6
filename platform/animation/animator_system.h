#pragma once
// The engine service that plays every enabled animator once per frame, in the Tweens phase after
// the tweens (so after Update and sequences, before LateUpdate: LateUpdate sees this frame's
// pose and may still adjust it). Animators join and leave it from OnEnable / OnDisable.
#include <cstddef>
#include <vector>

#include "platform/core/engine.h"

namespace plat {

class Animator;

class AnimatorSystem final : public EngineService {
public:
    // Order of the hook in the Tweens phase: after a tween service at the default order.
    static constexpr int kHookOrder = 1000;

    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t animatorCount() const;

    // Evaluates every enabled animator by its frame delta (the hook calls this).
    void Step();

    void OnComponentDestroyed(Component& c) override;

private:
    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    bool stepping_ = false;
    bool holes_ = false;
    int hook_ = 0;
};

}  // namespace plat
