#pragma once
// A material that lights up: when enabled, the object's material colour goes from clear black to
// white over 0.4 s, frame by frame, and then stays white.
#include "platform/sequence/behaviour.h"

class LerpMatColor : public plat::Behaviour {
    PLAT_COMPONENT(LerpMatColor)
public:
    static constexpr float kSeconds = 0.4f;

    void OnEnable() override;

private:
    plat::Sequence Light();
};
