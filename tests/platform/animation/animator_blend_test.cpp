// Poses: cross-fades, layer weights, rest values, float properties.
#include <gtest/gtest.h>

#include "tests/platform/animation/animator_test_support.h"

namespace plat::test {
namespace {

using C = TransitionCondition;

// Drives small rigs through hand-built controllers and checks the pose written after a known
// number of frames. Each test gives the controller its layers, states and clips first, attaches
// the animator, then steps frames and compares part positions and angles with values worked out by
// hand. The tests rely on the fixed step of 1/60 s, so that 30 frames make half a second and a
// clip's value can be read straight off its keys.
class AnimatorBlendTest : public AnimatorFixture {};

TEST_F(AnimatorBlendTest, BoolCrossFadeBlendsPosesAtTheMidpoint) {
    auto c = AnimatorController::Create("walk");
    c->AddBool("walk");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Arm", Vec3(0), 0));
    c->AddState(0, "Walk", HoldClip("walk", "Body/Arm", Vec3(2, 0, 0), 90));
    c->AddTransition(0, "Idle", "Walk", {.conditions = {C::If("walk")}, .duration = 0.5f});
    Animator* a = AddAnimator(c);
    RunFrames(2);
    EXPECT_EQ(ArmPos(), Vec3(0));

    a->SetBool("walk", true);
    // The frame that sees the condition starts the fade at progress 0 and adds no time to it. The
    // frames counted after it therefore give the progress directly: 15 / 60 / 0.5 = 0.5.
    RunFrames(1);
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->TransitionProgress(0), 0);
    RunFrames(15);  // 0.25 s into a 0.5 s fade
    const float p = a->TransitionProgress(0);
    EXPECT_NEAR(p, 0.5f, 1e-4f);
    EXPECT_NEAR(ArmPos().x, 2 * p, 1e-4f);
    // Compares by the angle between the two rotations, since equal turns can have different
    // quaternion components. At p = 0.5 the expected yaw is 45 degrees.
    EXPECT_NEAR(Angle(arm->transform().localRotation(), Euler(0, 90 * p, 0)), 0, 0.05f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "still the source";
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));

    // With the 15 frames before, this makes 31 frames, or about 0.517 s, which is just past the
    // 0.5 s fade. The target must now be the current state with its full pose.
    RunFrames(16);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Walk");
    EXPECT_FLOAT_EQ(ArmPos().x, 2);
}

TEST_F(AnimatorBlendTest, CrossFadeWithAValueOnlyOneSideDrives) {
    // Idle drives only the arm; Nod drives only the head. Each part eases from/to its rest.
    auto c = AnimatorController::Create("nod");
    c->AddTrigger("nod");
    auto idle = AnimationClip::Create("idle", 1, true);
    idle->Position("Body/Arm", {{0, Vec3(4, 0, 0)}});
    auto nod = AnimationClip::Create("nod", 1, true);
    nod->Position("Body/Head", {{0, Vec3(0, 2, 0)}});
    c->AddState(0, "Idle", idle).AddState(0, "Nod", nod);
    c->AddTransition(0, "Idle", "Nod", {.conditions = {C::If("nod")}, .duration = 0.5f});
    // Set before the animator is added, so that 1 is the value the head eases from. A rest of 0
    // would not show whether the rest is used at all.
    head->transform().SetLocalPosition(Vec3(0, 1, 0));  // the head's rest
    Animator* a = AddAnimator(c);
    RunFrames(1);
    a->SetTrigger("nod");
    // One frame starts the fade and 15 advance it to p = 0.5. The arm is then halfway from 4 to
    // its rest of 0, at 2, and the head halfway from its rest of 1 to 2, at 1.5.
    RunFrames(16);
    const float p = a->TransitionProgress(0);
    ASSERT_NEAR(p, 0.5f, 1e-4f);
    EXPECT_NEAR(ArmPos().x, 4 * (1 - p), 1e-4f);
    EXPECT_NEAR(HeadPos().y, 1 + p, 1e-4f);
}

// One layer weight with the head height and yaw it must give. The Smile pose is height 1 and yaw
// 90, so both scale with the weight: 0.25 gives 0.25 and 22.5 degrees.
struct LayerCase {
    float weight;
    float headY;
    float yaw;
};

