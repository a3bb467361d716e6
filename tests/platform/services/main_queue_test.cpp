/*
 * Callers post tasks from any thread, and the thread that calls Pump runs those that were waiting
 * when it began, in the order they were posted.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/services/main_thread_queue.h"

namespace plat {
namespace {

TEST(MainThreadQueue, RunsTasksInOrderOnlyWhenPumped) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.Pump(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, TasksPostedDuringAPumpWaitForTheNext) {
    MainThreadQueue queue;
    int runs = 0;
    // The lambda captures its own std::function by reference, so that variable must outlive the
    // queued copies. Each pump leaves one new copy behind, which Clear drops.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);  // a call-back that posts itself cannot hold up the frame
    };
    queue.Post(again);
    EXPECT_EQ(queue.Pump(), 1);
    EXPECT_EQ(queue.Pump(), 1);
    EXPECT_EQ(runs, 2);
    queue.Clear();
    EXPECT_EQ(queue.Pump(), 0);
}

TEST(MainThreadQueue, AcceptsPostsFromOtherThreads) {
    MainThreadQueue queue;
    int sum = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&queue, &sum] {
            // The tasks only add to sum when pumped, after the joins, so sum needs no lock.
            for (int i = 0; i < 250; ++i) queue.Post([&sum] { ++sum; });
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(queue.pending(), 1000u);
    queue.Pump();
    EXPECT_EQ(sum, 1000);  // only the main thread touched sum
}

}  // namespace
}  // namespace plat
