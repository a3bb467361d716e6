#include "platform/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace plat {

void RunInParallel(std::vector<std::function<void()>> jobs) {
#ifdef __EMSCRIPTEN__
    for (auto& job : jobs) job();
#else
    unsigned workers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()),
                                          unsigned(jobs.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
#endif
}

#ifdef __EMSCRIPTEN__
// No threads: a job of normal priority runs at once. A job of low priority is work nothing waits
// for, so it waits until the game has drawn its first frame and then runs between two frames,
// oldest first, one a frame (RunOneWaitingJob): the page shows the game sooner.
struct BackgroundJob::Worker {
    std::function<void()> job;
};

namespace {
std::deque<BackgroundJob*>& Waiting() {
    static std::deque<BackgroundJob*> waiting;
    return waiting;
}

void Forget(BackgroundJob* job) {
    auto& waiting = Waiting();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), job), waiting.end());
}
}  // namespace

BackgroundJob::BackgroundJob(std::function<void()> job, JobPriority priority)
    : worker_(std::make_unique<Worker>()) {
    if (priority == JobPriority::Low && job) {
        worker_->job = std::move(job);
        Waiting().push_back(this);
        return;
    }
    if (job) job();
    done_.store(true, std::memory_order_release);
}

void BackgroundJob::Wait() {
    if (!worker_ || !worker_->job) return;
    Forget(this);
    auto job = std::move(worker_->job);
    worker_->job = nullptr;
    job();
    done_.store(true, std::memory_order_release);
}

bool RunOneWaitingJob() {
    auto& waiting = Waiting();
    if (waiting.empty()) return false;
    waiting.front()->Wait();
    return true;
}

BackgroundJob::~BackgroundJob() {
    // A job that has not run yet is dropped: nobody is left to read what it makes.
    Forget(this);
}
#else
struct BackgroundJob::Worker {
    std::thread thread;
};

BackgroundJob::BackgroundJob(std::function<void()> job, JobPriority priority)
    : worker_(std::make_unique<Worker>()) {
    worker_->thread = std::thread([this, job = std::move(job), priority] {
        // On Linux a thread's nice value is its own: this one alone gives way.
        if (priority == JobPriority::Low) (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        if (job) job();
        done_.store(true, std::memory_order_release);
    });
}

void BackgroundJob::Wait() {
    if (worker_->thread.joinable()) worker_->thread.join();
}

bool RunOneWaitingJob() { return false; }

BackgroundJob::~BackgroundJob() { Wait(); }
#endif

}  // namespace plat
