// The customer: the animator contract behind the commands, the procedural poses, the bubble
// commands and the interchangeable parts.
#include <gtest/gtest.h>

#include <functional>

#include "customer/CharcterAnimatorController.h"
#include "customer/CharcterHolder.h"
#include "platform/core/random.h"
#include "tests/harness/engine_fixture.h"

namespace {

// A figure with the parts the customer's clips move.
class CustomerTest : public plat::test::EngineFixture {
protected:
    CustomerTest() {
        plat::GameObject* root = engine().CreateObject("Customer");
        // The root stays inactive while the animator gets its controller and the holder its
        // references. It is switched on in the last line, so neither component is active with half
        // its fields filled in.
        root->SetActive(false);
        plat::GameObject* body = engine().CreateObject("Body", root);
        leftLeg = engine().CreateObject("LeftLeg", body);
        engine().CreateObject("RightLeg", body);
        engine().CreateObject("LeftArm", body);
        rightArm = engine().CreateObject("RightArm", body);
        plat::GameObject* head = engine().CreateObject("Head", body);
        neutral = engine().CreateObject("NeutralFace", head);
        sad = engine().CreateObject("SadFace", head);
        angry = engine().CreateObject("AngryFace", head);
        // Faces are hidden by scale and not by the active flag: sad and angry start at 0, neutral
        // keeps 1. Shown() reads this same scale.
        sad->transform().SetLocalScale(plat::Vec3(0.0f));
        angry->transform().SetLocalScale(plat::Vec3(0.0f));
        animator = root->AddComponent<plat::Animator>();
        animator->SetController(CharcterAnimatorController());
        holder = root->AddComponent<CharcterHolder>();
        holder->charcterAnimator = animator;
        bubble = engine().CreateObject("Bubble");
        holder->requirmentBubble = bubble;
        root->SetActive(true);
    }
    // Looks at layer 0 only, the body's states. The face layers, 1 to 3, are checked by weight and
    // scale instead.
    bool In(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    static float Shown(plat::GameObject* face) { return face->transform().localScale().x; }

    plat::Animator* animator;
    CharcterHolder* holder;
    plat::GameObject *leftLeg, *rightArm, *neutral, *sad, *angry, *bubble;
};

TEST_F(CustomerTest, CommandsDriveTheAnimatorContract) {
    RunFrames(1);
    EXPECT_TRUE(In("Idle"));
    holder->SetWalkState(true);
    EXPECT_TRUE(animator->GetBool("walk"));
    // The command sets the bool within the call, but the state is checked after 0.3 s of frames,
    // which gives the transition time to finish.
    RunSeconds(0.3);
    EXPECT_TRUE(In("Walk"));
    holder->ChangeCharcterWalkState(false);
    EXPECT_FALSE(animator->GetBool("walk"));
    RunSeconds(0.3);
    EXPECT_TRUE(In("Idle"));

    // A lambda cannot capture a member by name, so the pointer is copied into a local for the four
    // commands.
    CharcterHolder* h = holder;
    // The order matters: each command starts from the state the one before it left, and HoldImdt
    // comes last because the checks after the loop read its trigger and the arm pose it leaves.
    const std::pair<std::function<void()>, const char*> triggers[] = {
        {[h] { h->MakeCharacterHappy(); }, "Happy"},
        {[h] { h->MakeCharcterHold(); }, "Hold"},
        {[h] { h->MakeCharcteIdle(); }, "Idle"},
        {[h] { h->MakeCharcterHoldImd(); }, "HoldImdt"}};
    for (const auto& [command, state] : triggers) {
        command();
        RunSeconds(0.3);
        EXPECT_TRUE(In(state)) << state;
    }
    EXPECT_FALSE(animator->IsTriggerSet("holdImdt"));  // taken by its transition
    EXPECT_NEAR(rightArm->transform().localEulerAngles().x, kHoldArmDegrees, 0.5f);
}

TEST_F(CustomerTest, HappyHopsAndReturnsToIdle) {
    RunFrames(1);
    holder->MakeCharacterHappy();
    RunSeconds(0.35);
    EXPECT_TRUE(In("Happy"));
    EXPECT_GT(animator->gameObject().transform().Find("Body")->localPosition().y, 0.03f);
    // No command is sent here. By 1.65 s after the call the hop has ended and Idle has come back
    // by itself.
    RunSeconds(1.3);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(CustomerTest, SadThenAngryLeavesBothFaceLayersOn) {
    RunFrames(1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
    EXPECT_FLOAT_EQ(Shown(neutral), 1);
    EXPECT_FLOAT_EQ(Shown(sad), 0);
    // The weights change within the call, while the faces' scales are read after one more frame,
    // once the animator has applied the new weights.
    holder->MakeCharcterSad();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Shown(sad), 1);
    EXPECT_FLOAT_EQ(Shown(neutral), 0);
    // Angry does not lower the sad layer: layers 2 and 3 both stay at weight 1, and only their
    // order hides the sad face.
    holder->MakecharcterAngry();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Shown(angry), 1);
    EXPECT_FLOAT_EQ(Shown(sad), 0);  // the angry layer is on top
    EXPECT_FLOAT_EQ(Shown(neutral), 0);
}

TEST_F(CustomerTest, WalkingSwingsTheLegsAndPausingFreezesThePose) {
    RunFrames(1);
    holder->SetWalkState(true);
    RunSeconds(0.4);
    // A copy of the rotation, so the later checks compare the moving leg with this moment's pose.
    const plat::Quat swung = leftLeg->transform().localRotation();
    EXPECT_GT(plat::Angle(swung, plat::IdentityQuat()), 5.0f);
    holder->PauseAnimator();
    // Frames go on running during the pause, so an unchanged leg shows that the animator itself
    // stands still.
    RunSeconds(0.2);
    EXPECT_LT(plat::Angle(leftLeg->transform().localRotation(), swung), 1e-3f);
    holder->ResumeAnimator();
    RunSeconds(0.1);
    EXPECT_GT(plat::Angle(leftLeg->transform().localRotation(), swung), 1e-3f);
}

TEST_F(CustomerTest, HoldBringsTheHandForward) {
    RunFrames(1);
    // The arm's own -Y, turned into world space, is the direction of the hand.
    const plat::Vec3 before = rightArm->transform().TransformDirection(plat::Vec3(0, -1, 0));
    holder->MakeCharcterHold();
    RunSeconds(0.8);
    const plat::Vec3 after = rightArm->transform().TransformDirection(plat::Vec3(0, -1, 0));
    // The customer faces -Z (toward the workshop): the hand points that way and out to the
    // customer's right side (+X), no longer down.
    EXPECT_LT(after.z, -0.6f);
    EXPECT_GT(after.x, 0.6f);
    // With x and z both beyond 0.6 in size, a direction of length one has at most sqrt(1 - 0.72),
    // about 0.53, left for y. The hand therefore ends a little below level.
    EXPECT_LT(after.y, -0.1f);
    EXPECT_LT(before.z, 0.1f);
}

TEST_F(CustomerTest, BubbleCommands) {
    holder->ChangeRequirmentState(false);
    EXPECT_FALSE(bubble->activeSelf());
    holder->ChangeRequirmentState(true);
    EXPECT_TRUE(bubble->activeSelf());
    plat::GameObject* other = engine().CreateObject("Other");
    holder->SetBubbleholder(other);
    EXPECT_EQ(holder->requirmentBubble.get(), other);
    // The first bubble is put back because the fade below is measured on it.
    holder->SetBubbleholder(bubble);

    // Three different sizes tell the axes apart: the fade takes y from 3 to 0 while x must still
    // be 2.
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
        // Switched off before each round, so the check can pass only if the call switched the part
        // on.
        single.parts[0]->SetActive(false);
        single.EnableRandomeOne();
        EXPECT_TRUE(single.parts[0]->activeSelf());
    }
    // The rule of exactly one visible part must hold for both values of canIgnore.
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
        // Each part must have had its turn. If the picks are even, 60 rounds miss one of three
        // parts with a chance of about 3 * (2/3)^60, below one in a billion.
        EXPECT_EQ(seen.size(), 3u);
    }
}

}  // namespace
