#pragma once
// The analytics SDK and the publisher SDK the game reports to: initialisation, progression
// events (start, complete, fail, with a name), game started, game finished with a score.
// The platform's implementation writes every event as one JSON line to a log in the data
// folder ("events.jsonl") and, when an upload address is set (off by default), posts them in
// batches. The fakes record events for tests.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/failure_streak.h"

namespace plat {

class WebClient;

enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Initialize() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
};

class Publisher {
public:
    virtual ~Publisher() = default;
    virtual void Initialize() = 0;
    virtual void GameStarted() = 0;
    virtual void GameFinished(int score) = 0;
};

struct EventLogDef {
    std::string logFile;        // empty: events are only counted, not kept
    std::string uploadUrl;      // empty: no upload; else https (or http on this machine)
    int batchSize = 20;         // events per upload
    int maxPending = 1000;      // kept for upload while it fails; older ones are dropped
    long maxLogBytes = 1 << 20; // past this the log moves to logFile + ".1" and starts again
    WebClient* web = nullptr;   // the client uploads go through (must outlive the log)
    double uploadTimeoutSeconds = 10.0;
};

// One event log shared by both SDKs (each line names its SDK).
class EventLog {
public:
    explicit EventLog(EventLogDef def);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Record(const std::string& sdk, const std::string& event, const std::string& fieldsJson);
    // Uploads what is waiting, even a part batch.
    void Flush();
    int recorded() const { return recorded_; }
    // Events whose line is in the log file. A line that does not fit (a full disk, a file-size
    // limit) is taken back whole, so the file never holds part of one; the failure is logged
    // once until a line fits again.
    int kept() const { return kept_; }
    int pendingUpload() const { return int(pending_.size()); }

private:
    void Upload();
    void Append(const std::string& line);

    // An event waiting for upload, numbered in the order recorded: old ones may be dropped from
    // the front while a batch is out, so the answer removes events by number, not by position.
    struct Pending {
        std::uint64_t number;
        std::string line;
    };

    EventLogDef def_;
    std::deque<Pending> pending_;
    std::uint64_t nextNumber_ = 0;
    int recorded_ = 0;
    int kept_ = 0;
    FailureStreak appendFailures_{"Analytics: cannot append to " + def_.logFile,
                                  "Analytics: appending to " + def_.logFile + " again"};
    bool uploading_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

std::unique_ptr<Analytics> CreateAnalytics(EventLog& log);
std::unique_ptr<Publisher> CreatePublisher(EventLog& log);

class FakeAnalytics : public Analytics {
public:
    struct Event {
        ProgressionStatus status;
        std::string name;
    };
    void Initialize() override { ++initializations; }
    void ProgressionEvent(ProgressionStatus status, const std::string& name) override {
        events.push_back({status, name});
    }
    int Count(ProgressionStatus status, const std::string& name) const;

    int initializations = 0;
    std::vector<Event> events;
};

class FakePublisher : public Publisher {
public:
    void Initialize() override { ++initializations; }
    void GameStarted() override { ++gamesStarted; }
    void GameFinished(int score) override { finishedScores.push_back(score); }

    int initializations = 0;
    int gamesStarted = 0;
    std::vector<int> finishedScores;
};

}  // namespace plat
