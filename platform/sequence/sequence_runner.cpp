/*
 * Resumes coroutines and named delayed calls from two frame hooks. Start runs a coroutine at once;
 * when it waits, Register records the condition in its task, and ResumeDue later tests that with
 * Eligible and hands the task to Drive. A task keeps its outermost coroutine in root and the
 * innermost in current, so awaiting a child moves current down and the child's end moves it back
 * up. Stopping or ending only sets a flag; Sweep destroys the coroutine frames later, and only
 * while resuming_ is 0, since a running frame must not be destroyed.
 */
#include "platform/sequence/sequence_runner.h"

#include <algorithm>

#include "platform/core/log.h"

namespace plat {

// ------------------------------------------------------------------ coroutine plumbing

void Sequence::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // An outermost sequence has no continuation, so nothing is queued and Drive's loop ends.
    if (p.continuation && p.task) {
        p.task->current = p.continuation;
        p.task->pendingResume = p.continuation;  // the runner resumes the parent next
    }
}

// Swallows the exception after logging it. The coroutine then goes to its final suspend point, so
// a parent awaiting it carries on as if the child had ended normally.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("A timed sequence stopped on an exception: ") + e.what());
    } catch (...) {
        LogError("A timed sequence stopped on an unknown exception");
    }
}

void Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The links must be in place before the resume below: the child may reach a wait, which needs
    // task, or end at once, which needs continuation.
    child.continuation = parent;
    child.task = parent.promise().task;
    // Set before the resume, because a child that ends without waiting puts current back to the
    // parent; setting it afterwards would leave current on an ended coroutine.
    if (child.task) child.task->current = handle_;
    handle_.resume();  // the parent is suspended already; the child runs to its first wait
}

void SequenceRunner::Drive(SequenceTask& task, co::coroutine_handle<> h) {
    h.resume();
    while (task.pendingResume) {
        co::coroutine_handle<> next = task.pendingResume;
        // Cleared before resuming, since the resumed parent may itself end and queue its own
        // parent here. Two nested children ending together thus take two turns of this loop
        // instead of nested resumes.
        task.pendingResume = {};
        next.resume();
    }
}

void SequenceWait::await_suspend(Sequence::Handle h) const {
    SequenceTask* task = h.promise().task;
    if (!task) {
        LogError("A sequence waited without being started; it will not resume");
        return;
    }
    Engine& engine = Engine::Current();
    engine.Service<SequenceRunner>().Register(*task, *this);
}

// ------------------------------------------------------------------ runner

SequenceRunner::SequenceRunner(Engine& engine) : engine_(engine) {
    // Due sequences resume before delayed calls run, so a call that a sequence makes through
    // Invoke with no delay can run in the same phase.
    hookSeq_ = engine.AddHook(FramePhase::Sequences, [this] {
        ResumeDue(false);
        RunDelayed();
    });
    hookEnd_ = engine.AddHook(FramePhase::EndOfFrame, [this] { ResumeDue(true); });
}

SequenceRunner::~SequenceRunner() {
    // Coroutine handles do not free their frames, so those still suspended are destroyed by hand.
    for (auto& t : tasks_) {
        if (t->root) t->root.destroy();
    }
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    if (owner && !owner->gameObject().activeInHierarchy()) {
        LogWarning("Sequence couldn't be started because the game object '" +
                   owner->gameObject().name() + "' is inactive");
        return {};
    }
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = Ref<Component>(owner);
    task->hasOwner = owner != nullptr;
    task->root = sequence.Release();
    task->current = task->root;
    // The promise needs its task before the first resume; a wait without one is logged and never
    // resumes.
    task->root.promise().task = task.get();
    // The sequence may start others while it runs, which can reallocate tasks_. The task itself is
    // held by pointer and does not move.
    SequenceTask* t = task.get();
    tasks_.push_back(std::move(task));
    SequenceHandle handle{t->id};
    // Holds off Sweep while this coroutine is on the stack, even if it stops itself or starts
    // another sequence.
    ++resuming_;
    Drive(*t, t->root);
    --resuming_;
    if (t->root.done()) t->finished = true;
    bool running = !t->finished;  // the sweep below may free the task
    if (resuming_ == 0) Sweep();
    // A sequence that ended in its first run gives an empty handle, as there is nothing left to
    // stop.
    return running ? handle : SequenceHandle{};
}

void SequenceRunner::Register(SequenceTask& t, const SequenceWait& w) {
    const auto& clock = engine_.clock();
    t.wait = w.kind;
    t.predicate = w.until;
    int frame = clock.frameCount;
    switch (w.kind) {
        // The deadline is fixed when the wait begins: a 1.5 second wait made at time 2.0 is due at
        // 3.5.
        case WaitKind::Seconds: t.until = clock.time + w.seconds; break;
        case WaitKind::RealSeconds: t.until = clock.unscaledTime + w.seconds; break;
        default: t.until = 0; break;
    }
    // End-of-frame waits made before this frame's drawing resume after it; any other wait
    // resumes in a later frame at the earliest.
    bool beforeEnd = engine_.inFrame() && engine_.phase() < FramePhase::EndOfFrame;
    // In frame 10, an end-of-frame wait made during Update is eligible in frame 10; one made in
    // the EndOfFrame phase itself must wait for frame 11, or it would resume again in the same
    // frame.
    t.eligibleFrame = (w.kind == WaitKind::EndOfFrame && beforeEnd) ? frame : frame + 1;
}

