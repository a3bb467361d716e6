// Raw events fed between frames become touches, mouse buttons and keys of the next frame.
#include <gtest/gtest.h>

#include "platform/input/input_glfw.h"
#include "platform/input/input_system.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

class InputSystemTest : public test::EngineFixture {
protected:
    // Returns the engine's own instance, so events fed through it are picked up by the next
    // RunFrames.
    InputSystem& input() { return engine().Service<InputSystem>(); }
};

TEST_F(InputSystemTest, FingerPhasesAndDeltasFollowTheFrames) {
    input().FeedTouchDown(3, {10, 20});
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, 3);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(0, 0));

    RunFrames(1);
    // A finger without new events stays listed and turns Stationary; it does not have to be fed
    // again.
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);

    input().FeedTouchMove(3, {15, 20});
    input().FeedTouchMove(3, {18, 26});  // two moves in one frame sum up
    RunFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(0).position, Vec2(18, 26));
    // The delta is measured from the position of the previous frame: (5, 0) + (3, 6) = (8, 6) from
    // (10, 20).
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(8, 6));

    input().FeedTouchMove(3, {18, 26});  // a move that goes nowhere is no move
    RunFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);

    input().FeedTouchUp(3, {20, 26});
    RunFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    // The release can carry motion of its own: from x = 18 to 20 gives a delta of 2 in the Ended
    // frame.
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(2, 0));
    RunFrames(1);
    // An ended touch is reported for one frame and then leaves the list.
    EXPECT_EQ(input().touchCount(), 0);
}

// A down, an up and another down arrive before one frame runs. Each phase needs a frame of its own
// to be seen, so the later events are held back and come out as Began, Ended, Began over three
// frames.
TEST_F(InputSystemTest, QuickTapWithinOneFrameIsNotLost) {
    input().FeedTouchDown(1, {5, 5});
    input().FeedTouchUp(1, {5, 5});
    input().FeedTouchDown(1, {50, 50});  // and the same finger again
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(0).position, Vec2(50, 50));
}

TEST_F(InputSystemTest, SeveralFingersKeepTheirOrderAndCancelEndsOne) {
    input().FeedTouchDown(7, {1, 1});
    RunFrames(1);
    input().FeedTouchDown(2, {2, 2});
    RunFrames(1);
    ASSERT_EQ(input().touchCount(), 2);
    // The order is that of arrival, not of finger id: 7 came before 2.
    EXPECT_EQ(input().GetTouch(0).fingerId, 7);
    EXPECT_EQ(input().GetTouch(1).fingerId, 2);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
    input().FeedTouchCancel(7);
    RunFrames(1);
    // Canceled lasts one frame, as Ended does; the other finger is not disturbed.
    EXPECT_EQ(input().FindTouch(7)->phase, TouchPhase::Canceled);
    EXPECT_EQ(input().FindTouch(2)->phase, TouchPhase::Stationary);
    RunFrames(1);
    EXPECT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().FindTouch(7), nullptr);
}

// With no touches at all, index 0 still yields a readable touch. Its Canceled phase keeps a caller
// from taking it for a live finger, and the message is logged once for the one call.
TEST_F(InputSystemTest, OutOfRangeTouchLogsAndReadsCanceled) {
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(log.CountContaining("GetTouch: index 0 out of range"), 1);
}

TEST_F(InputSystemTest, MouseIsOneFingerWithoutTouchScreen) {
    input().FeedMousePosition({100, 200});
    input().FeedMouseButton(MouseButton::Left, true);
    RunFrames(1);
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButton(0));
    ASSERT_EQ(input().touchCount(), 1);
    // This reference is read only before the next frame runs; later checks call GetTouch again.
    const Touch& t = input().GetTouch(0);
    EXPECT_EQ(t.fingerId, kMouseFingerId);
    EXPECT_TRUE(t.fromMouse);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vec2(100, 200));

    input().FeedMousePosition({110, 190});
    RunFrames(1);
    EXPECT_FALSE(input().GetMouseButtonDown(0));
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(10, -10));

    input().FeedMouseButton(MouseButton::Left, false);
    RunFrames(1);
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(input().touchCount(), 0);

    // Moving without a button is hover, not a finger; the right button is no finger either.
    input().FeedMousePosition({5, 5});
    input().FeedMouseButton(MouseButton::Right, true);
    RunFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_TRUE(input().GetMouseButton(1));
    EXPECT_EQ(input().mousePosition(), Vec2(5, 5));
}

// Press and release fall into the same frame, yet must appear as down in one frame and up in the
// next, otherwise a fast click would be missed by code that polls once a frame.
TEST_F(InputSystemTest, MouseClickWithinOneFrameShowsDownThenUp) {
    input().FeedMouseButton(MouseButton::Left, true);
    input().FeedMouseButton(MouseButton::Left, false);
    RunFrames(1);
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_FALSE(input().GetMouseButtonUp(0));
    RunFrames(1);
    EXPECT_FALSE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(InputSystemTest, FirstFingerOfTouchScreenDrivesTheMouse) {
    input().FeedTouchDown(4, {30, 40});
    RunFrames(1);
    EXPECT_TRUE(input().touchScreen());
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), Vec2(30, 40));
    EXPECT_EQ(input().touchCount(), 1);  // no extra finger from the emulated mouse

    input().FeedTouchDown(5, {300, 400});  // a second finger leaves the mouse alone
    input().FeedTouchMove(4, {35, 45});
    RunFrames(1);
    // The mouse follows finger 4 to (35, 45) and ignores finger 5 at (300, 400).
    EXPECT_EQ(input().mousePosition(), Vec2(35, 45));
    input().FeedTouchUp(4, {35, 45});
    RunFrames(1);
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    // Finger 4 is still listed during its Ended frame, beside finger 5 which remains down.
    EXPECT_EQ(input().touchCount(), 2);
}

TEST_F(InputSystemTest, BackKeyAndKeysLastOneFrame) {
    // One call stands for a whole press: no release is fed, yet Escape reads as up a frame later.
    input().FeedBack();
    RunFrames(1);
    EXPECT_TRUE(input().backKeyDown());
    RunFrames(1);
    EXPECT_FALSE(input().backKeyDown());
    EXPECT_TRUE(input().GetKeyUp(Key::Escape));

    input().FeedKey(Key::Space, true);
    // The first frame is the one that would report GetKeyDown; by the second the key is merely
    // held.
    RunFrames(2);
    EXPECT_TRUE(input().GetKey(Key::Space));
    EXPECT_FALSE(input().GetKeyDown(Key::Space));
}

TEST(GlfwInput, CursorBecomesFramebufferPixelsFromTheBottom) {
    GlfwSizes s{400, 300, 800, 600};  // a window at content scale 2
    float x = 0, y = 0;
    // The cursor counts from the top left in window units, so x = 10 * 2 = 20 and y = 600 - 0 * 2
    // = 600. The bottom right corner (400, 300) likewise becomes (800, 0).
    GlfwCursorToPixels(s, 10, 0, x, y);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_FLOAT_EQ(y, 600);
    GlfwCursorToPixels(s, 400, 300, x, y);
    EXPECT_FLOAT_EQ(x, 800);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_EQ(KeyFromGlfw(256 /* GLFW_KEY_ESCAPE */), Key::Escape);
}

}  // namespace
}  // namespace plat
