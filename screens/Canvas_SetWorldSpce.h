#pragma once
// Points a world-space canvas at the main camera whenever it is enabled, so that the canvas
// stays seen (and clickable) through whichever camera is the main one now.
#include "platform/sequence/behaviour.h"

class Canvas_SetWorldSpce : public plat::Behaviour {
    PLAT_COMPONENT(Canvas_SetWorldSpce)
public:
    void OnEnable() override;
};
