// The customer: the animator contract behind the commands, the procedural poses, the bubble
// commands and the interchangeable parts.
#include <gtest/gtest.h>

#include <functional>

#include "customer/CharcterHolder.h"
#include "platform/core/random.h"
#include "tests/harness/engine_fixture.h"

namespace {

class CustomerTest : public plat::test::EngineFixture {
protected:
    CustomerTest() {
        plat::GameObject* root = engine().CreateObject("Customer");
        root->SetActive(false);
        animator = root->AddComponent<CharcterAnimator>();
        animator->leftLeg = engine().CreateObject("LeftLeg", root);
        animator->rightArm = engine().CreateObject("RightArm", root);
        animator->neutralFace = engine().CreateObject("Neutral", root);
        animator->sadFace = engine().CreateObject("Sad", root);
        animator->angryFace = engine().CreateObject("Angry", root);
        holder = root->AddComponent<CharcterHolder>();
        holder->charcterAnimator = animator;
        bubble = engine().CreateObject("Bubble");
        holder->requirmentBubble = bubble;
        root->SetActive(true);
    }
    CharcterAnimator* animator;
    CharcterHolder* holder;
    plat::GameObject* bubble;
};

TEST_F(CustomerTest, CommandsDriveTheAnimatorContract) {
    holder->SetWalkState(true);
    EXPECT_TRUE(animator->GetBool("walk"));
    holder->ChangeCharcterWalkState(false);
    EXPECT_FALSE(animator->GetBool("walk"));

    CharcterHolder* h = holder;
    const std::pair<std::function<void()>, const char*> triggers[] = {
        {[h] { h->MakeCharcteIdle(); }, "idle"},
        {[h] { h->MakeCharacterHappy(); }, "happy"},
        {[h] { h->MakeCharcterHold(); }, "hold"},
        {[h] { h->MakeCharcterHoldImd(); }, "holdImdt"}};
    for (const auto& [command, trigger] : triggers) {
        command();
        EXPECT_TRUE(animator->IsTriggerSet(trigger)) << trigger;
        RunFrames(1);
        EXPECT_FALSE(animator->IsTriggerSet(trigger)) << trigger << " is consumed";
    }
    EXPECT_EQ(animator->state(), CharcterAnimator::State::hold);
    holder->MakeCharacterHappy();
    RunFrames(1);
    EXPECT_EQ(animator->state(), CharcterAnimator::State::happy);
}

TEST_F(CustomerTest, SadThenAngryLeavesBothFaceLayersOn) {
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
    holder->MakeCharcterSad();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1);
    holder->MakecharcterAngry();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 1);
    RunFrames(1);
    EXPECT_TRUE(animator->angryFace->activeSelf());
    EXPECT_FALSE(animator->sadFace->activeSelf());
    EXPECT_FALSE(animator->neutralFace->activeSelf());
}

TEST_F(CustomerTest, WalkingSwingsTheLegsAndPausingFreezesThePose) {
    RunFrames(1);
    EXPECT_NEAR(animator->leftLeg->transform().localEulerAngles().x, 0, 1e-3);
    holder->SetWalkState(true);
    RunSeconds(0.1);
    const plat::Quat swung = animator->leftLeg->transform().localRotation();
    EXPECT_GT(plat::Angle(swung, plat::IdentityQuat()), 5.0f);
    holder->PauseAnimator();
    RunSeconds(0.2);
    EXPECT_LT(plat::Angle(animator->leftLeg->transform().localRotation(), swung), 1e-3f);
    holder->ResumeAnimator();
    RunSeconds(0.1);
    EXPECT_GT(plat::Angle(animator->leftLeg->transform().localRotation(), swung), 1e-3f);
}

TEST_F(CustomerTest, HoldReachesTheArmForward) {
    holder->MakeCharcterHoldImd();
    RunFrames(2);
    EXPECT_GT(plat::Angle(animator->rightArm->transform().localRotation(), plat::IdentityQuat()), 60.0f);
}

TEST_F(CustomerTest, BubbleCommands) {
    holder->ChangeRequirmentState(false);
    EXPECT_FALSE(bubble->activeSelf());
    holder->ChangeRequirmentState(true);
    EXPECT_TRUE(bubble->activeSelf());
    plat::GameObject* other = engine().CreateObject("Other");
    holder->SetBubbleholder(other);
    EXPECT_EQ(holder->requirmentBubble.get(), other);
    holder->SetBubbleholder(bubble);

    bubble->transform().SetLocalScale({2, 3, 4});
    holder->FadeOutRequirment();
    RunSeconds(0.35);
    const float mid = bubble->transform().localScale().y;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 3.0f);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().y, 0.0f);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 2.0f);
}

TEST_F(CustomerTest, EnableRandomeOneShowsExactlyOnePart) {
    CharcterParts single;
    single.parts = {engine().CreateObject("OnlyHat")};
    for (int i = 0; i < 10; ++i) {
        single.parts[0]->SetActive(false);
        single.EnableRandomeOne();
        EXPECT_TRUE(single.parts[0]->activeSelf());
    }
    for (bool canIgnore : {false, true}) {
        CharcterParts group;
        group.canIgnore = canIgnore;
        for (int i = 0; i < 3; ++i) group.parts.push_back(engine().CreateObject("Hair"));
        std::set<int> seen;
        for (int round = 0; round < 60; ++round) {
            group.EnableRandomeOne();
            int shown = 0;
            for (int i = 0; i < 3; ++i)
                if (group.parts[size_t(i)]->activeSelf()) {
                    ++shown;
                    seen.insert(i);
                }
            ASSERT_EQ(shown, 1);
        }
        EXPECT_EQ(seen.size(), 3u);
    }
}

}  // namespace
