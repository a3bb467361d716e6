#include "platform/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>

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

BackgroundJob::BackgroundJob(std::function<void()> job) {
    if (job) job();
    done_.store(true, std::memory_order_release);
}

void BackgroundJob::Wait() {}
#else
struct BackgroundJob::Worker {
    std::thread thread;
};

BackgroundJob::BackgroundJob(std::function<void()> job) : worker_(std::make_unique<Worker>()) {
    worker_->thread = std::thread([this, job = std::move(job)] {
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