bool SequenceRunner::Eligible(const SequenceTask& t, bool endOfFrame) const {
    const auto& clock = engine_.clock();
    if (t.finished || clock.frameCount < t.eligibleFrame) return false;
    // Absorbs rounding in the summed clock: ten steps of 0.1 add up to slightly less than 1.0, yet
    // should satisfy a one second wait.
    constexpr double kEps = 1e-7;
    switch (t.wait) {
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame;
        case WaitKind::Seconds: return !endOfFrame && clock.time + kEps >= t.until;
        case WaitKind::RealSeconds: return !endOfFrame && clock.unscaledTime + kEps >= t.until;
        case WaitKind::Until: return !endOfFrame && (!t.predicate || t.predicate());
        // None marks a task that has been resumed and has not registered a new wait.
        case WaitKind::None: return false;
    }
    return false;
}

void SequenceRunner::ResumeDue(bool endOfFrame) {
    ++resuming_;
    // Sequences started during this pass are appended beyond n and left for a later one. Nothing
    // is removed meanwhile because resuming_ is above 0, so the indices stay valid.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.hasOwner && !t.owner.get()) t.finished = true;
        if (!Eligible(t, endOfFrame)) continue;
        // The old wait is cleared before Drive, because the coroutine usually registers its next
        // one inside that call and clearing afterwards would erase it.
        t.wait = WaitKind::None;
        t.predicate = nullptr;
        Drive(t, t.current);
        if (t.root.done()) t.finished = true;
    }
    --resuming_;
    Sweep();
}

void SequenceRunner::Sweep() {
    if (resuming_ > 0) return;
    for (auto& t : tasks_) {
        if (t->finished && t->root) {
            t->root.destroy();
            t->root = {};
        }
    }
    std::erase_if(tasks_, [](const std::unique_ptr<SequenceTask>& t) { return !t->root; });
}

// A sequence that stops itself runs on to its next timed wait; Eligible then refuses it and the
// closing Sweep frees it.
void SequenceRunner::Stop(SequenceHandle handle) {
    for (auto& t : tasks_) {
        if (t->id == handle.id) t->finished = true;
    }
    Sweep();
}

void SequenceRunner::StopAll(const Component& owner) {
    for (auto& t : tasks_) {
        if (t->hasOwner && t->owner.get() == &owner) t->finished = true;
    }
    Sweep();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    for (const auto& t : tasks_) {
        if (t->id == handle.id) return !t->finished;
    }
    return false;
}

size_t SequenceRunner::runningCount() const {
    return size_t(std::count_if(tasks_.begin(), tasks_.end(),
                                [](const auto& t) { return !t->finished; }));
}

void SequenceRunner::OnComponentDisabled(Component& c) {
    // Disabling only the component keeps its sequences; deactivating the object stops them.
    if (!c.gameObject().activeInHierarchy() || c.gameObject().destroyPending()) StopAll(c);
}

void SequenceRunner::OnComponentDestroyed(Component& c) {
    StopAll(c);
    CancelInvokes(c);
}

// ------------------------------------------------------------------ delayed calls

void SequenceRunner::Invoke(Component& owner, std::string name, double delay,
                            std::function<void()> fn, double repeatRate) {
    if (delay < 0) delay = 0;
    delayed_.push_back({Ref<Component>(&owner), &owner, std::move(name),
                        engine_.clock().time + delay, repeatRate, std::move(fn)});
}

void SequenceRunner::CancelInvoke(const Component& owner, std::string_view name) {
    for (Delayed& d : delayed_) {
        // Only flagged, not erased: this may be called from inside a delayed call, while
        // RunDelayed is walking the vector by index.
        if (d.ownerRaw == &owner && d.name == name) d.cancelled = true;
    }
}

void SequenceRunner::CancelInvokes(const Component& owner) {
    for (Delayed& d : delayed_) {
        // The raw address is only compared, never dereferenced, so it still matches when the
        // owner's Ref no longer resolves.
        if (d.ownerRaw == &owner) d.cancelled = true;
    }
}

bool SequenceRunner::IsInvoking(const Component& owner, std::string_view name) const {
    for (const Delayed& d : delayed_) {
        if (!d.cancelled && d.ownerRaw == &owner && d.name == name && d.owner.get()) return true;
    }
    return false;
}

void SequenceRunner::RunDelayed() {
    double now = engine_.clock().time;
    constexpr double kEps = 1e-7;
    // Calls made by a delayed call (a new Invoke) wait for a later pass.
    size_t n = delayed_.size();
    for (size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled || !delayed_[i].owner.get()) {
            delayed_[i].cancelled = true;
            continue;
        }
        if (now + kEps < delayed_[i].due) continue;
        std::function<void()> fn = delayed_[i].fn;  // the vector may grow inside the call
        if (delayed_[i].rate > 0) {
            // Counted from the due time, not from now, so late frames cause no drift. With a rate
            // of 0.5, a call due at 1.0 but run at 2.2 is next due at 1.5, and the missed calls
            // catch up one per pass.
            delayed_[i].due += delayed_[i].rate;
        } else {
            // Marked before the call, so IsInvoking already reports false for it inside fn.
            delayed_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

}  // namespace plat
