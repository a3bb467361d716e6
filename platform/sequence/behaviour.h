#pragma once
// The base of the game's own components: a Component that can run timed sequences and delayed
// calls by name (see sequence.h for the timing rules).
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/sequence/sequence_runner.h"

namespace plat {

class Behaviour : public Component {
public:
    SequenceHandle StartSequence(Sequence sequence) {
        return Runner().Start(this, std::move(sequence));
    }
    void StopSequence(SequenceHandle handle) {
        if (handle) Runner().Stop(handle);
    }
    void StopAllSequences() { Runner().StopAll(*this); }
    bool IsRunning(SequenceHandle handle) const { return handle && Runner().IsRunning(handle); }

    // Calls `fn` once after `delay` seconds of game time.
    void Invoke(std::string name, double delay, std::function<void()> fn) {
        Runner().Invoke(*this, std::move(name), delay, std::move(fn));
    }
    // Calls `fn` after `delay` seconds, then every `rate` seconds until cancelled.
    void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn) {
        Runner().Invoke(*this, std::move(name), delay, std::move(fn), rate > 0 ? rate : 1e-6);
    }
    void CancelInvoke(std::string_view name) { Runner().CancelInvoke(*this, name); }
    void CancelInvoke() { Runner().CancelInvokes(*this); }
    bool IsInvoking(std::string_view name) const { return Runner().IsInvoking(*this, name); }

private:
    SequenceRunner& Runner() const { return engine().Service<SequenceRunner>(); }
};

}  // namespace plat
