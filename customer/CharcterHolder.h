#pragma once
// The component on every customer template: who the customer is (sex and age group), where the
// hand and fingers are, and the animation commands the game uses.
#include <vector>

#include "core/ContentEnums.h"
#include "platform/animation/animator.h"
#include "customer/CharcterParts.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

class CharcterHolder : public plat::Behaviour {
    PLAT_COMPONENT(CharcterHolder)
public:
    plat::Ref<plat::Animator> charcterAnimator;  // plays CharcterAnimatorController()
    plat::Ref<plat::GameObject> requirmentBubble;
    CharcterAgeGroup charcterType = CharcterAgeGroup::young;
    CharcterSex charcterSex = CharcterSex::none;
    std::vector<CharcterParts> parts;
    std::string avatarSprite;  // the portrait of this customer; empty when it has none
    plat::Ref<plat::GameObject> attachPoint;   // on the hand; its parent takes hand items
    plat::Ref<plat::GameObject> fingerPoint;   // on the main finger; its parent takes rings
    std::vector<plat::Ref<plat::GameObject>> fingersPoints;  // one per finger, main first

    // Sets "walk"; on stopping, a customer wearing a piece (a worn order) holds it out.
    void SetWalkState(bool walking);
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
