/*
 * Pins down the rotation conventions, the math helpers and the hierarchy behaviour of transforms.
 * The math tests call free functions directly, while the transform tests build small object trees
 * in the fixture's engine and compare world and local poses. The expected vectors rest on a
 * left-handed world with +Z forward, +X right and +Y up, so a change of sign or of axis order
 * shows up here first.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/math/math.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {
namespace {

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Angles the workshop uses, plus negatives and wrap-arounds: read back in [0, 360) and equal.
TEST(EulerConvention, RoundTripsTheGamesAngles) {
    // The out column is the input wrapped into [0, 360): -110 becomes 250 and 720 becomes 0.
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{0, -110, 0}, {0, 250, 0}},  {{0, 90, 0}, {0, 90, 0}},
        {{-90, 90, 0}, {270, 90, 0}},   {{45, 180, 0}, {45, 180, 0}}, {{53.6f, 181.1f, 0}, {53.6f, 181.1f, 0}},
        {{24, 0, 0}, {24, 0, 0}},       {{0, 0, 59}, {0, 0, 59}},     {{0, 75, 0}, {0, 75, 0}},
        {{30, -45, 10}, {30, 315, 10}}, {{350, 10, 5}, {350, 10, 5}}, {{0, 720, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 back = ToEuler(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Compared around the circle, so that a reading of 359.9999 still matches an expected
            // 0.
            float d = std::abs(DeltaAngle(back[i], c.out[i]));
            EXPECT_LT(d, 1e-3f) << "axis " << i << " of (" << c.in.x << ", " << c.in.y << ", "
                                << c.in.z << ") read back as " << back[i];
        }
    }
}

TEST(EulerConvention, AppliesZThenXThenY) {
    // (90, 90, 0): pitch the nose down to -Y... then yaw: forward goes to (0,-1,0) and stays.
    ExpectVec(Euler(90, 0, 0) * kForward, {0, -1, 0});
    ExpectVec(Euler(0, 90, 0) * kForward, {1, 0, 0});
    ExpectVec(Euler(0, 0, 90) * kRight, {0, 1, 0});
    // Z first, then X, then Y: q = qY * qX * qZ.
    Quat q = AngleAxis(30, kUp) * AngleAxis(20, kRight) * AngleAxis(10, kForward);
    // Euler takes its angles as x, y, z, whereas the product above is written Y, X, Z because the
    // rightmost factor acts first.
    EXPECT_LT(Angle(q, Euler(20, 30, 10)), 1e-3f);
    // Gimbal lock still gives a rotation that equals the input.
    Quat locked = Euler(90, 40, 30);
    // At a pitch of 90 yaw and roll turn about the same axis, so the angles read back may differ
    // from 90, 40, 30; the rotations are compared instead.
    EXPECT_LT(Angle(Euler(ToEuler(locked)), locked), 1e-2f);
}

TEST(MathHelpers, LookRotationAndFriendsFollowTheLeftHandedWorld) {
    ExpectVec(LookRotation({1, 0, 0}) * kForward, {1, 0, 0});
    ExpectVec(LookRotation({1, 0, 0}) * kUp, {0, 1, 0});
    ExpectVec(LookRotation({0, 1, 0}) * kForward, {0, 1, 0});  // straight up: no NaN
    // A positive pitch turns the nose down, so looking straight up is -90, read back as 270.
    EXPECT_NEAR(ToEuler(LookRotation({0, 1, 0})).x, 270, 1e-3);
    EXPECT_NEAR(Angle(IdentityQuat(), Euler(0, 90, 0)), 90, 1e-3);
    Quat halfway = RotateTowards(IdentityQuat(), Euler(0, 90, 0), 30);
    EXPECT_NEAR(Angle(IdentityQuat(), halfway), 30, 1e-3);
    // A step of 500 exceeds the 90 degrees left and must stop at the target.
    EXPECT_LT(Angle(RotateTowards(IdentityQuat(), Euler(0, 90, 0), 500), Euler(0, 90, 0)), 1e-3);
    // Opposite directions have no unique rotation axis, so a plain cross product would be zero
    // here.
    ExpectVec(FromToRotation({0, 0, 1}, {0, 0, -1}) * Vec3(0, 0, 1), {0, 0, -1});
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // A range of zero width gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Repeat360(-90), 270.0f);
    // The short way from 350 to 10 runs through zero: +20, not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
}

TEST(MathHelpers, SmoothDampSettlesWithoutOvershoot) {
    float x = 0, v = 0, maxSeen = 0;
    // Ten seconds of frames against a smoothing time of 0.3 s; v carries the velocity from one
    // call to the next and must not be reset in between.
    for (int i = 0; i < 600; ++i) {
        x = SmoothDamp(x, 1.0f, v, 0.3f, 1.0f / 60.0f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 1.0f, 1e-4);
    EXPECT_LE(maxSeen, 1.0f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    GameObject* p = engine().CreateObject("p");
    GameObject* c = engine().CreateObject("c", p);
    p->transform().SetPosition({1, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and then moved by
    // the parent's (1, 0, 0).
    ExpectVec(c->transform().position(), {3, 0, 0});
    ExpectVec(c->transform().forward(), {1, 0, 0});
    ExpectVec(c->transform().InverseTransformPoint(c->transform().position()), {0, 0, 0});
    ExpectVec(p->transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    c->transform().SetPosition({1, 5, 0});
    // The world offset from the parent is (0, 5, 0); the yaw leaves Y alone and the scale of 2
    // halves it.
    ExpectVec(c->transform().localPosition(), {0, 2.5f, 0});
    // Moving the parent moves the child (cached world pose is invalidated).
    p->transform().SetPosition({0, 0, 0});
    ExpectVec(c->transform().position(), {0, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject* a = engine().CreateObject("a");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 180, 0});
    GameObject* k = engine().CreateObject("k");
    k->transform().SetPosition({1, 2, 3});
    k->transform().SetParent(a, true);
    ExpectVec(k->transform().position(), {1, 2, 3});
    // The offset from a is (-9, 2, 3); undoing the half turn about Y flips x and z.
    ExpectVec(k->transform().localPosition(), {9, 2, -3});
    GameObject* l = engine().CreateObject("l");
    l->transform().SetPosition({1, 2, 3});
    l->transform().SetParent(a, false);
    ExpectVec(l->transform().localPosition(), {1, 2, 3});
    // Here the local pose is kept: (1, 2, 3) turns to (-1, 2, -3), and adding a's (10, 0, 0) gives
    // (9, 2, -3).
    ExpectVec(l->transform().position(), {9, 2, -3});
    // A parent cannot become its own descendant.
    a->transform().SetParent(k, true);
    // k is already a child of a, so the request is refused: a stays a root and one error is
    // logged.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
}

TEST_F(TransformTest, ChangeEpochGrowsWithEveryPoseOrParentChange) {
    GameObject* a = engine().CreateObject("a");
    GameObject* b = engine().CreateObject("b");
    // The counter is static and shared by all transforms, so the test compares readings and never
    // expects an absolute value.
    uint64_t e0 = Transform::changeEpoch();
    (void)a->transform().position();  // reading changes nothing
    EXPECT_EQ(Transform::changeEpoch(), e0);
    a->transform().SetLocalPosition({1, 0, 0});
    uint64_t e1 = Transform::changeEpoch();
    EXPECT_GT(e1, e0);
    b->transform().SetParent(a, true);
    uint64_t e2 = Transform::changeEpoch();
    EXPECT_GT(e2, e1);
    a->transform().SetLocalScale({2, 2, 2});
    EXPECT_GT(Transform::changeEpoch(), e2);
}

TEST_F(TransformTest, LookAtRotateAndSiblings) {
    GameObject* o = engine().CreateObject("o");
    o->transform().LookAt({0, 0, -5});
    ExpectVec(o->transform().forward(), {0, 0, -1});
    o->transform().SetRotation(IdentityQuat());
    o->transform().Rotate({0, 90, 0}, Space::Self);
    ExpectVec(o->transform().forward(), {1, 0, 0});
    o->transform().Rotate(kForward, 90, Space::World);
    // About world Z the up vector goes from +Y to -X. About the object's own forward, which is now
    // +X, it would have gone to +Z.
    ExpectVec(o->transform().up(), {-1, 0, 0});
    GameObject* a = engine().CreateObject("a", o);
    GameObject* b = engine().CreateObject("b", o);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(o->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace plat::test
