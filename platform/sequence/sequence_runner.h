#pragma once
// Runs timed sequences and delayed calls for one engine: resumes them in the Sequences phase
// (after Update) and, for end-of-frame waits, after the frame is drawn. Stops a component's
// sequences when its object is deactivated or destroyed; delayed calls end with the component.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sequence/sequence.h"

namespace plat {

struct SequenceTask {
    uint64_t id = 0;
    Ref<Component> owner;
    bool hasOwner = false;
    Sequence::Handle root;
    co::coroutine_handle<> current;  // innermost running sequence
    co::coroutine_handle<> pendingResume;  // a parent whose awaited child just ended
    WaitKind wait = WaitKind::None;
    double until = 0;
    int eligibleFrame = 0;
    std::function<bool()> predicate;
    bool finished = false;
};

class SequenceRunner final : public EngineService {
public:
    explicit SequenceRunner(Engine& engine);
    ~SequenceRunner() override;

    // Runs `sequence` now up to its first wait. `owner` may be null (the sequence then runs
    // until it ends or is stopped). An inactive owner cannot start sequences: a warning, no run.
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    size_t runningCount() const;

    // Delayed calls by name. A repeat rate of 0 calls once.
    void Invoke(Component& owner, std::string name, double delay, std::function<void()> fn,
                double repeatRate = 0);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Called by a sequence as it suspends.
    void Register(SequenceTask& task, const SequenceWait& wait);

    void OnComponentDisabled(Component& c) override;
    void OnComponentDestroyed(Component& c) override;

private:
    struct Delayed {
        Ref<Component> owner;
        const Component* ownerRaw;
        std::string name;
        double due;
        double rate;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void ResumeDue(bool endOfFrame);
    void RunDelayed();
    void Sweep();
    // Resumes `h` of `task`, then every parent whose child ended on the way.
    static void Drive(SequenceTask& task, co::coroutine_handle<> h);
    bool Eligible(const SequenceTask& t, bool endOfFrame) const;

    Engine& engine_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<Delayed> delayed_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
    int hookSeq_ = 0, hookEnd_ = 0;
};

}  // namespace plat
