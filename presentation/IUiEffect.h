#pragma once
// The looping interface effects (pulse, shake, rotate-scale, texture animation) as the game's
// code starts and pauses them: the pick-more frame's buttons pulse the slot in turn.
class IUiEffect {
public:
    virtual ~IUiEffect() = default;
    virtual void PauseEffect() = 0;
    virtual void StartEffect() = 0;
};
