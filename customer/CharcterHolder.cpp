#include "customer/CharcterHolder.h"

#include "core/Motion.h"

void CharcterHolder::SetWalkState(bool walking) {
    if (charcterAnimator) charcterAnimator->SetBool("walk", walking);
}

void CharcterHolder::MakeCharcteIdle() {
    if (charcterAnimator) charcterAnimator->SetTrigger("idle");
}

void CharcterHolder::MakeCharacterHappy() {
    if (charcterAnimator) charcterAnimator->SetTrigger("happy");
}

void CharcterHolder::MakeCharcterHold() {
    if (charcterAnimator) charcterAnimator->SetTrigger("hold");
}

void CharcterHolder::MakeCharcterHoldImd() {
    if (charcterAnimator) charcterAnimator->SetTrigger("holdImdt");
}

void CharcterHolder::MakeCharcterSad() {
    if (!charcterAnimator) return;
    charcterAnimator->SetLayerWeight(1, 0);
    charcterAnimator->SetLayerWeight(2, 1);
}

void CharcterHolder::MakecharcterAngry() {
    if (!charcterAnimator) return;
    charcterAnimator->SetLayerWeight(1, 0);
    charcterAnimator->SetLayerWeight(3, 1);
}

void CharcterHolder::PauseAnimator() {
    if (charcterAnimator) charcterAnimator->SetEnabled(false);
}

void CharcterHolder::ResumeAnimator() {
    if (charcterAnimator) charcterAnimator->SetEnabled(true);
}

void CharcterHolder::ChangeRequirmentState(bool shown) {
    if (requirmentBubble) requirmentBubble->SetActive(shown);
}

void CharcterHolder::FadeOutRequirment() {
    plat::Ref<plat::GameObject> bubble = requirmentBubble;
    if (!bubble) return;
    plat::Vec3 to = bubble->transform().localScale();
    to.y = 0;
    StopSequence(fold_);
    fold_ = StartSequence(motion::Vec3To(
        [bubble] { return bool(bubble); }, [bubble] { return bubble->transform().localScale(); },
        [bubble](plat::Vec3 s) { bubble->transform().SetLocalScale(s); }, to, 0.7f));
}

void CharcterHolder::Fields(plat::FieldVisitor& f) {
    f("charcterAnimator", charcterAnimator)("requirmentBubble", requirmentBubble)(
        "charcterType", charcterType)("charcterSex", charcterSex)("parts", parts)(
        "attachPoint", attachPoint)("fingerPoint", fingerPoint)("fingersPoints", fingersPoints);
}
