#include "platform/core/parallel.h"

#include <algorithm>
#include <atomic>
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
struct BackgroundJob::Worker {};

BackgroundJob::BackgroundJob(std::function<void()> job, JobPriority) {
    if (job) job();
    done_.store(true, std::memory_order_release);
}

void BackgroundJob::Wait() {}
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
#endif

BackgroundJob::~BackgroundJob() { Wait(); }

}  // namespace plat
