#pragma once
// Fades a transparency group in whenever its object is shown (after one frame and a real-time
// wait of delayWait, from 0 to 1 over timeAll, unscaled), and out on request. Panels that fade
// themselves out and hide rely on it to be visible again the next time they open.
#include "platform/sequence/behaviour.h"
#include "platform/ui/canvas_group.h"

class CanvasGroubAlphaAnim : public plat::Behaviour {
    PLAT_COMPONENT(CanvasGroubAlphaAnim)
public:
    float timeAll = 0.5f;
    float delayWait = 0.0f;
    plat::Ref<plat::CanvasGroup> canvasGroup;

    void Fields(plat::FieldVisitor& f) override {
        f("timeAll", timeAll)("delayWait", delayWait)("canvasGroup", canvasGroup);
    }

    void Awake() override;
    void OnEnable() override;

    void FadeIn();
    // Without `disappear`: after one frame and delayWait, from 1 to 0 over timeAll. With it: from
    // 1 to 0 over timeAll at once, then the object hides itself.
    void FadeOut(bool disappear);
    plat::CanvasGroup* ReturnCanvasGroup();

private:
    plat::Sequence Fade(float from, float to, bool wait, bool hideAtEnd);
    void Run(float from, float to, bool wait, bool hideAtEnd);

    plat::SequenceHandle running_;
};
