#pragma once
// Hands work from service threads (web requests) and from services that must not call back
// inside the caller's own call (ads, share) to the main thread. The main loop pumps it once a
// frame (the services hook does it in the Input phase); call-backs run only inside Pump().
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace plat {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> task);
    // Main thread: runs the tasks queued before this call, in order. Tasks they post wait
    // for the next Pump, so a call-back that posts again cannot starve the frame.
    int Pump();
    std::size_t pending() const;
    // Drops everything queued (tests, shutdown).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

// The process's queue, shared by every service.
MainThreadQueue& MainQueue();
inline int PumpMainThread() { return MainQueue().Pump(); }

}  // namespace plat
