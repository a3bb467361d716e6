// Scripted taps, drags and holds give the phase sequences real fingers give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/scripted_input.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

class ScriptedInputTest : public test::EngineFixture {
protected:
    ScriptedInput& script() { return engine().Service<ScriptedInput>(); }
    InputSystem& input() { return engine().Service<InputSystem>(); }

    // Runs frames until the script is done and the finger is gone; returns the phases of `finger`
    // per frame as letters (B, M, S, E, C) and collects positions and deltas.
    std::string Record(int finger, int maxFrames = 200) {
        std::string phases;
        positions.clear();
        deltas.clear();
        for (int i = 0; i < maxFrames; ++i) {
            RunFrames(1);
            const Touch* t = input().FindTouch(finger);
            if (!t) {
                if (script().idle() && !phases.empty()) break;
                continue;
            }
            phases += "BMSEC"[int(t->phase)];
            positions.push_back(t->position);
            deltas.push_back(t->deltaPosition);
        }
        return phases;
    }
    std::vector<Vec2> positions, deltas;
};

TEST_F(ScriptedInputTest, TapIsBeganThenEnded) {
    script().Tap({40, 60}, 2);
    EXPECT_EQ(Record(2), "BE");
    EXPECT_EQ(positions.front(), Vec2(40, 60));
}

TEST_F(ScriptedInputTest, DragMovesAlongThePathAndEnds) {
    // 0.1 s at 60 frames a second: six moves along an L of length 200.
    script().Drag({{0, 0}, {100, 0}, {100, 100}}, 0.1, 1);
    std::string phases = Record(1);
    EXPECT_EQ(phases, "BMMMMMME");
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions[0], Vec2(0, 0));
    EXPECT_NEAR(positions[3].x, 100, 1e-3);  // half way: the corner
    EXPECT_NEAR(positions[3].y, 0, 1e-3);
    EXPECT_EQ(positions.back(), Vec2(100, 100));
    Vec2 sum(0.0f);
    for (size_t i = 1; i + 1 < deltas.size(); ++i) {
        EXPECT_GT(glm::length(deltas[i]), 30.0f) << i;  // about 33 px a frame
        sum += deltas[i];
    }
    EXPECT_NEAR(sum.x, 100, 1e-3);
    EXPECT_NEAR(sum.y, 100, 1e-3);
    EXPECT_EQ(deltas.back(), Vec2(0, 0));
}

TEST_F(ScriptedInputTest, HoldIsStationaryForItsDuration) {
    script().Hold({5, 5}, 0.05, 0);  // three frames
    EXPECT_EQ(Record(0), "BSSE");
}

TEST_F(ScriptedInputTest, TwoFingersAtOnceMakeTwoTouches) {
    script().Drag({{0, 0}, {0, 50}}, 0.05, 1);
    script().Drag({{200, 0}, {200, 50}}, 0.05, 2);
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
    RunFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Moved);
}

TEST_F(ScriptedInputTest, MouseDragIsTheMouseFinger) {
    script().Drag({{10, 10}, {70, 10}}, 0.05, 0, PointerDevice::Mouse);
    EXPECT_EQ(Record(kMouseFingerId), "BMMME");
    EXPECT_FALSE(input().touchScreen());
    EXPECT_EQ(input().mousePosition(), Vec2(70, 10));
}

TEST_F(ScriptedInputTest, ScriptAddedLaterStartsAtTheNextFrame) {
    RunFrames(3);
    script().Tap({1, 1}, 0);
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
}

TEST(PointAlongPath, SplitsByLength) {
    std::vector<Vec2> path{{0, 0}, {10, 0}, {10, 30}};
    EXPECT_EQ(PointAlongPath(path, 0), Vec2(0, 0));
    EXPECT_EQ(PointAlongPath(path, 0.25f), Vec2(10, 0));
    EXPECT_EQ(PointAlongPath(path, 0.5f), Vec2(10, 10));
    EXPECT_EQ(PointAlongPath(path, 2), Vec2(10, 30));
    EXPECT_EQ(PointAlongPath({{3, 4}}, 0.5f), Vec2(3, 4));
}

}  // namespace
}  // namespace plat
