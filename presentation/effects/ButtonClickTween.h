#pragma once
// A bouncy press: the button's click first grows the object to `target` times its scale and back
// over `durationTime`, with the interface's input off meanwhile when `blockUI`; then input comes
// back, "pop" plays and `onClick` runs. The button's real action thus waits for the bounce.
#include <functional>
#include <vector>

#include "platform/sequence/behaviour.h"

class ButtonClickTween : public plat::Behaviour {
    PLAT_COMPONENT(ButtonClickTween)
public:
    float target = 1.1f;
    float durationTime = 0.3f;
    bool blockUI = true;
    std::vector<std::function<void()>> onClick;

    void OnClick();

    void Awake() override;
    void OnDisable() override;
    void Fields(plat::FieldVisitor& f) override {
        f("target", target)("durationTime", durationTime)("blockUI", blockUI);
    }

private:
    plat::Sequence Bounce();
    void SetInterfaceInput(bool on);
    bool blocking_ = false;
};