TEST_F(AnimatorBlendTest, OverrideLayerBlendsByItsWeight) {
    auto c = AnimatorController::Create("face");
    auto base = AnimationClip::Create("base", 1, true);
    // The base clip drives the head's position but not its rotation. The layer thus blends the
    // position over a lower layer's value and the yaw over the rest.
    base->Position("Body/Arm", {{0, Vec3(5, 0, 0)}}).Position("Body/Head", {{0, Vec3(0)}});
    c->AddState(0, "Idle", base);
    const int face = c->AddLayer("Face", 0.0f);
    c->AddState(face, "Smile", HoldClip("smile", "Body/Head", Vec3(0, 1, 0), 90));
    Animator* a = AddAnimator(c);
    ASSERT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Face"), face);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(face), 0) << "the layer's default weight";

    const LayerCase cases[] = {{0, 0, 0}, {0.25f, 0.25f, 22.5f}, {0.5f, 0.5f, 45}, {1, 1, 90}};
    for (const auto& k : cases) {
        a->SetLayerWeight(face, k.weight);
        RunFrames(1);
        EXPECT_NEAR(HeadPos().y, k.headY, 1e-5f) << "weight " << k.weight;
        EXPECT_NEAR(Angle(head->transform().localRotation(), Euler(0, k.yaw, 0)), 0, 0.05f)
            << "weight " << k.weight;
        EXPECT_FLOAT_EQ(ArmPos().x, 5) << "the face layer does not drive the arm";
    }
    // Weights above 1 are clamped when set, so no frame has to run before reading the value back.
    a->SetLayerWeight(face, 3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(face), 1);
    a->SetLayerWeight(0, 0);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1) << "the base layer always counts fully";
}

TEST_F(AnimatorBlendTest, HigherLayersLieOverLowerOnes) {
    // Four layers as a customer has them: base, happy face, sad face, angry face.
    auto c = AnimatorController::Create("moods");
    c->AddState(0, "Idle", HoldClip("idle", "Body/Head", Vec3(0)));
    for (int i = 1; i <= 3; ++i) {
        const int l = c->AddLayer("Face" + std::to_string(i), i == 1 ? 1.0f : 0.0f);
        c->AddState(l, "Face", HoldClip("f", "Body/Head", Vec3(0, float(i), 0)));
    }
    Animator* a = AddAnimator(c);
    struct Case {
        float w1, w2, w3, headY;
    };
    // Layers apply in index order, each moving the result so far towards its own height by its
    // weight. For 0, 1, 0.5 the second layer gives 2 and the third goes halfway to 3, giving 2.5.
    // For 1, 0.5, 0 the first gives 1 and the second goes halfway to 2, giving 1.5. Weights are
    // not normalised: 0, 1, 1 gives 3, not an average.
    const Case cases[] = {
        {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 3}, {0, 1, 0.5f, 2.5f}, {0, 0, 0, 0}, {1, 0.5f, 0, 1.5f},
    };
    for (const auto& k : cases) {
        a->SetLayerWeight(1, k.w1);
        a->SetLayerWeight(2, k.w2);
        a->SetLayerWeight(3, k.w3);
        RunFrames(1);
        EXPECT_NEAR(HeadPos().y, k.headY, 1e-5f) << k.w1 << " " << k.w2 << " " << k.w3;
    }
}

TEST_F(AnimatorBlendTest, ClipsPlayAlongTheirKeysAndLoop) {
    auto c = AnimatorController::Create("slide");
    c->AddState(0, "Slide", SlideClip("slide", "Body/Arm", 0, 1, 1.0f));
    AddAnimator(c);
    // The first frame after adding the animator already advances the clip, so 30 frames reach
    // exactly 0.5 s.
    RunFrames(30);
    EXPECT_NEAR(ArmPos().x, 0.5f, 1e-4f);
    RunFrames(45);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(ArmPos().x, 0.25f, 1e-4f);
}

TEST_F(AnimatorBlendTest, OneShotClipHoldsItsLastPose) {
    auto c = AnimatorController::Create("once");
    c->AddState(0, "Slide", SlideClip("slide", "Body/Arm", 0, 3, 0.5f, /*loop=*/false));
    Animator* a = AddAnimator(c);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(ArmPos().x, 3);
    // Normalised time counts clip lengths and is not capped at 1 for a one-shot clip: 2 s / 0.5 s
    // = 4. The bound of 3.9 leaves room for rounding.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.9f) << "time keeps counting";
}

