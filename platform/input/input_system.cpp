/*
 * Turns raw touch, mouse and key reports into state that holds still for a frame. The Feed methods
 * queue events; Update, run by an engine hook in the input phase, clears the last frame's edges
 * and applies the queue in order. An event that would hide another change in the same frame is
 * refused and waits for the next Update. Touch and mouse mirror each other: one finger drives the
 * left button, and until a touch screen is seen the left button makes a touch.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace plat {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

namespace {
bool IsLast(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddHook(FramePhase::Input, [this] { Update(); }, 0);
}

// The hook captures this, so it must go before the object does, and the engine must still be alive
// here.
InputSystem::~InputSystem() { engine_.RemoveHook(hookId_); }

void InputSystem::FeedTouchDown(int fingerId, Vec2 position) {
    // From the first real touch on, the mouse no longer makes touches of its own.
    touchScreen_ = true;
    Queue({EventKind::TouchDown, fingerId, position});
}
void InputSystem::FeedTouchMove(int fingerId, Vec2 position) {
    Queue({EventKind::TouchMove, fingerId, position});
}
void InputSystem::FeedTouchUp(int fingerId, Vec2 position) {
    Queue({EventKind::TouchUp, fingerId, position});
}
void InputSystem::FeedTouchCancel(int fingerId) { Queue({EventKind::TouchCancel, fingerId}); }
void InputSystem::FeedMousePosition(Vec2 position) {
    Queue({EventKind::MouseMove, 0, position});
}
void InputSystem::FeedMouseButton(MouseButton button, bool down) {
    Queue({EventKind::MouseButton, static_cast<int>(button), {}, down});
}
void InputSystem::FeedKey(Key key, bool down) {
    // Both values are stopped here because Apply uses the key as an array index without checking
    // it.
    if (key == Key::Unknown || key == Key::kCount) return;
    Queue({EventKind::Key, static_cast<int>(key), {}, down});
}
void InputSystem::FeedBack() {
    // Both events are queued at once, but the release is held back, so the key reads down in one
    // frame and up in the next.
    FeedKey(Key::Escape, true);
    FeedKey(Key::Escape, false);
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        // A bad index yields a placeholder with finger -1 and a canceled phase, so callers still
        // get a valid reference.
        static const Touch none{-1, {}, {}, TouchPhase::Canceled, false};
        LogError("GetTouch: index " + std::to_string(index) + " out of range (touch count " +
                 std::to_string(touchCount()) + ")");
        return none;
    }
    return touches_[size_t(index)];
}

// The pointer goes into a vector that Update grows and shrinks, so it must not be kept across
// frames.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputSystem::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

static bool ValidButton(int b) { return b >= 0 && b < kMouseButtonCount; }

bool InputSystem::GetMouseButton(int b) const { return ValidButton(b) && mouse_[size_t(b)].held; }
bool InputSystem::GetMouseButtonDown(int b) const {
    return ValidButton(b) && mouse_[size_t(b)].down;
}
bool InputSystem::GetMouseButtonUp(int b) const { return ValidButton(b) && mouse_[size_t(b)].up; }
bool InputSystem::GetKey(Key k) const { return k < Key::kCount && keys_[size_t(k)].held; }
bool InputSystem::GetKeyDown(Key k) const { return k < Key::kCount && keys_[size_t(k)].down; }
bool InputSystem::GetKeyUp(Key k) const { return k < Key::kCount && keys_[size_t(k)].up; }

// A press and a release of one button both count, one frame apart.
bool InputSystem::ApplyButton(ButtonState& s, bool down) {
    if (down == s.held) return true;  // repeated report: nothing changes
    // False means "try again next frame". Press, release, press fed together take three frames:
    // down, up, down.
    if (down && s.up) return false;
    if (!down && s.down) return false;
    s.held = down;
    (down ? s.down : s.up) = true;
    return true;
}

// Returns false when the event must wait. True means it is finished with, which includes events
// that are ignored.
bool InputSystem::ApplyTouch(EventKind kind, int fingerId, Vec2 position, bool fromMouse) {
    Touch* t = Find(fingerId);
    switch (kind) {
        case EventKind::TouchDown:
            if (t) {
                if (IsLast(t->phase)) return false;  // lifted this frame: down again next frame
                t->position = position;              // a repeated down: treat as a move
                return true;
            }
            touches_.push_back({fingerId, position, Vec2(0.0f), TouchPhase::Began, fromMouse});
            // previous_ runs parallel to touches_, so both must grow and shrink at the same index.
            previous_.push_back(position);
            return true;
        case EventKind::TouchMove:
            if (!t) return true;  // a move of a finger we never saw come down
            if (IsLast(t->phase)) return false;
            t->position = position;
            return true;
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            if (!t) return true;
            if (t->phase == TouchPhase::Began) return false;  // show the touch for one frame first
            if (IsLast(t->phase)) return true;
            // A cancel event carries no position, so the touch keeps its last one.
            if (kind == EventKind::TouchUp) t->position = position;
            t->phase = kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return true;
    }
}

bool InputSystem::Apply(const RawEvent& e) {
    switch (e.kind) {
        case EventKind::TouchDown:
        case EventKind::TouchMove:
        case EventKind::TouchUp:
        case EventKind::TouchCancel: {
            // The first finger of a touch screen also drives the mouse.
            bool drives = e.kind == EventKind::TouchDown ? mouseFinger_ < 0 && !Find(e.id)
                                                         : mouseFinger_ == e.id;
            ButtonState& left = mouse_[0];
            if (drives) {
                bool wantDown = e.kind == EventKind::TouchDown;
                bool changes = (e.kind == EventKind::TouchDown || e.kind == EventKind::TouchUp ||
                                e.kind == EventKind::TouchCancel);
                // The button is tested before ApplyTouch changes anything; refusing afterwards
                // would leave the touch changed and the event applied a second time next frame.
                if (changes && ((wantDown && left.up) || (!wantDown && left.down))) return false;
            }
            Touch* before = Find(e.id);
            // The phase is copied because ApplyTouch may overwrite it.
            TouchPhase phaseBefore = before ? before->phase : TouchPhase::Began;
            if (!ApplyTouch(e.kind, e.id, e.position, false)) return false;
            if (!drives) return true;
            if (e.kind == EventKind::TouchDown) {
                // This finger keeps the mouse until it lifts. Another finger already down does not
                // take over then; only a new touch can.
                mouseFinger_ = e.id;
                mousePosition_ = e.position;
                ApplyButton(left, true);
            } else if (e.kind == EventKind::TouchMove) {
                mousePosition_ = e.position;
            } else if (!(before && IsLast(phaseBefore))) {
                if (e.kind == EventKind::TouchUp) mousePosition_ = e.position;
                ApplyButton(left, false);
                mouseFinger_ = -1;
            }
            return true;
        }
        case EventKind::MouseMove:
            // While the left button is held, moving the mouse drags the touch that the press
            // began.
            if (!touchScreen_ && mouse_[0].held) {
                if (!ApplyTouch(EventKind::TouchMove, kMouseFingerId, e.position, true))
                    return false;
            }
            mousePosition_ = e.position;
            return true;
        case EventKind::MouseButton: {
            // Unknown buttons count as handled, since refusing them would keep them in the queue
            // for good.
            if (!ValidButton(e.id)) return true;
            ButtonState& s = mouse_[size_t(e.id)];
            if (e.down == s.held) return true;
            // These are ApplyButton's own conditions, tested early so that the touch and the
            // button change together or not at all.
            if ((e.down && s.up) || (!e.down && s.down)) return false;
            if (e.id == 0 && !touchScreen_) {
                EventKind k = e.down ? EventKind::TouchDown : EventKind::TouchUp;
                // The touch starts at the last mouse position, so a move must be fed before the
                // press it belongs to.
                if (!ApplyTouch(k, kMouseFingerId, mousePosition_, true)) return false;
            }
            return ApplyButton(s, e.down);
        }
        case EventKind::Key:
            return ApplyButton(keys_[size_t(e.id)], e.down);
    }
    return true;
}

// A tap whose down and up arrive together shows as Began in one frame and Ended in the next, and
// is removed in the frame after.
void InputSystem::Update() {
    // Last frame's ended touches are gone; the others start this frame as still.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (IsLast(touches_[i].phase)) {
            // The loop runs from the back, so erasing does not shift entries still to be visited.
            touches_.erase(touches_.begin() + std::ptrdiff_t(i));
            previous_.erase(previous_.begin() + std::ptrdiff_t(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        // Positions at the start of the frame are kept to measure the whole frame's movement
        // below.
        previous_[i] = touches_[i].position;
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = Vec2(0.0f);
    }
    // Edges last one frame, while held carries over until an opposite event is applied.
    for (ButtonState& s : mouse_) s.down = s.up = false;
    for (ButtonState& s : keys_) s.down = s.up = false;

    // Events that must wait hold back every later event of the same source, keeping order.
    std::deque<RawEvent> later;
    std::vector<std::pair<int, int>> blocked;  // (source kind, id)
    auto source = [](const RawEvent& e) -> std::pair<int, int> {
        switch (e.kind) {
            case EventKind::MouseMove:
            case EventKind::MouseButton: return {1, 0};  // all of the mouse is one source
            case EventKind::Key: return {2, e.id};
            // Each finger is its own source, so a lift that waits for finger 1 does not delay
            // finger 2.
            default: return {0, e.id};
        }
    };
    std::deque<RawEvent> pending;
    // Emptying queue_ first lets the loop walk a fixed list while held-back events gather
    // elsewhere.
    pending.swap(queue_);
    for (const RawEvent& e : pending) {
        auto src = source(e);
        bool isBlocked = std::find(blocked.begin(), blocked.end(), src) != blocked.end();
        // The mouse finger and finger events of id 0 from a mouse share the touch slot.
        if (isBlocked || !Apply(e)) {
            later.push_back(e);
            // Once one event of a source waits, its later ones are not even tried; a move after a
            // delayed lift would otherwise overtake it.
            if (!isBlocked) blocked.push_back(src);
        }
    }
    // Events fed while this ran (none expected) stay after the held-back ones.
    for (const RawEvent& e : queue_) later.push_back(e);
    queue_.swap(later);

    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // A new touch reports no movement in its first frame, even if moves came with it.
        if (t.phase == TouchPhase::Began) continue;
        // Moves within a frame add up: from (10, 10) through (12, 10) to (15, 10) gives (5, 0).
        // Ended touches get their last delta too, but keep their phase.
        t.deltaPosition = t.position - previous_[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0.0f))
            t.phase = TouchPhase::Moved;
    }
}

}  // namespace plat
