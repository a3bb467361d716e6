// Side-by-side jobs: every job runs exactly once; a background job reports Done only after its
// work is visible, and its destructor waits for an unfinished job.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/parallel.h"

namespace {

TEST(Parallel, EveryJobRunsOnce) {
    for (size_t count : {0u, 1u, 3u, 64u}) {
        std::vector<std::atomic<int>> runs(count);
        std::vector<std::function<void()>> jobs;
        for (size_t i = 0; i < count; ++i) jobs.push_back([&runs, i] { ++runs[i]; });
        plat::RunInParallel(std::move(jobs));
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " jobs, job " << i;
    }
}

TEST(BackgroundJob, DoneOnlyOnceTheWorkIsVisible) {
    std::atomic<bool> release{false};
    std::vector<int> result;
    plat::BackgroundJob job([&] {
        while (!release.load()) std::this_thread::yield();
        result.assign(1000, 7);
    });
    EXPECT_FALSE(job.Done());  // it is held back until released
    release = true;
    while (!job.Done()) std::this_thread::yield();
    ASSERT_EQ(result.size(), 1000u);
    EXPECT_EQ(result.back(), 7);
}

TEST(BackgroundJob, DestructorWaitsForTheJob) {
    std::atomic<bool> finished{false};
    {
        plat::BackgroundJob job([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
        });
    }
    EXPECT_TRUE(finished.load());
}

TEST(BackgroundJob, AnEmptyJobIsDoneAtOnce) {
    plat::BackgroundJob job{std::function<void()>()};
    job.Wait();
    EXPECT_TRUE(job.Done());
}

}  // namespace
