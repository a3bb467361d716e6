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

}  // namespace plat
