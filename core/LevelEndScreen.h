#pragma once
// What the level manager and the order panel hand to the end-of-level screen. The end screen
// component implements it.
#include <string>

#include "platform/sequence/behaviour.h"

class LevelEndScreen : public plat::Behaviour {
public:
    virtual void SetStarsValue(float value) = 0;      // satisfaction 0..1
    virtual void SetCoinsValueText(int value) = 0;    // coins earned
    virtual void ChangeAvatarImage(const std::string& sprite) = 0;
};
