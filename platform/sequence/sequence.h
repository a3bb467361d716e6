#pragma once
// Timed sequences: coroutines that run on the main loop, owned by a component.
//
//   Sequence Walk() { co_await Seconds(1.25f); Arrive(); co_await NextFrame(); ... }
//   StartSequence(Walk());
//
// Waits: Seconds (game time), RealSeconds (unscaled time), NextFrame, EndOfFrame (after the
// frame is drawn), Until(predicate), and another Sequence (runs it to its end). A wait of s
// seconds started at time T resumes in the first later frame whose time reaches T + s. Starting
// runs the body at once up to its first wait. Stopping abandons the remaining steps; sequences stop
// with their owner's deactivation or destruction (not when only the component is disabled).
// Write sequences as member functions or free functions taking parameters by value: a lambda's
// captures do not live in the coroutine frame.
// Nested sequences hand control back through the runner rather than by symmetric transfer, which
// the browser build's WebAssembly target cannot do without its tail-call extension.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/sequence/coroutine_compat.h"

namespace plat {

class Component;
struct SequenceTask;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;
        co::coroutine_handle<> continuation;  // the awaiting parent sequence, if any

        Sequence get_return_object() {
            return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

    // Awaiting a sequence runs it inside the awaiting one and resumes after its last step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct SequenceWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
};

inline SequenceWait Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline SequenceWait RealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
inline SequenceWait NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline SequenceWait EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline SequenceWait Until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}

// A running sequence; empty once it ended or was stopped.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

}  // namespace plat
