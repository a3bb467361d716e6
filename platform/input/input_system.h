#pragma once
// The input service: backends (GLFW window, browser, scripted tests) feed raw events at any time
// between frames; once per frame, in FramePhase::Input, the queued events become this frame's
// touches, mouse buttons and keys, which stay fixed until the next frame.
//
// Rules the game relies on:
// - A touch reports Began in its first frame, then Moved or Stationary, and Ended or Canceled in
//   its last. A finger put down and lifted within one frame still shows Began, then Ended in the
//   next frame: a quick tap is never lost. Deltas are against the previous frame's position.
// - Without a touch screen the left mouse button is one finger (id kMouseFingerId) and counts
//   in touchCount. With a touch screen the first finger also drives mouse button 0 and the mouse
//   position, so code written against the mouse works on phones.
// - A button or key pressed and released within one frame reads as down in one frame and up in
//   the next.
#include <array>
#include <deque>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace plat {

inline constexpr int kMouseFingerId = 0;

class InputSystem final : public EngineService {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // ---- fed by backends (main thread). Positions in screen pixels, origin lower-left.
    void FeedTouchDown(int fingerId, Vec2 position);
    void FeedTouchMove(int fingerId, Vec2 position);
    void FeedTouchUp(int fingerId, Vec2 position);
    void FeedTouchCancel(int fingerId);
    void FeedMousePosition(Vec2 position);
    void FeedMouseButton(MouseButton button, bool down);
    void FeedKey(Key key, bool down);
    // The platform's back gesture: the back key goes down and up.
    void FeedBack();
    // Declares that real touches exist (the browser on a phone); the mouse stops being a finger.
    void SetTouchScreen(bool present) { touchScreen_ = present; }
    bool touchScreen() const { return touchScreen_; }

    // ---- read by the game: the values of the current frame
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order their fingers came down. An index out of range logs an error and
    // returns a canceled touch.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;      // held this frame
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButtonUp(int button) const;    // went up this frame
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool backKeyDown() const { return GetKeyDown(Key::Escape); }

    // Turns the queued events into this frame's state. Runs in FramePhase::Input; tests that
    // have no frame loop may call it directly.
    void Update();

private:
    enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, Key };
    struct RawEvent {
        EventKind kind;
        int id = 0;  // finger, button or key
        Vec2 position{0.0f};
        bool down = false;
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    // False when the event must wait for the next frame (see the rules above).
    bool Apply(const RawEvent& e);
    bool ApplyTouch(EventKind kind, int fingerId, Vec2 position, bool fromMouse);
    bool ApplyButton(ButtonState& state, bool down);
    Touch* Find(int fingerId);
    void Queue(RawEvent e) { queue_.push_back(e); }

    Engine& engine_;
    int hookId_ = 0;
    std::deque<RawEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<Vec2> previous_;  // last frame's position of each touch, same order
    Vec2 mousePosition_{0.0f};
    std::array<ButtonState, kMouseButtonCount> mouse_{};
    std::array<ButtonState, size_t(Key::kCount)> keys_{};
    bool touchScreen_ = false;
    int mouseFinger_ = -1;  // the touch that drives the mouse (touch screens), -1 when none
};

}  // namespace plat
