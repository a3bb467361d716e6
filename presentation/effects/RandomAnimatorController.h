#pragma once
// At its first frame the object's animator takes a random controller of the list, so copies of one
// template move differently.
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/sequence/behaviour.h"

class RandomAnimatorController : public plat::Behaviour {
    PLAT_COMPONENT(RandomAnimatorController)
public:
    std::vector<plat::AnimatorControllerPtr> controllers;
    void Start() override;
};
