// Enabling, disabling, deactivating and copying animators, and animation events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator_system.h"
#include "platform/core/time.h"
#include "tests/platform/animation/animator_test_support.h"

namespace plat::test {
namespace {

using C = TransitionCondition;

// Checks what an animator keeps, resets or stops doing when it is disabled, deactivated, copied or
// destroyed, and when its clips' events are called. The first tests share a sliding controller
// whose arm position equals the normalised time, so pose and playback time can be checked against
// each other. The event tests put events at known clip times, run a fixed span and count the
// calls, received either through a component on the animated object or through handlers added by
// name.
class AnimatorLifecycleTest : public AnimatorFixture {
protected:
    // The arm goes from 0 to 1 in one second and then loops. The zero-length transition makes
    // "stop" take effect within a single frame, with no blended pose in between.
    AnimatorControllerPtr Sliding() {
        auto c = AnimatorController::Create("slide");
        c->AddTrigger("stop");
        c->AddState(0, "Slide", SlideClip("slide", "Body/Arm", 0, 1, 1.0f));
        c->AddState(0, "Still", HoldClip("still", "Body/Arm", Vec3(0)));
        c->AddTransition(0, "Slide", "Still", {.conditions = {C::If("stop")}, .duration = 0});
        return c;
    }
};

TEST_F(AnimatorLifecycleTest, DisabledAnimatorLeavesTransformsAlone) {
    Animator* a = AddAnimator(Sliding());
    RunSeconds(0.5);
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->SetEnabled(false);
    EXPECT_NEAR(ArmPos().x, 0.5f, 1e-3f) << "the pose stays where it was";
    // Values that neither clip produces, so a single write by the disabled animator would show.
    // The head is not driven by these clips and must stay put as well.
    arm->transform().SetLocalPosition(Vec3(9, 9, 9));
    head->transform().SetLocalPosition(Vec3(1, 2, 3));
    RunSeconds(1);
    EXPECT_EQ(ArmPos(), Vec3(9, 9, 9));
    EXPECT_EQ(HeadPos(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

    a->SetEnabled(true);
    RunFrames(1);
    // The second spent disabled adds nothing. One frame after enabling, time is just 1/60 past the
    // stored value.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 1.0f / 60, 1e-4f)
        << "resumes where it paused";
    EXPECT_NEAR(ArmPos().x, before + 1.0f / 60, 1e-4f);
}

TEST_F(AnimatorLifecycleTest, ParametersSetWhileDisabledActOnResume) {
    Animator* a = AddAnimator(Sliding());
    RunFrames(3);
    a->SetEnabled(false);
    // A trigger set while disabled must stay pending: the state does not change during the paused
    // frames, and the first frame after enabling uses it.
    a->SetTrigger("stop");
    RunFrames(3);
    EXPECT_EQ(State(a), "Slide");
    a->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(State(a), "Still");
}

TEST_F(AnimatorLifecycleTest, DeactivatingTheObjectResetsPlaybackUnlessKept) {
    Animator* a = AddAnimator(Sliding());
    RunSeconds(0.5);
    // No frame runs between the two calls, so the reset has to come from the deactivation itself
    // and not from a later update.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    a->SetKeepStateOnDisable(true);
    RunSeconds(0.5);
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    root->SetActive(false);
    // These inactive frames must not add time. With the keep flag set, playback returns to exactly
    // the stored point.
    RunFrames(5);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

TEST_F(AnimatorLifecycleTest, CopyDrivesItsOwnPartsAndStartsAfresh) {
    GameObject* tmpl = engine().CreateTemplate("Figure");
    GameObject* tmplArm = engine().CreateObject("Arm", tmpl);
    Animator* ta = tmpl->AddComponent<Animator>();
    auto c = AnimatorController::Create("wave");
    c->AddBool("walk");
    c->AddState(0, "Idle", HoldClip("idle", "Arm", Vec3(0, 0, 2)));
    ta->SetController(c);
    // Changed on the template before copying, so that the check on the copy can tell default
    // parameters from copied ones. The controller itself is shared by both.
    ta->SetBool("walk", true);

    GameObject* copy = engine().Instantiate(*tmpl);
    Animator* ca = copy->GetComponent<Animator>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->runtimeAnimatorController(), c);
    EXPECT_FALSE(ca->GetBool("walk")) << "a copy starts with the default parameters";
    RunFrames(2);
    EXPECT_FLOAT_EQ(copy->transform().Find("Arm")->localPosition().z, 2);
    EXPECT_EQ(tmplArm->transform().localPosition(), Vec3(0)) << "the template is never played";
}

TEST_F(AnimatorLifecycleTest, DestroyedAnimatorLeavesTheService) {
    Animator* a = AddAnimator(Sliding());
    RunFrames(1);
    auto& system = engine().Service<AnimatorSystem>();
    EXPECT_EQ(system.animatorCount(), 1u);
    engine().Destroy(a);
    // The count is read after frames have run, so the test does not require the animator to leave
    // the service inside Destroy.
    RunFrames(2);
    EXPECT_EQ(system.animatorCount(), 0u);
}

// Records the events it receives with the game time of the frame.
class EventLog : public Component, public AnimationEventReceiver {
    PLAT_COMPONENT(EventLog)
public:
    struct Entry {
        std::string name;
        float at;
        float floatParameter;
    };
    std::vector<Entry> entries;
    void OnAnimationEvent(const AnimationEvent& e) override {
        entries.push_back({e.name, Time::time(), e.floatParameter});
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison is done before the addition, so each entry with the given name adds 1 and
        // the others add 0.
        for (const auto& e : entries) n += e.name == name;
        return n;
    }
};

TEST_F(AnimatorLifecycleTest, EventsFireOncePerLoopAtTheirMoment) {
    auto clip = SlideClip("walk", "Body/Arm", 0, 1, 1.0f);
    // The events are added out of time order, and one sits at time 0. That one must fire on the
    // first pass as well as at each wrap.
    clip->Event(0.25f, "Step", 1.5f).Event(0, "LoopStart");
    auto c = AnimatorController::Create("steps");
    c->AddState(0, "Walk", clip);
    EventLog* events = root->AddComponent<EventLog>();
    AddAnimator(c);

    RunSeconds(2.5);
    EXPECT_EQ(events->Count("LoopStart"), 3) << "at 0, 1 and 2 s";
    // Stops the test on a wrong count, since the loop below would pass without checking anything
    // if no Step had arrived. The moments within 2.5 s are 0.25, 1.25 and 2.25.
    ASSERT_EQ(events->Count("Step"), 3);
    float expected = 0.25f;
    for (const auto& e : events->entries) {
        if (e.name != "Step") continue;
        // Fired in the frame whose time step crossed the moment.
        EXPECT_GT(e.at, expected - 1e-4f);
        // An event can be late by at most one frame step. The extra 1e-4 covers rounding in the
        // summed time.
        EXPECT_LE(e.at, expected + 1.0f / 60 + 1e-4f);
        EXPECT_FLOAT_EQ(e.floatParameter, 1.5f);
        expected += 1;
    }
}

TEST_F(AnimatorLifecycleTest, OneShotEventsFireOnceEvenAtTheEnd) {
    auto clip = SlideClip("hold", "Body/Arm", 0, 1, 0.5f, /*loop=*/false);
    // The event lies exactly on the clip's end. Time keeps counting for four clip lengths, so the
    // end must neither be missed nor be crossed again.
    clip->Event(0.5f, "Done");
    auto c = AnimatorController::Create("hold");
    c->AddState(0, "Hold", clip);
    EventLog* events = root->AddComponent<EventLog>();
    AddAnimator(c);
    RunSeconds(2);
    EXPECT_EQ(events->Count("Done"), 1);
}

TEST_F(AnimatorLifecycleTest, HandlersReceiveTheObjectAndSeeThisFramesPose) {
    auto clip = SlideClip("walk", "Body/Arm", 0, 1, 1.0f);
    clip->Event(0.5f, "Half");
    auto c = AnimatorController::Create("half");
    c->AddState(0, "Walk", clip);
    Animator* a = AddAnimator(c);
    std::vector<float> seen;
    a->AddEventHandler("Half", [&](GameObject& self, const AnimationEvent&) {
        seen.push_back(self.transform().Find("Body/Arm")->localPosition().x);
    });
    // The span passes 0.5 s but stops short of the next moment at 1.5 s, so one call is expected.
    // The further second below does pass 1.5 s, after the handler has been removed.
    RunSeconds(1.2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GE(seen[0], 0.5f) << "the pose was written before the call";
    EXPECT_LT(seen[0], 0.5f + 1.0f / 60 + 1e-4f);

    a->RemoveEventHandlers("Half");
    RunSeconds(1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(AnimatorLifecycleTest, LongStallCallsAFewLoopsNotAFlood) {
    auto clip = SlideClip("walk", "Body/Arm", 0, 1, 0.1f);
    clip->Event(0.05f, "Tick");
    auto c = AnimatorController::Create("tick");
    c->AddState(0, "Walk", clip);
    EventLog* events = root->AddComponent<EventLog>();
    Animator* a = AddAnimator(c);
    // One step of 100 s over a 0.1 s clip crosses the Tick a thousand times. The bounds ask for at
    // least one call and a small cap, not an exact number.
    a->Evaluate(100);  // a thousand loops in one step
    EXPECT_GE(events->Count("Tick"), 1);
    EXPECT_LE(events->Count("Tick"), 5);
}

TEST_F(AnimatorLifecycleTest, EventsOfALayerWithoutWeightDoNotFire) {
    auto c = AnimatorController::Create("quiet");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0)));
    const int l = c->AddLayer("Face", 0);
    auto face = SlideClip("face", "Body/Head", 0, 1, 0.5f);
    face->Event(0.1f, "Blink");
    c->AddState(l, "Face", face);
    EventLog* events = root->AddComponent<EventLog>();
    Animator* a = AddAnimator(c);
    RunSeconds(1);
    EXPECT_EQ(events->Count("Blink"), 0);
    a->SetLayerWeight(l, 1);
    RunSeconds(1);
    // The clip lasts 0.5 s, so one second with weight holds two Blinks. A count of 2 also shows
    // that those passed at weight 0 were dropped and not saved up.
    EXPECT_EQ(events->Count("Blink"), 2);
}

TEST_F(AnimatorLifecycleTest, SwappingTheControllerInAnEventStopsTheOldOnesEvents) {
    auto clip = SlideClip("walk", "Body/Arm", 0, 1, 1.0f);
    // Both events share one moment and so fall due in the same frame, with Swap added first. The
    // controller then changes while After is still waiting to be called.
    clip->Event(0.2f, "Swap").Event(0.2f, "After");
    auto c = AnimatorController::Create("first");
    c->AddState(0, "Walk", clip);
    auto next = AnimatorController::Create("second");
    next->AddState(0, "Still", HoldClip("still", "Body/Arm", Vec3(0, 0, 1)));
    Animator* a = AddAnimator(c);
    int after = 0;
    // Replaces the controller from inside the event call. The rest of the old clip's events must
    // be dropped, and the arm's z of 1 shows that the new controller is playing.
    a->AddEventHandler("Swap", [&](GameObject&, const AnimationEvent&) { a->SetController(next); });
    a->AddEventHandler("After", [&](GameObject&, const AnimationEvent&) { ++after; });
    RunSeconds(0.5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a->runtimeAnimatorController(), next);
    EXPECT_FLOAT_EQ(ArmPos().z, 1);
}

}  // namespace
}  // namespace plat::test
