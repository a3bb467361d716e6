/*
 * Steps tweens through simulated frames of 1/60 s and checks the values, callbacks and lifetimes
 * that result. A test sets up a tween whose setter writes into a local or a component, runs a
 * counted number of frames and compares what was written. A tween made between frames advances on
 * the very next one, so a duration of d seconds ends on frame d * 60. The system keeps a tween
 * running even when the returned handle is dropped. Lambdas capture test locals by reference, so
 * those locals must outlive the frames being run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/platform/tween/tween_test_support.h"

namespace plat::test {
namespace {

using ValueTween = TweenTest;

// The initial -1 lies outside the range 2 to 12, so an early write would show. Out-quad is 1 - (1
// - t)^2: t = 0.25 gives 0.4375 and v = 6.375, t = 0.5 gives 0.75 and v = 9.5.
TEST_F(ValueTween, FloatGoesFromStartToEndWithOutQuadByDefault) {
    float v = -1.0f;
    Tween t = TweenValue(nullptr, 2.0f, 12.0f, 1.0f, [&v](float x) { v = x; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(v, -1.0f);  // nothing happens until a frame runs
    RunFrames(15);
    EXPECT_NEAR(v, 2.0f + 10.0f * 0.4375f, 1e-4f);  // out-quad at a quarter
    RunFrames(15);
    EXPECT_NEAR(v, 2.0f + 10.0f * 0.75f, 1e-4f);  // and at the half
    // Frame 59 is the tightest check: out-quad leaves (1/60)^2 of the distance 10, so v is about
    // 11.997, still short of the end.
    RunFrames(29);
    EXPECT_LT(v, 12.0f);
    EXPECT_TRUE(t.IsActive());
    RunFrames(1);
    EXPECT_EQ(v, 12.0f);  // exactly, on frame 60
    EXPECT_FALSE(t.IsActive());
}

// Halfway, in-cubic gives 0.5^3 = 0.125, so 8 becomes 1 where linear gives 4. Both must still land
// on 8 exactly.
TEST_F(ValueTween, EasingIsApplied) {
    float linear = 0, inCubic = 0;
    TweenValue(nullptr, 0.0f, 8.0f, 1.0f, [&](float x) { linear = x; }).SetEase(Ease::Linear);
    TweenValue(nullptr, 0.0f, 8.0f, 1.0f, [&](float x) { inCubic = x; }).SetEase(Ease::InCubic);
    RunFrames(30);
    EXPECT_NEAR(linear, 4.0f, 1e-4f);
    EXPECT_NEAR(inCubic, 1.0f, 1e-4f);
    RunFrames(30);
    EXPECT_EQ(linear, 8.0f);
    EXPECT_EQ(inCubic, 8.0f);
}

TEST_F(ValueTween, VectorsAndColoursEndExactly) {
    Vec2 v2(0);
    Vec3 v3(0);
    Vec4 v4(0);
    Rgba c;
    // Most of these components have no exact binary form, so a final value computed as start plus
    // scaled difference could miss by a rounding step. The equality checks below demand the target
    // itself.
    const Vec2 to2(0.1f, -3.3f);
    const Vec3 to3(1.7f, 2.9f, -0.3f);
    const Vec4 to4(0.3f, 0.6f, 0.9f, 0.11f);
    TweenValue(nullptr, Vec2(5, 5), to2, 0.5f, [&](Vec2 x) { v2 = x; }).SetEase(Ease::Linear);
    TweenValue(nullptr, Vec3(-1), to3, 0.5f, [&](Vec3 x) { v3 = x; }).SetEase(Ease::Linear);
    TweenValue(nullptr, Vec4(1), to4, 0.5f, [&](Vec4 x) { v4 = x; }).SetEase(Ease::Linear);
    TweenValue(nullptr, Rgba{1, 1, 1, 1}, Rgba{0, 0.5f, 0.25f, 0}, 0.5f, [&](Rgba x) {
        c = x;
    }).SetEase(Ease::Linear);
    // Half a second is 30 frames, so one frame covers 1/30 of the way from -1 to 1.7: v3.x is
    // -0.91.
    RunFrames(1);
    EXPECT_NEAR(v3.x, -1.0f + 2.7f / 30.0f, 1e-4f);
    RunFrames(14);
    EXPECT_NEAR(v2.y, 5.0f + (-3.3f - 5.0f) * 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.75f, 1e-4f);
    RunFrames(15);
    EXPECT_EQ(v2, to2);
    EXPECT_EQ(v3, to3);
    EXPECT_EQ(v4, to4);
    // Rgba has no equality operator, so its members are compared one by one.
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 0.5f);
    EXPECT_EQ(c.b, 0.25f);
    EXPECT_EQ(c.a, 0.0f);
}

// Made in Update: the tween shows its start values on that frame and ends 60 frames later.
class StartsTween : public Component {
    PLAT_COMPONENT(StartsTween)
  public:
    void Update() override {
        if (made) return;
        made = true;
        madeFrame = Time::frameCount();
        // Passing this as the lifetime object ties the tween to the component that both lambdas
        // point into.
        TweenValue(this, 0.0f, 1.0f, 1.0f,
                   [this](float x) {
                       value = x;
                       writes.push_back(Time::frameCount());
                   })
            .SetEase(Ease::Linear)
            .OnComplete([this] { doneFrame = Time::frameCount(); });
    }
    bool made = false;
    // -1 means the frame has not been recorded yet; the test relies on it to show that completion
    // is still pending.
    int madeFrame = -1, doneFrame = -1;
    float value = -1;
    std::vector<int> writes;
};

// The creation frame counts no elapsed time and writes 0. After 59 more frames the tween is at
// 59/60, and the next one completes it, 61 frames run in total.
TEST_F(ValueTween, TweenMadeInUpdateStartsThatFrameAndEndsOneDurationLater) {
    auto* c = MakeObject()->AddComponent<StartsTween>();
    RunFrames(1);
    ASSERT_TRUE(c->made);
    ASSERT_EQ(c->writes.size(), 1u);
    EXPECT_EQ(c->writes[0], c->madeFrame);
    EXPECT_EQ(c->value, 0.0f);
    RunFrames(59);
    EXPECT_EQ(c->doneFrame, -1);
    RunFrames(1);
    EXPECT_EQ(c->doneFrame, c->madeFrame + 60);
    EXPECT_EQ(c->value, 1.0f);
}

// The delay takes 30 frames and the tween 60 more. Because the getter is read when the delay ends,
// the start is 4 and the halfway value 4 + 6 * 0.5 = 7; a start read at creation would give 6.5.
TEST_F(ValueTween, DelayHoldsTheTweenAndTheStartValueIsReadWhenItEnds) {
    float v = 3.0f;
    int writes = 0;
    Tween t = TweenValueTo<float>(
        nullptr, [&v] { return v; },
        [&](float x) {
            v = x;
            ++writes;
        },
        10.0f, 1.0f);
    t.SetDelay(0.5f).SetEase(Ease::Linear);
    RunFrames(20);
    v = 4.0f;  // changed during the delay: the tween starts from here
    RunFrames(9);
    // Counting writes catches a setter call that happens to store the value v already had.
    EXPECT_EQ(writes, 0);
    RunFrames(1);  // 0.5 s: the delay is over, the start value is shown
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(v, 4.0f);
    RunFrames(30);
    EXPECT_NEAR(v, 7.0f, 1e-4f);
    RunFrames(29);
    EXPECT_TRUE(t.IsActive());
    RunFrames(1);
    EXPECT_EQ(v, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueTween, CompletionRunsOnceAfterTheFinalValue) {
    float v = 0;
    int completions = 0;
    float valueSeen = -1;
    int frameSeen = -1;
    // Copying v inside the callback proves the order: had completion run before the last setter
    // call, valueSeen would be below 1.
    TweenValue(nullptr, 0.0f, 1.0f, 0.25f, [&](float x) { v = x; }).OnComplete([&] {
        ++completions;
        valueSeen = v;
        frameSeen = Time::frameCount();
    });
    int start = Time::frameCount();
    RunFrames(14);
    EXPECT_EQ(completions, 0);
    RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(valueSeen, 1.0f);
    EXPECT_EQ(frameSeen, start + 15);
    // Runs well past the end so that a repeated completion would be counted.
    RunFrames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(ValueTween, UpdateCallbackRunsEveryFrameAfterTheValue) {
    float v = 0;
    std::vector<float> seen;
    // The callback records v, not the setter's argument, so running it before the setter would
    // make the first entry 0 instead of 1/6. The four frames past the end must add nothing.
    TweenValue(nullptr, 0.0f, 1.0f, 0.1f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(v); });
    RunFrames(10);
    ASSERT_EQ(seen.size(), 6u);  // 0.1 s at 60 per second
    EXPECT_NEAR(seen[0], 1.0f / 6.0f, 1e-4f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(ValueTween, ZeroDurationSetsTheEndValueAtTheFirstStep) {
    float v = 0;
    int done = 0;
    TweenValue(nullptr, 0.0f, 5.0f, 0.0f, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    RunFrames(1);
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ValueTween, PropertyOfAComponentStartsFromItsValueAndEndsOnTarget) {
    auto* lens = MakeObject()->AddComponent<Lens>();
    lens->fov = 60.0f;
    Tween t = TweenProperty(*lens, &Lens::fieldOfView, &Lens::SetFieldOfView, 35.0f, 0.5f);
    RunFrames(15);
    EXPECT_NEAR(lens->fov, 60.0f - 25.0f * 0.75f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(lens->fov, 35.0f);
    EXPECT_FALSE(t.IsActive());
}

// Red, green and blue are compared exactly, since each write passes the whole colour and must hand
// those three back unchanged.
TEST_F(ValueTween, AlphaTweenChangesOnlyTheAlpha) {
    auto* tint = MakeObject()->AddComponent<Tint>();
    TweenAlpha(*tint, &Tint::color, &Tint::SetColor, 0.0f, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    EXPECT_NEAR(tint->colour.a, 0.5f, 1e-4f);
    EXPECT_EQ(tint->colour.r, 0.2f);
    EXPECT_EQ(tint->colour.g, 0.4f);
    EXPECT_EQ(tint->colour.b, 0.6f);
    RunFrames(15);
    EXPECT_EQ(tint->colour.a, 0.0f);
    EXPECT_EQ(tint->colour.b, 0.6f);
}

TEST_F(ValueTween, PropertyOfAPlainObjectLivesAsLongAsItsLifetimeObject) {
    struct Material {  // not an engine object: a component owns it
        Rgba c{1, 1, 1, 1};
        Rgba color() const { return c; }
        void SetColor(const Rgba& v) { c = v; }
    };
    // The test's own shared pointer keeps the material alive after its owner is destroyed, so it
    // can still be read at the end.
    auto material = std::make_shared<Material>();
    GameObject* owner = MakeObject("renderer");
    TweenProperty(owner, *material, &Material::color, &Material::SetColor, Rgba{1, 0, 0, 1}, 1.0f);
    RunFrames(30);
    EXPECT_LT(material->c.g, 0.5f);
    // Halfway through, green is about 0.25. Only 30 frames remain, so a tween that survived its
    // owner would reach 0 within the 40 run below.
    float g = material->c.g;
    engine().Destroy(owner);
    RunFrames(40);
    EXPECT_EQ(material->c.g, g);  // stopped with its owner
}

TEST_F(ValueTween, SetterWithABigCaptureWorksAndIsReleased) {
    auto box = std::make_shared<std::string>();
    // A weak pointer observes the string without keeping it alive; after the reset below, the
    // setter's capture is the one owner left.
    std::weak_ptr<std::string> watch = box;
    TweenValue(nullptr, 0.0f, 3.0f, 0.1f, [box](float x) {
        *box = std::to_string(int(x));
    }).SetEase(Ease::Linear);
    box.reset();
    ASSERT_FALSE(watch.expired());  // the tween holds it
    RunFrames(6);
    EXPECT_TRUE(watch.expired());  // released when the tween ended
}

// A play lasts 30 frames. Frame 30 already shows the start of the second play, not the end of the
// first, and frame 75 is halfway through the third. The last play ends on 10 because no other
// follows, and completion fires once for the whole set.
TEST_F(ValueTween, RestartLoopsReplayFromTheStart) {
    float v = 0;
    int done = 0;
    Tween t = TweenValue(nullptr, 0.0f, 10.0f, 0.5f, [&](float x) { v = x; })
                  .SetEase(Ease::Linear)
                  .SetLoops(3)
                  .OnComplete([&] { ++done; });
    RunFrames(15);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    RunFrames(15);
    EXPECT_NEAR(v, 0.0f, 1e-3f);  // second play begins
    EXPECT_EQ(t.completedLoops(), 1);
    RunFrames(45);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    EXPECT_EQ(done, 0);
    RunFrames(15);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(done, 1);
}

// Two plays mean out and back. Frame 40 is 10 of 30 frames into the return, so v is 10 * 2/3,
// about 6.67, and the tween completes on its start value.
TEST_F(ValueTween, YoyoLoopsPlayBackwardsOnOddPlays) {
    float v = 0;
    int done = 0;
    TweenValue(nullptr, 0.0f, 10.0f, 0.5f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++done; });
    RunFrames(30);
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    RunFrames(10);
    EXPECT_NEAR(v, 10.0f * (1.0f - 1.0f / 3.0f), 1e-3f);
    RunFrames(20);
    EXPECT_EQ(v, 0.0f);  // back exactly at the start
    EXPECT_EQ(done, 1);
}

// A loop count of -1 repeats without end. At 6 frames a play, 600 frames hold 100 plays; the check
// accepts 99 to leave room for rounding in the summed time.
TEST_F(ValueTween, InfiniteLoopsNeverComplete) {
    int done = 0;
    float v = 0;
    Tween t = TweenValue(nullptr, 0.0f, 1.0f, 0.1f, [&](float x) { v = x; })
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++done; });
    RunFrames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_GE(t.completedLoops(), 99);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

// A delay has no value to set, just a completion, due after 15 frames. Running 30 means a late or
// repeated call would leave a different frame number in at.
TEST_F(ValueTween, DelayTimerRunsItsCompletion) {
    int at = -1;
    int start = Time::frameCount();
    TweenDelay(0.25f).OnComplete([&] { at = Time::frameCount(); });
    RunFrames(30);
    EXPECT_EQ(at, start + 15);
}

}  // namespace
}  // namespace plat::test
