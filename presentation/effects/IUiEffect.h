#pragma once
// The looping interface effects (pulse, shake, rotate-and-grow, picture flip-book) can be paused
// and started again by whoever owns the element.
class IUiEffect {
public:
    virtual ~IUiEffect() = default;
    virtual void PauseEffect() = 0;
    virtual void StartEffect() = 0;
};
