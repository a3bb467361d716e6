#pragma once
// A small rigid-part figure (Customer / Body / {Arm, Head}) and clip builders for the animator
// tests.
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {

// A clip that holds one part at a position and a yaw for its whole (looping) second.
inline AnimationClipPtr HoldClip(std::string name, std::string path, Vec3 position, float yaw = 0,
                                 bool loop = true, float length = 1) {
    auto clip = AnimationClip::Create(std::move(name), length, loop);
    clip->Position(path, {{0, position}, {length, position}});
    clip->Rotation(path, {{0, Euler(0, yaw, 0)}, {length, Euler(0, yaw, 0)}});
    return clip;
}

// A looping clip that moves a part from `from` to `to` along x over `length` seconds.
inline std::shared_ptr<AnimationClip> SlideClip(std::string name, std::string path, float from,
                                                float to, float length = 1, bool loop = true) {
    auto clip = AnimationClip::Create(std::move(name), length, loop);
    clip->Position(path, {{0, Vec3(from, 0, 0)}, {length, Vec3(to, 0, 0)}});
    return clip;
}

class AnimatorFixture : public EngineFixture {
protected:
    AnimatorFixture() {
        root = engine().CreateObject("Customer");
        body = engine().CreateObject("Body", root);
        arm = engine().CreateObject("Arm", body);
        head = engine().CreateObject("Head", body);
    }

    Animator* AddAnimator(AnimatorControllerPtr controller) {
        Animator* a = root->AddComponent<Animator>();
        a->SetController(std::move(controller));
        return a;
    }
    std::string State(Animator* a, int layer = 0) const {
        return std::string(a->GetCurrentAnimatorStateInfo(layer).name);
    }
    Vec3 ArmPos() const { return arm->transform().localPosition(); }
    Vec3 HeadPos() const { return head->transform().localPosition(); }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* head = nullptr;
};

}  // namespace plat::test
