#pragma once
// Runs independent jobs side by side and returns when all are done: on worker threads natively,
// one after another in the browser build (no threads there). Jobs must not touch the scene.
// BackgroundJob starts one job and returns at once; the main thread polls Done().
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

void RunInParallel(std::vector<std::function<void()>> jobs);

// One job run away from the main thread. In the browser build a job of normal priority runs at
// once, inside the constructor, and one of low priority waits for RunOneWaitingJob (the page
// calls it between frames once the first frame is drawn) or Wait. Done() turns true once the job
// has returned; its results may be read from then on. The destructor waits for an unfinished job
// (in the browser: drops one that has not begun). The job must not touch the scene.
enum class JobPriority {
    Normal,
    // Gives way to the main thread on a busy machine (work that nothing waits for).
    Low,
};

class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> job, JobPriority priority = JobPriority::Normal);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    void Wait();

private:
    struct Worker;
    std::atomic<bool> done_{false};
    std::unique_ptr<Worker> worker_;
};

// Browser build: runs the oldest low-priority job still waiting, on the calling (main) thread;
// false when none waits. Natively jobs never wait (always false).
bool RunOneWaitingJob();

}  // namespace plat
