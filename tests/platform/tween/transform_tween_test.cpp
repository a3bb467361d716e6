/*
 * Runs the tweens that move, turn and scale a transform and compares the result with hand-computed
 * values at chosen frames. Each test makes objects, starts tweens on them and steps the engine
 * with RunFrames; a second is 60 frames, so 30 frames are the middle of a one-second tween. Tests
 * that check a midpoint mostly set linear easing to keep the numbers simple. End values are often
 * compared exactly, while values that pass through a parent, a quaternion or a curve get a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/tween/tween_test_support.h"

namespace plat::test {
namespace {

using TransformTween = TweenTest;

float Dist(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

TEST_F(TransformTween, MoveWorldPositionStartMiddleEnd) {
    GameObject* o = MakeObject();
    o->transform().SetPosition(Vec3(1, 2, 3));
    const Vec3 to(11, -2, 3.5f);
    TweenMove(*o, to, 1.0f);
    RunFrames(1);
    Vec3 first = o->transform().position();
    EXPECT_GT(first.x, 1.0f);
    RunFrames(29);
    // No ease is set here, so this also pins the default: 1 - 0.5 * 0.5 = 0.75 of the way, which
    // puts x at 1 + 10 * 0.75 = 8.5.
    Vec3 half = Vec3(1, 2, 3) + (to - Vec3(1, 2, 3)) * 0.75f;  // out-quad at one half
    EXPECT_LT(Dist(o->transform().position(), half), 1e-4f);
    RunFrames(30);
    EXPECT_EQ(o->transform().position(), to);
}

TEST_F(TransformTween, MovesUnderAParentInWorldOrLocalSpace) {
    GameObject* parent = MakeObject("parent");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    parent->transform().SetLocalScale(Vec3(2));
    GameObject* world = engine().CreateObject("world", parent);
    GameObject* local = engine().CreateObject("local", parent);
    // The same numbers mean different places: under a parent at x = 10 with scale 2, local (0, 4,
    // 0) is world (10, 8, 0), while the world tween has to reach (0, 4, 0) in spite of the parent.
    TweenMove(*world, Vec3(0, 4, 0), 0.5f);
    TweenMoveLocal(*local, Vec3(0, 4, 0), 0.5f);
    RunFrames(30);
    EXPECT_LT(Dist(world->transform().position(), Vec3(0, 4, 0)), 1e-4f);
    EXPECT_EQ(local->transform().localPosition(), Vec3(0, 4, 0));
    EXPECT_LT(Dist(local->transform().position(), Vec3(10, 8, 0)), 1e-4f);
}

// Moves the object's y every frame while an x tween runs on it.
class Bobber : public Component {
    PLAT_COMPONENT(Bobber)
  public:
    void Update() override {
        // Reads x and z back from the transform, so it changes y alone and keeps what the tween
        // has written to x.
        Vec3 p = transform().position();
        transform().SetPosition(Vec3(p.x, float(Time::frameCount()), p.z));
    }
};

TEST_F(TransformTween, OneAxisMovesLeaveTheOtherAxesToOthers) {
    GameObject* o = MakeObject();
    o->transform().SetPosition(Vec3(0, 0, 7));
    o->AddComponent<Bobber>();
    TweenMoveX(*o, 3.0f, 0.5f);
    RunFrames(30);
    Vec3 p = o->transform().position();
    EXPECT_EQ(p.x, 3.0f);
    // A tween that wrote a whole position remembered from its start could put an old y back here.
    EXPECT_EQ(p.y, float(Time::frameCount()));
    EXPECT_EQ(p.z, 7.0f);

    GameObject* l = MakeObject("l");
    l->transform().SetLocalPosition(Vec3(1, 2, 3));
    TweenMoveLocalZ(*l, -3.0f, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    EXPECT_NEAR(l->transform().localPosition().z, 0.0f, 1e-4f);
    RunFrames(15);
    EXPECT_EQ(l->transform().localPosition(), Vec3(1, 2, -3));
}

TEST_F(TransformTween, StartValueIsTakenWhenTheDelayEnds) {
    GameObject* o = MakeObject();
    TweenMove(*o, Vec3(0, 0, 10), 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunFrames(10);
    // Moved during the delay, which lasts 30 frames. The tween must start from z = 4, so 15 frames
    // into its run it is at 4 + 6 * 0.5 = 7; a start taken at creation would give 5.
    o->transform().SetPosition(Vec3(0, 0, 4));
    RunFrames(20);
    EXPECT_EQ(o->transform().position(), Vec3(0, 0, 4));
    RunFrames(15);
    EXPECT_NEAR(o->transform().position().z, 7.0f, 1e-4f);
    RunFrames(15);
    EXPECT_EQ(o->transform().position(), Vec3(0, 0, 10));
}

TEST_F(TransformTween, ShortestWayRotationTurnsThroughTheNearSide) {
    GameObject* o = MakeObject();
    o->transform().SetRotation(Euler(0, 10, 0));
    TweenRotate(*o, Euler(0, 350, 0), 1.0f).SetEase(Ease::Linear);
    float largest = 0;
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        // Angle measures the turn between two rotations and cannot exceed 180, so the long way
        // round would show up as a value far above 20.
        largest = std::max(largest, Angle(o->transform().rotation(), Euler(0, 10, 0)));
        if (f == 29) {
            EXPECT_LT(Angle(o->transform().rotation(), IdentityQuat()), 0.05f);
        }
    }
    EXPECT_LT(largest, 20.01f);  // 20 degrees the short way, never 340
    EXPECT_LT(Angle(o->transform().rotation(), Euler(0, 350, 0)), 0.01f);
}

TEST_F(TransformTween, LocalShortestRotationUnderARotatedParent) {
    GameObject* parent = MakeObject("parent");
    parent->transform().SetRotation(Euler(0, 90, 0));
    GameObject* child = engine().CreateObject("child", parent);
    TweenRotateLocal(*child, Euler(30, 0, 0), 0.5f);
    RunFrames(30);
    EXPECT_LT(Angle(child->transform().localRotation(), Euler(30, 0, 0)), 0.01f);
    // The world rotation is the parent's times the child's, in that order; the tween sets only the
    // child's part.
    EXPECT_LT(Angle(child->transform().rotation(), Euler(0, 90, 0) * Euler(30, 0, 0)), 0.01f);
}

TEST_F(TransformTween, EulerRotationToThreeSixtySpinsAFullTurn) {
    GameObject* o = MakeObject();
    TweenRotateEuler(*o, Vec3(0, 360, 0), 1.0f).SetEase(Ease::Linear);
    float turned = 0;
    float yaw = 0;
    for (int f = 1; f <= 60; ++f) {
        RunFrames(1);
        float now = o->transform().eulerAngles().y;
        // The end looks the same as the start, so only the sum of the steps can prove the full
        // turn. Each frame adds 6 degrees, and DeltaAngle also reads the step from 354 to 0 as +6.
        turned += DeltaAngle(yaw, now);
        yaw = now;
        if (f == 15) {
            EXPECT_NEAR(now, 90.0f, 0.01f);
        }
        if (f == 30) {
            EXPECT_NEAR(now, 180.0f, 0.01f);
        }
        if (f == 45) {
            EXPECT_NEAR(now, 270.0f, 0.01f);
        }
    }
    EXPECT_NEAR(turned, 360.0f, 0.05f);
    EXPECT_LT(Angle(o->transform().rotation(), IdentityQuat()), 0.01f);
}

TEST_F(TransformTween, EulerRotationTakesTheNumbersLiterally) {
    GameObject* o = MakeObject();
    o->transform().SetLocalEulerAngles(Vec3(0, 0, 270));
    // Going from 270 to 0 by the numbers passes 135 halfway, where the shortest way would pass
    // 315.
    TweenRotateLocalEuler(*o, Vec3(0, 0, 0), 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 135.0f, 0.01f);  // the long way back
    RunFrames(30);
    EXPECT_LT(Angle(o->transform().localRotation(), IdentityQuat()), 0.01f);
}

TEST_F(TransformTween, ScaleAllAxesOrOne) {
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    b->transform().SetLocalScale(Vec3(1, 2, 3));
    TweenScale(*a, 3.0f, 0.5f).SetEase(Ease::Linear);
    TweenScaleY(*b, 0.0f, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    // Halfway from 1 to 3 is 2 on all axes of a; for b only y goes from 2 to 1, and x and z keep
    // their values.
    EXPECT_LT(Dist(a->transform().localScale(), Vec3(2.0f)), 1e-4f);
    EXPECT_LT(Dist(b->transform().localScale(), Vec3(1, 1, 3)), 1e-4f);
    RunFrames(15);
    EXPECT_EQ(a->transform().localScale(), Vec3(3.0f));
    EXPECT_EQ(b->transform().localScale(), Vec3(1, 0, 3));
}

TEST_F(TransformTween, JumpHopsToTheRightHeightAndLandsExactly) {
    struct Case {
        int count;
        float height;
    };
    for (Case c : {Case{1, 0.5f}, Case{2, 1.0f}, Case{3, 0.25f}}) {
        SCOPED_TRACE(c.count);
        GameObject* o = MakeObject();
        o->transform().SetPosition(Vec3(0, 1, 0));
        const Vec3 to(6, 1, -3);
        // 60 frames per hop, so every hop's middle falls on a frame.
        TweenJump(*o, to, c.height, c.count, float(c.count)).SetEase(Ease::Linear);
        std::vector<float> lift;
        for (int f = 1; f <= 60 * c.count; ++f) {
            RunFrames(1);
            Vec3 p = o->transform().position();
            float share = float(f) / float(60 * c.count);
            Vec3 line = Vec3(0, 1, 0) * (1.0f - share) + to * share;
            EXPECT_NEAR(p.x, line.x, 1e-3f);
            EXPECT_NEAR(p.z, line.z, 1e-3f);
            // Height above the straight line from start to target, so the hop is judged apart from
            // the travel.
            lift.push_back(p.y - line.y);
        }
        for (int hop = 0; hop < c.count; ++hop) {
            // The first entry is frame 1, so index hop * 60 + 29 is the 30th frame of that hop,
            // its middle, and hop * 60 - 1 is the frame on which the hop before it landed.
            EXPECT_NEAR(lift[size_t(hop * 60 + 29)], c.height, 1e-3f);  // peak mid-hop
            float highest =
                *std::max_element(lift.begin() + hop * 60, lift.begin() + hop * 60 + 60);
            EXPECT_NEAR(highest, c.height, 1e-3f);
            if (hop > 0) {  // landed between
                EXPECT_NEAR(lift[size_t(hop * 60 - 1)], 0.0f, 1e-3f);
            }
        }
        for (float l : lift) EXPECT_GE(l, -1e-4f);
        EXPECT_EQ(o->transform().position(), to);
    }
}

TEST_F(TransformTween, LinearPathVisitsTheCornersAtAnEvenSpeed) {
    GameObject* o = MakeObject();
    const std::vector<Vec3> points = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};  // 6 units with the start
    TweenPath(*o, points, 1.0f, {.type = PathType::Linear}).SetEase(Ease::Linear);
    Vec3 previous(0.0f);
    for (int f = 1; f <= 60; ++f) {
        RunFrames(1);
        Vec3 p = o->transform().position();
        // Six units in 60 frames are 0.1 a frame. The corners lie 2 and 4 units along and so fall
        // exactly on frames 20 and 40, which keeps the straight distance at 0.1 around them too.
        EXPECT_NEAR(Dist(p, previous), 0.1f, 1e-3f) << f;
        previous = p;
        if (f == 20) {
            EXPECT_LT(Dist(p, points[0]), 1e-4f);
        }
        if (f == 40) {
            EXPECT_LT(Dist(p, points[1]), 1e-4f);
        }
    }
    EXPECT_EQ(o->transform().position(), points[2]);
}

TEST_F(TransformTween, CatmullRomPathPassesThroughThePoints) {
    GameObject* o = MakeObject();
    o->transform().SetPosition(Vec3(0, 0, 0));
    const std::vector<Vec3> points = {{1, 2, 0}, {3, -1, 0}, {5, 1, 1}, {6, 0, 0}};
    TweenPath(*o, points, 2.0f, {.type = PathType::CatmullRom, .resolution = 20});
    std::vector<Vec3> trail;
    for (int f = 0; f < 120; ++f) {
        RunFrames(1);
        trail.push_back(o->transform().position());
    }
    EXPECT_EQ(trail.back(), points.back());
    // A curve through a point passes between two frames of the trail, so the nearer one is about
    // half a step away at most; 0.6 of the largest step leaves a little slack.
    float largestStep = 0;
    for (size_t i = 1; i < trail.size(); ++i)
        largestStep = std::max(largestStep, Dist(trail[i], trail[i - 1]));
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        float nearest = 1e9f;
        for (Vec3 p : trail) nearest = std::min(nearest, Dist(p, points[k]));
        EXPECT_LT(nearest, largestStep * 0.6f) << k;
    }
    // A curve, not the straight segments: somewhere it leaves the polyline.
    const std::vector<Vec3> polyline = {{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {5, 1, 1}, {6, 0, 0}};
    PathCurve straight(polyline, PathType::Linear);
    float off = 0;
    for (Vec3 p : trail) {
        float best = 1e9f;
        // The polyline is about 10.6 units long, so 401 samples lie some 0.026 apart. That adds at
        // most about 0.013 to a distance, too little to reach the 0.05 asked for below.
        for (int k = 0; k <= 400; ++k) best = std::min(best, Dist(p, straight.PointAt(k / 400.0f)));
        off = std::max(off, best);
    }
    EXPECT_GT(off, 0.05f);
}

TEST_F(TransformTween, PathOrientsAlongTheDirectionOfTravel) {
    GameObject* side = MakeObject("side");
    GameObject* full = MakeObject("full");
    GameObject* top = MakeObject("top");
    const std::vector<Vec3> up = {{0, 5, 0}};
    const std::vector<Vec3> along = {{0, 0, 0}, {-4, 0, 4}};
    // Starting here makes the first leg 4 units along +Z and the second about 5.66 units. The
    // corner is then at 0.41 of the length, with frame 10 before it and frame 50 after it.
    full->transform().SetPosition(Vec3(0, 0, -4));
    TweenPath(*side, up, 1.0f, {.orient = PathOrient::SideScroller2D});
    TweenPath(*full, along, 1.0f, {.orient = PathOrient::Full3D});
    TweenPath(*top, std::vector<Vec3>{{3, 0, 0}}, 1.0f, {.orient = PathOrient::TopDown2D});
    RunFrames(10);
    EXPECT_LT(Dist(side->transform().right(), Vec3(0, 1, 0)), 1e-4f);  // +X along travel
    EXPECT_LT(Dist(full->transform().forward(), Vec3(0, 0, 1)), 1e-3f);
    EXPECT_LT(Dist(top->transform().forward(), Vec3(1, 0, 0)), 1e-4f);
    RunFrames(40);
    // The second leg heads to (-4, 0, 4).
    EXPECT_LT(Dist(full->transform().forward(), glm::normalize(Vec3(-1, 0, 1))), 1e-3f);
}

TEST_F(TransformTween, LocalPathUsesLocalCoordinates) {
    GameObject* parent = MakeObject("parent");
    parent->transform().SetPosition(Vec3(100, 0, 0));
    GameObject* child = engine().CreateObject("child", parent);
    const std::vector<Vec3> points = {{0, 1, 0}, {1, 1, 0}};
    TweenPathLocal(*child, points, 0.5f);
    RunFrames(30);
    // If the points were taken as world positions, the child would end at local x = -99.
    EXPECT_EQ(child->transform().localPosition(), Vec3(1, 1, 0));
}

}  // namespace
}  // namespace plat::test
