/*
 * Keeps tasks in a mutex-guarded deque and runs them in batches on whichever thread calls Pump.
 */
#include "platform/services/main_thread_queue.h"

namespace plat {

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

int MainThreadQueue::Pump() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping under the lock and running the batch after its release lets a task call Post
        // without deadlocking on the non-recursive mutex.
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return int(batch.size());
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}

MainThreadQueue& MainQueue() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace plat
