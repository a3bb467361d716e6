#pragma once
// The component on every customer template: who the customer is (sex and age group), where the
// hand and fingers are, and the animation commands the game uses.
#include <vector>

#include "core/CharcterHolderBase.h"
#include "core/ContentEnums.h"
#include "platform/animation/animator.h"
#include "customer/CharcterParts.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

class CharcterHolder : public CharcterHolderBase {
    PLAT_COMPONENT(CharcterHolder)
public:
    plat::Ref<plat::Animator> charcterAnimator;  // plays CharcterAnimatorController()
    // requirmentBubble, charcterSex, avatarSprite, attachPoint and fingerPoint: the base's.
    CharcterAgeGroup charcterType = CharcterAgeGroup::young;
    std::vector<CharcterParts> parts;
    std::vector<plat::Ref<plat::GameObject>> fingersPoints;  // one per finger, main first

    void SetWalkState(bool walking) override;
    bool WearsPiece() const;
    void ChangeCharcterWalkState(bool walking) { SetWalkState(walking); }
    void MakeCharcteIdle();
    void MakeCharacterHappy();
    void MakeCharcterHold();
    void MakeCharcterHoldImd();
    void MakeCharcterSad();
    void MakecharcterAngry();
    void PauseAnimator();
    void ResumeAnimator();
    void SetBubbleholder(plat::Ref<plat::GameObject> bubble) { requirmentBubble = bubble; }
    void ChangeRequirmentState(bool shown);
    // Folds the bubble's height to 0 over 0.7 s.
    void FadeOutRequirment();

    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Tween fold_;
};
