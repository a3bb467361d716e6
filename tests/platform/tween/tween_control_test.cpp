/*
 * Checks the life of a tween from the caller's side: killing, completing, delays, time scale,
 * callbacks, destroyed targets and handles that outlive their tween. Most tests start tweens, step
 * the engine with RunFrames at 60 frames a second and then look at the written value, the
 * completion count and IsActive. A Tween is only a handle to a slot that may be reused, so several
 * tests make sure an old handle has no effect. Others cover the order in which tweens write, which
 * has to follow their creation and not their slots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/tween/tween_test_support.h"

namespace plat::test {
namespace {

using TweenControl = TweenTest;

TEST_F(TweenControl, KillStopsWhereItIsWithoutCompletion) {
    float v = 0;
    int done = 0;
    Tween t =
        TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    RunFrames(30);
    float mid = v;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    RunFrames(60);
    EXPECT_EQ(v, mid);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
    t.Kill(true);  // an ended handle does nothing
    EXPECT_EQ(done, 0);
    EXPECT_EQ(v, mid);
}

TEST_F(TweenControl, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    struct Case {
        const char* name;
        float delay;
        int framesFirst;
    };
    for (Case c : {Case{"running", 0.0f, 10}, Case{"in its delay", 1.0f, 10},
                   Case{"not stepped yet", 0.0f, 0}}) {
        SCOPED_TRACE(c.name);
        // The value -1 lies outside the tween's range, so reading 4 afterwards proves that
        // Complete wrote the end value, even with no frame run or with the delay still pending.
        float v = -1;
        int done = 0;
        Tween t = TweenValue(nullptr, 0.0f, 4.0f, 1.0f, [&](float x) { v = x; })
                      .SetDelay(c.delay)
                      .OnComplete([&] { ++done; });
        RunFrames(c.framesFirst);
        t.Complete();
        EXPECT_EQ(v, 4.0f);
        EXPECT_EQ(done, 1);
        // Runs past the tween's full length to show that completion is not reported a second time.
        RunFrames(70);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenControl, CompletingAYoyoWithAnEvenCountEndsAtTheStart) {
    float v = -1;
    TweenValue(nullptr, 0.0f, 4.0f, 1.0f, [&](float x) { v = x; })
        .SetLoops(4, LoopType::Yoyo)
        .Complete();
    // Four legs go 0 to 4, back to 0, to 4 and back to 0, so the end of the whole run is the start
    // value.
    EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenControl, KillAllOnATargetLeavesOtherTargetsRunning) {
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    Tween ta1 = TweenMove(*a, Vec3(1, 0, 0), 1.0f);
    Tween ta2 = TweenScale(*a, 2.0f, 1.0f);
    Tween tb = TweenMove(*b, Vec3(1, 0, 0), 1.0f);
    int done = 0;
    ta2.OnComplete([&] { ++done; });
    RunFrames(10);
    // The result counts the tweens ended on this target, and true makes them jump to their end
    // values and report completion first. The later KillAll finds none left.
    EXPECT_EQ(KillTweens(*a, true), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(a->transform().localScale(), Vec3(2.0f));
    EXPECT_EQ(tweens().KillAll(*a), 0);
}

TEST_F(TweenControl, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* o = MakeObject();
    auto* lens = o->AddComponent<Lens>();
    int done = 0, updates = 0;
    Tween move = TweenMove(*o, Vec3(5, 0, 0), 1.0f).OnComplete([&] { ++done; });
    Tween fov = TweenProperty(*lens, &Lens::fieldOfView, &Lens::SetFieldOfView, 10.0f, 1.0f)
                    .OnUpdate([&] { ++updates; })
                    .OnComplete([&] { ++done; });
    RunFrames(20);
    int updatesBefore = updates;
    engine().Destroy(o);  // gone at the end of the next frame
    RunFrames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fov.IsActive());
    RunFrames(60);
    EXPECT_EQ(done, 0);
    // The object still lives through the frame in which it is destroyed, so one more update is
    // allowed, but not a second.
    EXPECT_LE(updates, updatesBefore + 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
    move.Kill(true);  // harmless on a dead target
    EXPECT_EQ(done, 0);
}

TEST_F(TweenControl, DestroyedComponentTargetEndsItsTweensOnly) {
    GameObject* o = MakeObject();
    auto* lens = o->AddComponent<Lens>();
    Tween fov = TweenProperty(*lens, &Lens::fieldOfView, &Lens::SetFieldOfView, 10.0f, 1.0f);
    Tween move = TweenMove(*o, Vec3(5, 0, 0), 1.0f);
    RunFrames(5);
    // Only the component goes. The move is bound to the object, which stays, so it must run on.
    engine().Destroy(lens);
    RunFrames(2);
    EXPECT_FALSE(fov.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenControl, RealTimeTweenIgnoresTheTimeScale) {
    float scaled = 0, real = 0;
    TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [&](float x) { scaled = x; }).SetEase(Ease::Linear);
    Tween r = TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [&](float x) { real = x; })
                  .SetEase(Ease::Linear)
                  .SetRealTime();
    engine().SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    engine().SetTimeScale(0.5f);
    RunFrames(30);
    // The scaled tween stood still for 30 frames and then ran 30 at half speed: 0.5 s * 0.5 =
    // 0.25. The real-time one had its full second.
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
}

TEST_F(TweenControl, RealTimeDelayIgnoresTheTimeScaleToo) {
    int at = -1;
    engine().SetTimeScale(0.0f);
    int start = Time::frameCount();
    TweenDelay(0.5f).SetRealTime().OnComplete([&] { at = Time::frameCount(); });
    RunFrames(40);
    EXPECT_EQ(at, start + 30);
}

TEST_F(TweenControl, CallbacksMayMakeAndKillTweens) {
    std::vector<float> values(200, 0.0f);
    // Declared before the tween is made because the update callback captures the handle by
    // reference and needs it to kill its own tween.
    Tween self;
    int updates = 0;
    // Completion makes many tweens (the pool grows while it is being stepped).
    TweenDelay(0.05f).OnComplete([&] {
        // Here i is captured by value, as the setters run in later frames when the loop is long
        // over.
        for (int i = 0; i < 200; ++i)
            TweenValue(nullptr, 0.0f, 1.0f, 0.1f, [&values, i](float x) { values[size_t(i)] = x; });
    });
    // An update callback that kills its own tween.
    self = TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    RunFrames(20);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    for (float v : values) EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenControl, ChainedTweenStartsFromTheFrameTheFirstEnds) {
    GameObject* o = MakeObject();
    TweenMoveX(*o, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([o] {
        TweenMoveY(*o, 2.0f, 0.5f).SetEase(Ease::Linear);
    });
    RunFrames(30);
    // The second tween is made in the frame the first ends but has not moved y yet; it reaches its
    // middle 15 frames later and its end after 30.
    EXPECT_EQ(o->transform().position(), Vec3(1, 0, 0));
    RunFrames(15);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-4f);
    RunFrames(15);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 0));
}

TEST_F(TweenControl, NewerTweenOnTheSamePropertyWinsWhileBothRun) {
    GameObject* o = MakeObject();
    Tween placeholder = TweenDelay(5.0f);
    TweenMoveX(*o, 10.0f, 1.0f).SetEase(Ease::Linear);
    placeholder.Kill();  // frees an earlier slot, which the newer tween takes
    Tween newer = TweenMoveX(*o, -10.0f, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    // The newer one took its start after the older one's first step (x = 10/60).
    const float start = 10.0f / 60.0f;
    // The newer tween must write last even though its slot comes first. That gives about -4.92,
    // where the older one would have left 2.5.
    EXPECT_NEAR(o->transform().position().x, start + (-10.0f - start) * 0.5f, 1e-4f);
    RunFrames(15);
    EXPECT_EQ(o->transform().position().x, -10.0f);
    EXPECT_FALSE(newer.IsActive());
    RunFrames(30);  // the older one runs on alone to its own end
    EXPECT_EQ(o->transform().position().x, 10.0f);
    EXPECT_TRUE(tweens().activeCount() == 0u);
}

TEST_F(TweenControl, ManyShortTweensKeepTheirOrderAsSlotsAreReused) {
    // Enough churn to make the order list drop ended entries several times.
    float last = 0;
    for (int round = 0; round < 20; ++round) {
        // The tweens of a round all write to last in the same frames, each with its own end value,
        // so the value that remains tells which one wrote last: 249 in round 2.
        for (int i = 0; i < 50; ++i)
            TweenValue(nullptr, 0.0f, float(round * 100 + i), 0.05f, [&last](float x) {
                last = x;
            }).SetEase(Ease::Linear);
        RunFrames(3);
        EXPECT_EQ(last, float(round * 100 + 49)) << round;  // the newest wrote last
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_TRUE(tweens().IsTweening(*MakeObject()) == false);
}

TEST_F(TweenControl, IsTweeningFollowsTheTarget) {
    GameObject* o = MakeObject();
    EXPECT_FALSE(tweens().IsTweening(*o));
    Tween t = TweenScale(*o, 2.0f, 0.1f);
    // True as soon as the tween is made, before a frame has run; 0.1 seconds are over after 6
    // frames.
    EXPECT_TRUE(tweens().IsTweening(*o));
    RunFrames(6);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(tweens().IsTweening(*o));
}

TEST_F(TweenControl, HandlesOfAnEngineThatIsGoneAreInert) {
    float v = 0;
    Tween t = TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [&](float x) { v = x; });
    RunFrames(3);
    Relaunch();
    EXPECT_FALSE(t.IsActive());
    // Every call in the chain must do nothing and still return a handle that the next call can be
    // made on.
    t.SetEase(Ease::Linear).SetDelay(1).Kill(true);
    // A tween in the new engine may get the same slot as the old one, and the old handle must not
    // take it for its own.
    Tween fresh = TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenControl, ReusedSlotDoesNotAnswerToTheOldHandle) {
    Tween first = TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    first.Kill();
    Tween second = TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_FALSE(first.IsActive());
    // Killing through the old handle again must not end the second tween, which may now sit in the
    // freed slot.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
}

}  // namespace
}  // namespace plat::test
