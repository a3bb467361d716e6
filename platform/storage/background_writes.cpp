// The writer's queue and its one worker thread (started at the first write); in the browser build
// every write is done at once on the calling thread.
#include "platform/storage/background_writes.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <pthread.h>

#include <thread>
#endif

#include "platform/storage/file_io.h"

namespace plat {

namespace {

struct Job {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::string backupPath;
    BackgroundWriter::Done done;
};

struct Ended {
    BackgroundWriter::Done done;
    BackgroundWriter::Outcome outcome;
};

BackgroundWriter::Outcome Run(const Job& job) {
    BackgroundWriter::Outcome outcome;
    outcome.ok = job.backupPath.empty() ? WriteFile(job.path, job.bytes, &outcome.why)
                                        : WriteFileKeepingBackup(job.path, job.bytes, job.backupPath, &outcome.why);
    return outcome;
}

}  // namespace

struct BackgroundWriter::State {
    std::mutex mutex;
    std::condition_variable wake;   // the worker: a job came, the hold ended, or the writer ends
    std::condition_variable ended;  // Flush: a job ended
    std::deque<Job> queue;          // waiting, oldest first
    bool underWay = false;          // the worker is doing a job
    bool held = false;
    bool stopping = false;
    std::vector<Ended> finished;    // not yet polled, in order
#ifndef __EMSCRIPTEN__
    std::thread worker;

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return (!queue.empty() && !held) || (stopping && queue.empty()); });
            if (queue.empty()) return;  // stopping, and everything is written
            Job job = std::move(queue.front());
            queue.pop_front();
            underWay = true;
            lock.unlock();
            Outcome outcome = Run(job);
            job.bytes.clear();
            lock.lock();
            underWay = false;
            finished.push_back({std::move(job.done), std::move(outcome)});
            ended.notify_all();
        }
    }
#endif
};

BackgroundWriter::BackgroundWriter() : state_(std::make_shared<State>()) {}

BackgroundWriter::~BackgroundWriter() {
#ifndef __EMSCRIPTEN__
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->held = false;
    }
    state_->wake.notify_all();
    if (state_->worker.joinable()) state_->worker.join();
#endif
}

void BackgroundWriter::Write(std::string path, std::vector<std::uint8_t> bytes, std::string backupPath, Done done) {
    Job job{std::move(path), std::move(bytes), std::move(backupPath), std::move(done)};
#ifdef __EMSCRIPTEN__
    Outcome outcome = Run(job);
    {
        std::lock_guard lock(state_->mutex);
        state_->finished.push_back({std::move(job.done), std::move(outcome)});
    }
    Poll();
#else
    {
        std::lock_guard lock(state_->mutex);
        State& s = *state_;
        if (!s.queue.empty() && s.queue.back().path == job.path) {
            // The newest bytes take the waiting write's place.
            Outcome replaced;
            replaced.replaced = true;
            s.finished.push_back({std::move(s.queue.back().done), std::move(replaced)});
            s.queue.back() = std::move(job);
        } else {
            s.queue.push_back(std::move(job));
        }
        if (!s.worker.joinable()) s.worker = std::thread([&s] { s.Work(); });
    }
    state_->wake.notify_one();
    Poll();
#endif
}

void BackgroundWriter::Poll() {
    std::vector<Ended> ended;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->finished.empty()) return;
        ended.swap(state_->finished);
    }
    // Outside the lock: a callback may ask for another write.
    for (Ended& e : ended)
        if (e.done) e.done(e.outcome);
}

void BackgroundWriter::Flush() {
    {
        std::unique_lock lock(state_->mutex);
        state_->ended.wait(lock, [this] { return state_->queue.empty() && !state_->underWay; });
    }
    Poll();
}

int BackgroundWriter::unfinished() const {
    std::lock_guard lock(state_->mutex);
    return int(state_->queue.size()) + (state_->underWay ? 1 : 0);
}

void BackgroundWriter::HoldForTest() {
    std::lock_guard lock(state_->mutex);
    state_->held = true;
}

void BackgroundWriter::ResumeForTest() {
    {
        std::lock_guard lock(state_->mutex);
        state_->held = false;
    }
    state_->wake.notify_all();
}

namespace {
BackgroundWriter* made = nullptr;
}

BackgroundWriter& BackgroundWrites() {
    // Never destroyed: stores kept in statics flush into it while the process ends, after the
    // statics made later than it are gone.
    if (!made) {
        made = new BackgroundWriter();
#ifndef __EMSCRIPTEN__
        // A forked child has no worker thread: it makes a writer of its own at its first write.
        static const bool once = [] { return pthread_atfork(nullptr, nullptr, [] { made = nullptr; }) == 0; }();
        (void)once;
#endif
    }
    return *made;
}

void PollBackgroundWrites() {
    if (made) made->Poll();
}

void FlushBackgroundWrites() {
    if (made) made->Flush();
}

}  // namespace plat
