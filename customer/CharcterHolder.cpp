/*
 * Translates the game's commands to a customer into animator parameters, layer weights and the
 * state of the order bubble. Commands that need the animator or the bubble do nothing when that
 * reference is empty, so a template may lack either one.
 */
#include "customer/CharcterHolder.h"

#include "core/AttachmentHolderBase.h"

#include "platform/tween/tweens.h"

void CharcterHolder::SetWalkState(bool walking) {
    if (charcterAnimator) charcterAnimator->SetBool("walk", walking);
    // A customer who came in wearing the piece to be fitted holds it out at the counter.
    if (!walking && WearsPiece()) MakeCharcterHold();
}

bool CharcterHolder::WearsPiece() const {
    // Searches the customer's objects on each call, so a piece attached or removed later is
    // noticed.
    return gameObject().GetComponentInChildren<AttachmentHolderBase>() != nullptr;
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
    // The neutral layer is lowered as the sad one rises; no command here raises it again.
    charcterAnimator->SetLayerWeight(1, 0);
    charcterAnimator->SetLayerWeight(2, 1);
}

void CharcterHolder::MakecharcterAngry() {
    if (!charcterAnimator) return;
    charcterAnimator->SetLayerWeight(1, 0);
    charcterAnimator->SetLayerWeight(3, 1);
}

void CharcterHolder::PauseAnimator() {
    // Disables only the animator component; the customer's object stays active.
    if (charcterAnimator) charcterAnimator->SetEnabled(false);
}

void CharcterHolder::ResumeAnimator() {
    if (charcterAnimator) charcterAnimator->SetEnabled(true);
}

void CharcterHolder::ChangeRequirmentState(bool shown) {
    if (requirmentBubble) requirmentBubble->SetActive(shown);
}

void CharcterHolder::FadeOutRequirment() {
    if (!requirmentBubble) return;
    // An earlier fold is stopped first, so that two tweens never drive the same height. The bubble
    // stays active at height 0.
    fold_.Kill();
    fold_ = plat::TweenScaleY(*requirmentBubble, 0, 0.7f);
}

void CharcterHolder::Fields(plat::FieldVisitor& f) {
    f("charcterAnimator", charcterAnimator)("requirmentBubble", requirmentBubble)(
        "charcterType", charcterType)("charcterSex", charcterSex)("parts", parts)(
        "attachPoint", attachPoint)("fingerPoint", fingerPoint)("fingersPoints", fingersPoints);
}