TEST_F(AnimatorBlendTest, SpeedScalesPlayback) {
    auto c = AnimatorController::Create("fast");
    c->AddState(0, "Slide", SlideClip("slide", "Body/Arm", 0, 1, 1.0f), /*speed=*/2.0f);
    Animator* a = AddAnimator(c);
    // The two speeds multiply to 1, so half a second gives 0.5. Using the state's speed alone
    // would reach the end of the clip, and the animator's alone would give 0.25.
    a->SetSpeed(0.5f);  // state speed 2 times animator speed 0.5
    RunFrames(30);
    EXPECT_NEAR(ArmPos().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorBlendTest, UnscaledModeIgnoresTimeScale) {
    auto c = AnimatorController::Create("slide");
    c->AddState(0, "Slide", SlideClip("slide", "Body/Arm", 0, 1, 1.0f));
    Animator* a = AddAnimator(c);
    engine().SetTimeScale(0);
    RunFrames(30);
    EXPECT_FLOAT_EQ(ArmPos().x, 0) << "game time stands still";
    a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // The half second spent at time scale 0 is not caught up after the switch. If it were, the
    // clip would have played a full second instead of half.
    RunFrames(30);
    EXPECT_NEAR(ArmPos().x, 0.5f, 1e-4f);
}

// A component with a plain value for a clip to animate. The write count goes up in the property's
// setter alone, which shows that the animator went through it.
class Fader : public Component {
    PLAT_COMPONENT(Fader)
public:
    float alpha = 0.25f;
    int writes = 0;
};

TEST_F(AnimatorBlendTest, FloatPropertiesGoThroughTheSetter) {
    Fader* fader = head->AddComponent<Fader>();
    FloatProperty alpha{"alpha",
                        [](GameObject& g) { return g.GetComponent<Fader>()->alpha; },
                        [](GameObject& g, float v) {
                            auto* f = g.GetComponent<Fader>();
                            f->alpha = v;
                            ++f->writes;
                        }};
    auto c = AnimatorController::Create("fade");
    c->AddBool("show");
    auto fadeIn = AnimationClip::Create("in", 1, false);
    fadeIn->Float("Body/Head", alpha, {{0, 0}, {1, 1}});
    c->AddState(0, "Still", HoldClip("still", "Body/Arm", Vec3(0)));
    c->AddState(0, "FadeIn", fadeIn);
    c->AddTransition(0, "Still", "FadeIn", {.conditions = {C::If("show")}, .duration = 0});
    Animator* a = AddAnimator(c);
    RunFrames(5);
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f) << "not driven in Still: its rest value holds";
    a->SetBool("show", true);
    // The zero-length transition enters FadeIn on this frame at clip time 0. The next 30 frames
    // then bring alpha to 0.5 on the ramp from 0 to 1.
    RunFrames(1);
    RunFrames(30);
    EXPECT_NEAR(fader->alpha, 0.5f, 1e-4f);
    EXPECT_GT(fader->writes, 30);
}

TEST_F(AnimatorBlendTest, MissingPartIsReportedOnceAndTheRestPlays) {
    auto c = AnimatorController::Create("missing");
    auto clip = AnimationClip::Create("clip", 1, true);
    // Two curves name the absent part and three frames are run, yet one log line is expected, so
    // the report is made per part and not per curve or frame.
    clip->Position("Body/Tail", {{0, Vec3(1)}})
        .Rotation("Body/Tail", {{0, Euler(0, 10, 0)}})
        .Position("Body/Arm", {{0, Vec3(3, 0, 0)}});
    c->AddState(0, "A", clip);
    AddAnimator(c);
    RunFrames(3);
    EXPECT_EQ(log.CountContaining("\"Body/Tail\", which is not below it"), 1);
    EXPECT_FLOAT_EQ(ArmPos().x, 3);
}

TEST_F(AnimatorBlendTest, RebindPicksUpPartsAddedLater) {
    auto c = AnimatorController::Create("late");
    c->AddState(0, "A", HoldClip("a", "Body/Tail", Vec3(0, 0, 6)));
    Animator* a = AddAnimator(c);
    RunFrames(1);
    GameObject* tail = engine().CreateObject("Tail", body);
    // A frame runs with the new part in place to show that paths are not looked up again by
    // themselves. The part stays at 0 until Rebind.
    RunFrames(1);
    EXPECT_EQ(tail->transform().localPosition(), Vec3(0));
    a->Rebind();
    RunFrames(1);
    EXPECT_FLOAT_EQ(tail->transform().localPosition().z, 6);
}

}  // namespace
}  // namespace plat::test
