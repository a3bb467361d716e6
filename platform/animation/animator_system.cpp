// Per-frame playing of animators; see animator_system.h.
#include "platform/animation/animator_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace plat {

// Keeps a list of animators and evaluates the active ones from an engine hook that lives as long
// as the service. Evaluating can add or remove animators, so during Step the list may grow at its
// end but never shrinks or reorders. Emptied slots are erased once the loop is over.
AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::Tweens, [this] { Step(); }, kHookOrder);
}

AnimatorSystem::~AnimatorSystem() { engine_.RemoveHook(hook_); }

void AnimatorSystem::Add(Animator& animator) {
    for (const auto& r : animators_)
        if (r.get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    for (auto& r : animators_) {
        if (r.get() != &animator) continue;
        // Moving the last entry into this slot during the loop could make Step miss it, so the
        // slot is only emptied. Outside the loop the swap is cheap, but it changes the order of
        // evaluation.
        if (stepping_) {
            r.Reset();
            holes_ = true;
        } else {
            r = animators_.back();
            animators_.pop_back();
        }
        return;
    }
}

size_t AnimatorSystem::animatorCount() const {
    return size_t(std::count_if(animators_.begin(), animators_.end(),
                                [](const Ref<Animator>& r) { return bool(r); }));
}

void AnimatorSystem::Step() {
    stepping_ = true;
    const size_t n = animators_.size();  // animators enabled by an event start next frame
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            holes_ = true;
            continue;
        }
        if (a->isActiveAndEnabled()) a->Evaluate(a->FrameDelta());
    }
    stepping_ = false;
    if (holes_) {
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
        holes_ = false;
    }
}

void AnimatorSystem::OnComponentDestroyed(Component& c) {
    if (auto* a = dynamic_cast<Animator*>(&c)) Remove(*a);
}

}  // namespace plat
