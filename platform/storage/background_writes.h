#pragma once
// Durable file writes done by one worker thread, so that a frame never waits for the disk (each
// durable write flushes the file and then its folder: milliseconds, more on a busy disk).
//
// Writes are done one at a time, in the order they were asked for, each as WriteFile (or
// WriteFileKeepingBackup) does it: a kill at any moment leaves the old file or the new one.
// A write asked for while the last one waiting in the queue is for the same path replaces that
// one: only the newest bytes are written, once. A write already under way is never replaced
// (the new one follows it), and a write never overtakes one asked for before it.
//
// How each write ended comes back on the thread that polls (Poll, Flush, and the next Write):
// each write's `done` callback, once, in the order the writes ended. A replaced write is never
// done; its callback says so (`replaced`) as soon as it is replaced. In the browser build (no
// threads) each write is done at once, and its callback called, before Write returns.
// Main thread only (the worker touches nothing but the files).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class BackgroundWriter {
public:
    struct Outcome {
        bool ok = false;
        bool replaced = false;  // not written: a newer write for the same path took its place
        std::string why;        // what failed, for the caller to log (the writer logs nothing)
    };
    using Done = std::function<void(const Outcome&)>;

    BackgroundWriter();
    // Finishes every write asked for; callbacks not yet polled are dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues a durable write of `bytes` to `path`; with a `backupPath`, the file that was there
    // becomes the backup (WriteFileKeepingBackup). Returns at once.
    void Write(std::string path, std::vector<std::uint8_t> bytes, std::string backupPath = {},
               Done done = {});
    // Calls the callbacks of the writes that ended since the last poll.
    void Poll();
    // Waits until every write asked for so far has ended, then polls.
    void Flush();
    // Writes asked for that have not ended yet (waiting or under way).
    int unfinished() const;

    // For tests: the worker waits before each write until Resume (writes pile up meanwhile;
    // a Flush in between would wait for ever).
    void HoldForTest();
    void ResumeForTest();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The process's one writer (the stored settings use it), made at first use.
BackgroundWriter& BackgroundWrites();
// Polls the process's writer if it was ever made (the app loop, every frame).
void PollBackgroundWrites();
// Flushes the process's writer if it was ever made: before the game ends, and whenever a
// display is about to hold the game (a hidden page).
void FlushBackgroundWrites();

}  // namespace plat
