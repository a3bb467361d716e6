/*
 * Builds the customer's state machine in code: small functions make one keyframed clip each, and
 * Build joins them into states, transitions and face layers. Clips reach the figure only through
 * the part paths below, and game code reaches the machine only through parameter names and layer
 * numbers, so these must stay in step with the figure and with the code that sends the commands.
 * The controller is built on the first request and then shared by every caller.
 */
#include "customer/CharcterAnimatorController.h"

#include <algorithm>

namespace {

using plat::AnimationClip;
using plat::Interpolation;
using plat::TransitionCondition;
using plat::TransitionDef;
using plat::Vec3;
using plat::Vec3Key;

// Paths are relative to the customer's root and must match the names of the figure's objects.
constexpr const char* kBody = "Body";
constexpr const char* kLeftLeg = "Body/LeftLeg";
constexpr const char* kRightLeg = "Body/RightLeg";
constexpr const char* kLeftArm = "Body/LeftArm";
constexpr const char* kRightArm = "Body/RightArm";
constexpr const char* kHead = "Body/Head";
constexpr const char* kNeutral = "Body/Head/NeutralFace";
constexpr const char* kSad = "Body/Head/SadFace";
constexpr const char* kAngry = "Body/Head/AngryFace";

// Turns (seconds, degrees) pairs into keys in the order given; callers list the times in ascending
// order.
std::vector<Vec3Key> Euler(std::initializer_list<std::pair<float, Vec3>> keys) {
    std::vector<Vec3Key> out;
    for (auto [t, v] : keys) out.push_back({t, v});
    return out;
}

// A looping clip: each moving track ends on the value it started with, so the loop has no jump at
// 3 s.
std::shared_ptr<AnimationClip> Idle() {
    auto c = AnimationClip::Create("Idle", 3.0f, true);
    // Breathing, and a head that looks about the shop now and then.
    c->Position(kBody, {{0, Vec3(0)}, {1.5f, Vec3(0, 0.016f, 0)}, {3.0f, Vec3(0)}}, Interpolation::Smooth);
    c->EulerRotation(kHead, Euler({{0, Vec3(0, -5, -2)}, {0.9f, Vec3(3, 4, 2)}, {1.8f, Vec3(1, 7, 3)},
                                   {3.0f, Vec3(0, -5, -2)}}), Interpolation::Smooth);
    c->EulerRotation(kLeftArm, Euler({{0, Vec3(0, 0, 2)}, {1.5f, Vec3(0, 0, 4)}, {3.0f, Vec3(0, 0, 2)}}), Interpolation::Smooth);
    c->EulerRotation(kRightArm, Euler({{0, Vec3(0, 0, -2)}, {1.5f, Vec3(0, 0, -4)}, {3.0f, Vec3(0, 0, -2)}}), Interpolation::Smooth);
    // The legs are keyed at rest so that this clip also states where they belong after a walk.
    c->EulerRotation(kLeftLeg, Euler({{0, Vec3(0)}}));
    c->EulerRotation(kRightLeg, Euler({{0, Vec3(0)}}));
    return c;
}

std::shared_ptr<AnimationClip> Walk() {
    // One full stride lasts 0.64 s; the legs swing 28 degrees each way and the arms 22.
    const float T = 0.64f, s = 28.0f, a = 22.0f;
    auto c = AnimationClip::Create("Walk", T, true);
    c->EulerRotation(kLeftLeg, Euler({{0, Vec3(s, 0, 0)}, {T / 2, Vec3(-s, 0, 0)}, {T, Vec3(s, 0, 0)}}), Interpolation::Smooth);
    c->EulerRotation(kRightLeg, Euler({{0, Vec3(-s, 0, 0)}, {T / 2, Vec3(s, 0, 0)}, {T, Vec3(-s, 0, 0)}}), Interpolation::Smooth);
    // Each arm swings against the leg on its own side: at time 0 the left leg is at 28 and the
    // left arm at -22.
    c->EulerRotation(kLeftArm, Euler({{0, Vec3(-a, 0, 3)}, {T / 2, Vec3(a, 0, 3)}, {T, Vec3(-a, 0, 3)}}), Interpolation::Smooth);
    c->EulerRotation(kRightArm, Euler({{0, Vec3(a, 0, -3)}, {T / 2, Vec3(-a, 0, -3)}, {T, Vec3(a, 0, -3)}}), Interpolation::Smooth);
    // The body rises twice per stride, at 0.16 s and 0.48 s, and is at its lowest when the legs
    // are furthest apart.
    c->Position(kBody, {{0, Vec3(0)}, {T / 4, Vec3(0, 0.03f, 0)}, {T / 2, Vec3(0)}, {3 * T / 4, Vec3(0, 0.03f, 0)}, {T, Vec3(0)}}, Interpolation::Smooth);
    c->EulerRotation(kHead, Euler({{0, Vec3(0, -3, 0)}, {T / 2, Vec3(0, 3, 0)}, {T, Vec3(0, -3, 0)}}), Interpolation::Smooth);
    return c;
}

// Plays once: a hop of 0.1 at 0.3 s, then a smaller one of 0.05 at 0.8 s, with the arms back down
// at 1.2 s.
std::shared_ptr<AnimationClip> Happy() {
    auto c = AnimationClip::Create("Happy", 1.2f, false);
    c->Position(kBody, {{0, Vec3(0)}, {0.3f, Vec3(0, 0.1f, 0)}, {0.6f, Vec3(0)}, {0.8f, Vec3(0, 0.05f, 0)}, {1.0f, Vec3(0)}}, Interpolation::Smooth);
    c->EulerRotation(kLeftArm, Euler({{0, Vec3(0, 0, 2)}, {0.35f, Vec3(0, 0, 150)}, {0.9f, Vec3(0, 0, 140)}, {1.2f, Vec3(0, 0, 2)}}), Interpolation::Smooth);
    c->EulerRotation(kRightArm, Euler({{0, Vec3(0, 0, -2)}, {0.35f, Vec3(0, 0, -150)}, {0.9f, Vec3(0, 0, -140)}, {1.2f, Vec3(0, 0, -2)}}), Interpolation::Smooth);
    c->EulerRotation(kHead, Euler({{0, Vec3(0)}, {0.3f, Vec3(-10, 0, 0)}, {1.2f, Vec3(0)}}), Interpolation::Smooth);
    return c;
}

// The arm rises over `rise` seconds; with 0 the clip holds the final pose from its start.
std::shared_ptr<AnimationClip> Hold(const char* name, float rise) {
    // The length is at least 0.1 s, so the immediate form does not become a clip of zero length.
    auto c = AnimationClip::Create(name, std::max(rise, 0.1f), false);
    const Vec3 held(kHoldArmDegrees, kHoldArmSwingDegrees, -6);
    if (rise > 0)
        c->EulerRotation(kRightArm, Euler({{0, Vec3(0, 0, -2)}, {rise, held}}), Interpolation::Smooth);
    else
        c->EulerRotation(kRightArm, Euler({{0, held}}));
    // The left arm and the body get a resting key too, as Happy may have left them raised.
    c->EulerRotation(kLeftArm, Euler({{0, Vec3(0, 0, 3)}}));
    c->Position(kBody, {{0, Vec3(0)}});
    return c;
}

// A negative scale means the face gets no track in this clip. The neutral layer passes -1 twice
// and so leaves the other two faces alone, while the sad and angry layers set all three.
std::shared_ptr<AnimationClip> Faces(const char* name, float neutral, float sad, float angry) {
    auto c = AnimationClip::Create(name, 1.0f, true);
    c->Scale(kNeutral, {{0, Vec3(neutral)}}, Interpolation::Step);
    if (sad >= 0) c->Scale(kSad, {{0, Vec3(sad)}}, Interpolation::Step);
    if (angry >= 0) c->Scale(kAngry, {{0, Vec3(angry)}}, Interpolation::Step);
    return c;
}

TransitionDef When(TransitionCondition condition, float fade) {
    TransitionDef d;
    d.conditions = {std::move(condition)};
    d.duration = fade;
    return d;
}

plat::AnimatorControllerPtr Build() {
    auto ctl = plat::AnimatorController::Create("Customer");
    ctl->AddBool("walk").AddTrigger("idle").AddTrigger("happy").AddTrigger("hold").AddTrigger("holdImdt");
    ctl->AddState(0, "Idle", Idle()).AddState(0, "Walk", Walk()).AddState(0, "Happy", Happy());
    ctl->AddState(0, "Hold", Hold("Hold", 0.45f)).AddState(0, "HoldImdt", Hold("HoldImdt", 0.0f));
    ctl->SetDefaultState(0, "Idle");
    // Walking can start from each of the other states. As "walk" is a flag and not a trigger, a
    // state entered while it is still true leads back to Walk.
    for (const char* from : {"Idle", "Happy", "Hold", "HoldImdt"})
        ctl->AddTransition(0, from, "Walk", When(TransitionCondition::If("walk"), 0.15f));
    ctl->AddTransition(0, "Walk", "Idle", When(TransitionCondition::IfNot("walk"), 0.2f));
    // No parameter ends Happy; this transition has no condition and depends on exit time alone.
    TransitionDef back;
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = 0.2f;
    ctl->AddTransition(0, "Happy", "Idle", back);
    ctl->AddAnyStateTransition(0, "Idle", When(TransitionCondition::If("idle"), 0.2f));
    ctl->AddAnyStateTransition(0, "Happy", When(TransitionCondition::If("happy"), 0.15f));
    ctl->AddAnyStateTransition(0, "Hold", When(TransitionCondition::If("hold"), 0.2f));
    // Without a fade the held pose appears at once; a fade would show the arm moving.
    ctl->AddAnyStateTransition(0, "HoldImdt", When(TransitionCondition::If("holdImdt"), 0.0f));

    // The order of these AddLayer calls fixes the numbers 1, 2 and 3 that CharcterHolder uses to
    // set the weights.
    const int neutral = ctl->AddLayer("NeutralFace", 1.0f);
    ctl->AddState(neutral, "Neutral", Faces("Neutral", 1, -1, -1));
    const int sad = ctl->AddLayer("SadFace", 0.0f);
    ctl->AddState(sad, "Sad", Faces("Sad", 0, 1, 0));
    const int angry = ctl->AddLayer("AngryFace", 0.0f);
    ctl->AddState(angry, "Angry", Faces("Angry", 0, 0, 1));
    return ctl;
}

}  // namespace

plat::AnimatorControllerPtr CharcterAnimatorController() {
    // The static keeps one reference for the life of the program, so a change made through the
    // returned pointer reaches every customer using it.
    static const plat::AnimatorControllerPtr controller = Build();
    return controller;
}
