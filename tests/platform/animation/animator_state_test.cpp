// The state machine: triggers, bools, exit times, controller swaps, direct plays.
#include <gtest/gtest.h>

#include "tests/platform/animation/animator_test_support.h"

namespace plat::test {
namespace {

using C = TransitionCondition;

class AnimatorStateTest : public AnimatorFixture {};

// Idle (looping) and a half-second Happy that returns to Idle at its end; "happy" from any state.
std::shared_ptr<AnimatorController> HappyController(float fade = 0) {
    // The machine starts in the state added first to a layer unless SetDefaultState names another,
    // so Idle has to be added before Happy.
    auto c = AnimatorController::Create("happy");
    c->AddTrigger("happy").AddTrigger("idle");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    c->AddState(0, "Happy", HoldClip("happy", "Body/Arm", Vec3(0, 1, 0), 0, false, 0.5f));
    // With the default fade of 0 the switch is complete in the frame that takes it. A test that
    // needs a running cross-fade passes a longer one.
    c->AddAnyStateTransition(0, "Happy", {.conditions = {C::If("happy")}, .duration = fade});
    c->AddAnyStateTransition(0, "Idle", {.conditions = {C::If("idle")}, .duration = 0});
    // exitTime counts clip lengths, not seconds: 1 times Happy's 0.5 s puts the way back at 0.5 s
    // after it is entered.
    c->AddTransition(0, "Happy", "Idle", {.hasExitTime = true, .exitTime = 1, .duration = 0});
    return c;
}

TEST_F(AnimatorStateTest, TriggerIsTakenByOneTransitionOnly) {
    Animator* a = AddAnimator(HappyController());
    RunFrames(2);
    EXPECT_EQ(State(a), "Idle");

    a->SetTrigger("happy");
    EXPECT_TRUE(a->IsTriggerSet("happy"));
    // One frame is enough to take the transition and also pose the arm from the new clip, because
    // the duration is 0.
    RunFrames(1);
    EXPECT_EQ(State(a), "Happy");
    EXPECT_FALSE(a->IsTriggerSet("happy")) << "the transition consumed the trigger";
    EXPECT_FLOAT_EQ(ArmPos().y, 1);

    // 0.6 s is just past Happy's 0.5 s, so the exit time alone brings Idle back; "idle" is not set
    // here.
    RunSeconds(0.6);
    EXPECT_EQ(State(a), "Idle") << "back at the clip's end";
    // A trigger that was still set would send Idle to Happy again through the any-state transition
    // during this second.
    RunSeconds(1.0);
    EXPECT_EQ(State(a), "Idle") << "one trigger, one reaction";
}

TEST_F(AnimatorStateTest, TriggerWaitsUntilSomeTransitionCanTakeIt) {
    // "wave" is only taken from Walk; set in Idle it stays set until the figure walks.
    auto c = AnimatorController::Create("wave");
    c->AddBool("walk").AddTrigger("wave");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    c->AddState(0, "Walk", HoldClip("walk", "Body/Arm", Vec3(1, 0, 0)));
    c->AddState(0, "Wave", HoldClip("wave", "Body/Arm", Vec3(2, 0, 0)));
    c->AddTransition(0, "Idle", "Walk", {.conditions = {C::If("walk")}, .duration = 0});
    c->AddTransition(0, "Walk", "Wave", {.conditions = {C::If("wave")}, .duration = 0});
    Animator* a = AddAnimator(c);

    a->SetTrigger("wave");
    RunFrames(10);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_TRUE(a->IsTriggerSet("wave"));

    a->SetBool("walk", true);
    // One transition is taken per frame. "wave" is already set when Walk is entered, yet Walk to
    // Wave has to wait for the next frame, so the two steps are checked one frame apart.
    RunFrames(1);
    EXPECT_EQ(State(a), "Walk");
    RunFrames(1);
    EXPECT_EQ(State(a), "Wave");
    EXPECT_FALSE(a->IsTriggerSet("wave"));
}

TEST_F(AnimatorStateTest, ResetTriggerCancelsAPendingTrigger) {
    Animator* a = AddAnimator(HappyController());
    a->SetTrigger("happy");
    // Both calls come before any frame runs, so the state machine never sees the trigger set.
    a->ResetTrigger("happy");
    RunFrames(3);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStateTest, TriggerSetDuringACrossFadeActsWhenItEnds) {
    // The times are chosen so that Happy's own exit cannot be mistaken for the trigger. At 60
    // frames a second, 2 + 3 frames and 0.2 s come to about 0.28 s: past the 0.2 s fade but short
    // of the exit at 0.5 s. Only "idle" can have brought the state back.
    Animator* a = AddAnimator(HappyController(/*fade=*/0.2f));
    a->SetTrigger("happy");
    RunFrames(2);
    // An assertion that ends the test, since the checks below mean nothing unless a fade is
    // running.
    ASSERT_TRUE(a->IsInTransition(0));
    a->SetTrigger("idle");
    RunFrames(3);
    EXPECT_TRUE(a->IsInTransition(0)) << "nothing interrupts a cross-fade";
    EXPECT_TRUE(a->IsTriggerSet("idle"));
    RunSeconds(0.2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Idle") << "taken in the frame after the fade ended";
    EXPECT_FALSE(a->IsTriggerSet("idle"));
}

TEST_F(AnimatorStateTest, AnyStateDoesNotReenterTheCurrentStateUnlessAllowed) {
    auto c = AnimatorController::Create("self");
    c->AddTrigger("again");
    c->AddState(0, "A", HoldClip("a", "Body/Arm", Vec3(0)));
    // canTransitionToSelf is left at its default here, which bars the transition while A is the
    // current state. The second controller differs from this one only in setting it to true.
    c->AddAnyStateTransition(0, "A", {.conditions = {C::If("again")}, .duration = 0});
    Animator* a = AddAnimator(c);
    RunSeconds(0.5);
    a->SetTrigger("again");
    RunFrames(1);
    // A transition that is barred does not use up its trigger.
    EXPECT_TRUE(a->IsTriggerSet("again"));
    // The clip is 1 s long, so after 0.5 s and one frame the time reads about 0.52. A restart
    // would have put it back to 0.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    auto restart = AnimatorController::Create("restart");
    restart->AddTrigger("again");
    restart->AddState(0, "A", HoldClip("a", "Body/Arm", Vec3(0)));
    restart->AddAnyStateTransition(
        0, "A", {.conditions = {C::If("again")}, .duration = 0, .canTransitionToSelf = true});
    a->SetController(restart);
    RunSeconds(0.5);
    a->SetTrigger("again");
    RunFrames(1);
    EXPECT_FALSE(a->IsTriggerSet("again"));
    // The frame that enters a state leaves it at time 0 and does not advance it as well, so the
    // value is exact after one frame.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << "started again";
}

TEST_F(AnimatorStateTest, BoolSwitchesBothWays) {
    auto c = AnimatorController::Create("walk");
    c->AddBool("walk");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    c->AddState(0, "Walk", HoldClip("walk", "Body/Arm", Vec3(1, 0, 0)));
    c->AddTransition(0, "Idle", "Walk", {.conditions = {C::If("walk")}, .duration = 0.1f});
    c->AddTransition(0, "Walk", "Idle", {.conditions = {C::IfNot("walk")}, .duration = 0.1f});
    Animator* a = AddAnimator(c);
    a->SetBool("walk", true);
    EXPECT_TRUE(a->GetBool("walk"));
    // 0.3 s outlasts the 0.1 s fade, so the arm stands exactly at Walk's position and not at a
    // blend of the two clips.
    RunSeconds(0.3);
    EXPECT_EQ(State(a), "Walk");
    EXPECT_FLOAT_EQ(ArmPos().x, 1);
    EXPECT_TRUE(a->GetBool("walk")) << "bools are not consumed";
    a->SetBool("walk", false);
    RunSeconds(0.3);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_FLOAT_EQ(ArmPos().x, 0);
}

TEST_F(AnimatorStateTest, ExitTimeOfAOneShotClip) {
    auto c = AnimatorController::Create("exit");
    // The clip lasts 1 s, so normalized time and seconds are the same number in this test.
    c->AddState(0, "Happy", HoldClip("happy", "Body/Arm", Vec3(1, 0, 0), 0, false, 1.0f));
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    c->AddTransition(0, "Happy", "Idle", {.hasExitTime = true, .exitTime = 0.75f, .duration = 0});
    Animator* a = AddAnimator(c);
    RunFrames(44);  // 0.733 s
    EXPECT_EQ(State(a), "Happy");
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // 46 frames make 0.767 s. The test steps over frame 45, which would land on 0.75 itself, where
    // rounding decides the outcome.
    RunFrames(2);  // past 0.75 s
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStateTest, ExitTimeBelowOneComesRoundOncePerLoop) {
    // A looping Walk leaves at half of a loop, but only once "walk" is clear.
    auto c = AnimatorController::Create("loop-exit");
    // The second argument is the default value: "walk" starts true and so holds the figure in Walk
    // until the test clears it.
    c->AddBool("walk", true);
    c->AddState(0, "Walk", HoldClip("walk", "Body/Arm", Vec3(1, 0, 0)));
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    // Both the condition and the exit time must be met. Below 1 the exit time is a mark to be
    // crossed in each loop, here at 0.5 s, 1.5 s and so on; being beyond it is not enough. Cleared
    // at 0.7 s, the bool therefore takes effect at 1.5 s, between the checks at 1.4 s and 1.55 s.
    c->AddTransition(0, "Walk", "Idle",
                     {.conditions = {C::IfNot("walk")}, .hasExitTime = true, .exitTime = 0.5f,
                      .duration = 0});
    Animator* a = AddAnimator(c);
    RunSeconds(0.7);
    a->SetBool("walk", false);  // just after this loop's half-way mark
    RunSeconds(0.7);            // 1.4 s
    EXPECT_EQ(State(a), "Walk") << "waits for the next loop's half-way mark";
    RunSeconds(0.15);           // 1.55 s
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStateTest, ExitTimeAboveOneWaitsForThatManyLoops) {
    auto c = AnimatorController::Create("loops");
    c->AddState(0, "Walk", HoldClip("walk", "Body/Arm", Vec3(1, 0, 0)));
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    // From 1 upwards the exit time counts whole loops since the state was entered: 2.0 on a 1 s
    // clip falls at 2 s, between the checks at 1.9 s and 2.1 s.
    c->AddTransition(0, "Walk", "Idle", {.hasExitTime = true, .exitTime = 2.0f, .duration = 0});
    Animator* a = AddAnimator(c);
    RunSeconds(1.9);
    EXPECT_EQ(State(a), "Walk");
    RunSeconds(0.2);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStateTest, FloatAndIntConditions) {
    auto c = AnimatorController::Create("speed");
    c->AddFloat("speed").AddInt("mood");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    c->AddState(0, "Run", HoldClip("run", "Body/Arm", Vec3(1, 0, 0)));
    c->AddState(0, "Sulk", HoldClip("sulk", "Body/Arm", Vec3(2, 0, 0)));
    c->AddTransition(0, "Idle", "Run", {.conditions = {C::Greater("speed", 0.5f)}, .duration = 0});
    // At exactly 0.5 neither Greater nor Less holds, so the machine stays in whichever state it is
    // in.
    c->AddTransition(0, "Run", "Idle", {.conditions = {C::Less("speed", 0.5f)}, .duration = 0});
    c->AddAnyStateTransition(0, "Sulk", {.conditions = {C::Equals("mood", 3)}, .duration = 0});
    Animator* a = AddAnimator(c);

    a->SetFloat("speed", 0.5f);
    RunFrames(2);
    EXPECT_EQ(State(a), "Idle") << "Greater is strict";
    a->SetFloat("speed", 0.6f);
    RunFrames(1);
    EXPECT_EQ(State(a), "Run");
    // Equals needs the exact value: 2 leaves Run alone, and 3 takes the any-state transition.
    a->SetInteger("mood", 2);
    RunFrames(1);
    EXPECT_EQ(State(a), "Run");
    a->SetInteger("mood", 3);
    RunFrames(1);
    EXPECT_EQ(State(a), "Sulk");
    // Numbers, like bools, keep their value after a transition has tested them; only triggers are
    // cleared.
    EXPECT_EQ(a->GetInteger("mood"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.6f);
}

TEST_F(AnimatorStateTest, ControllerSwapStartsTheNewOneAfresh) {
    auto first = AnimatorController::Create("first");
    first->AddTrigger("go");
    first->AddState(0, "X", HoldClip("x", "Body/Arm", Vec3(1, 0, 0)));
    // Y is built by hand because HoldClip drives a single part. It also moves the head, which no
    // clip of the second controller touches, so that the return to rest can be seen.
    auto y = AnimationClip::Create("y", 1, true);
    y->Position("Body/Arm", {{0, Vec3(2, 0, 0)}}).Position("Body/Head", {{0, Vec3(0, 7, 0)}});
    first->AddState(0, "Y", y);
    first->AddTransition(0, "X", "Y", {.conditions = {C::If("go")}, .duration = 0});

    auto second = AnimatorController::Create("second");
    second->AddBool("flag", true);
    second->AddState(0, "Q", HoldClip("q", "Body/Arm", Vec3(20, 0, 0)));
    second->AddState(0, "P", HoldClip("p", "Body/Arm", Vec3(10, 0, 0)));
    // Q was added first and would be the start state, so arriving in P shows that the explicit
    // choice wins over the order.
    second->SetDefaultState(0, "P");

    Animator* a = AddAnimator(first);
    a->SetTrigger("go");
    RunSeconds(0.5);
    // The old machine has to be away from its own start state, with the head moved, before the
    // swap can show that anything was reset.
    ASSERT_EQ(State(a), "Y");
    ASSERT_FLOAT_EQ(HeadPos().y, 7);

    // No frame runs between this call and the checks after it: the new state, the parameters and
    // the head's rest position must all be in place when the call returns.
    a->SetRuntimeAnimatorController(second);
    EXPECT_EQ(a->runtimeAnimatorController(), second);
    EXPECT_EQ(State(a), "P") << "the new controller's default state";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(HeadPos().y, 0) << "parts the old controller drove go back to rest";
    EXPECT_FALSE(a->HasParameter("go"));
    EXPECT_TRUE(a->GetBool("flag")) << "parameters start at their defaults";
    RunFrames(1);
    // The arm is read after a frame, once P's clip has posed it. The head stays at rest because P
    // does not drive it.
    EXPECT_FLOAT_EQ(ArmPos().x, 10);
    EXPECT_FLOAT_EQ(HeadPos().y, 0);
}

TEST_F(AnimatorStateTest, PlayAndCrossFadeByName) {
    auto c = AnimatorController::Create("direct");
    c->AddState(0, "A", HoldClip("a", "Body/Arm", Vec3(0)));
    c->AddState(0, "B", HoldClip("b", "Body/Arm", Vec3(4, 0, 0)));
    Animator* a = AddAnimator(c);
    // The controller has no transitions, so only direct calls can change its state. Play switches
    // at once, before any frame, and starts B half-way through its clip.
    a->Play("B", 0, 0.5f);
    EXPECT_EQ(State(a), "B");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(ArmPos().x, 4);

    // During the fade the target is reported as the next state. It becomes the current state when
    // the fade ends, which 0.6 s leaves time for.
    a->CrossFade("A", 0.5f);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("A"));
    RunSeconds(0.6);
    EXPECT_EQ(State(a), "A");
    EXPECT_FLOAT_EQ(ArmPos().x, 0);
}

TEST_F(AnimatorStateTest, BadNamesWarnAndChangeNothing) {
    Animator* a = AddAnimator(HappyController());
    // Drops whatever set-up logged, so the count below covers just the four calls that follow.
    log.Clear();
    a->SetBool("happy", true);  // a trigger, not a bool
    a->SetTrigger("sad");
    a->Play("Nowhere");
    // The controller has states on layer 0 only, so layer 3 does not exist. Each of the four calls
    // is wrong in its own way and gives one warning.
    a->SetLayerWeight(3, 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 4);
    // Had SetBool written to the trigger of that name, the next frame would have gone to Happy.
    EXPECT_FALSE(a->IsTriggerSet("happy"));
    RunFrames(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStateTest, BrokenTransitionsAreDroppedWhenTaken) {
    auto c = AnimatorController::Create("broken");
    c->AddBool("b").AddFloat("f");
    c->AddState(0, "A", HoldClip("a", "Body/Arm", Vec3(0)));
    // The target state does not exist. The condition itself is valid, so this transition could
    // fire once "b" is true if it were kept.
    c->AddTransition(0, "A", "Missing", {.conditions = {C::If("b")}});
    // With nothing to wait for, this one would be ready on every frame.
    c->AddTransition(0, "A", "A", {.duration = 0});  // no condition, no exit time
    c->AddTransition(0, "A", "A", {.conditions = {C::If("f")}});  // If on a float
    c->AddTransition(0, "A", "A", {.conditions = {C::If("nope")}});
    Animator* a = AddAnimator(c);
    // The transitions are checked when the animator takes the controller, before any frame runs,
    // with one message for each of the four.
    EXPECT_EQ(log.CountContaining("is left out"), 4);
    a->SetBool("b", true);
    RunFrames(3);
    EXPECT_EQ(State(a), "A");
}

}  // namespace
}  // namespace plat::test
