/*
 * These tests drive the event log and the two SDK front ends that write through it, then judge it
 * by its files, its counters and the requests a fake web client has stored. An event goes into the
 * log file as one JSON line and, when an upload address is set, into a queue that is posted in
 * batches. An upload's answer reaches the log only when the shared main queue is pumped, so the
 * upload tests clear that queue first and pump it once per expected answer. The last test covers
 * the fakes that stand in for the SDKs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "platform/services/analytics.h"
#include "platform/services/date_time.h"
#include "platform/services/fake_web_client.h"
#include "platform/services/main_thread_queue.h"
#include "platform/storage/file_io.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// A missing file gives an empty vector, while a line that is not valid JSON makes parse throw and
// so fails the calling test.
std::vector<nlohmann::json> Lines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadTextFile(file).value_or(""));
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(EventLog, BothSdksWriteJsonLines) {
    test::TempDir dir;
    const std::string file = dir.str() + "/events.jsonl";
    EventLog log({file});
    auto analytics = CreateAnalytics(log);
    auto publisher = CreatePublisher(log);
    analytics->Initialize();
    analytics->ProgressionEvent(ProgressionStatus::Start, "Game Launched");
    publisher->GameStarted();
    publisher->GameFinished(0);
    const auto lines = Lines(file);
    // This must be an ASSERT, because the checks below index up to lines[3] and would read past
    // the end of a shorter vector.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["sdk"], "analytics");
    EXPECT_EQ(lines[1]["event"], "progression");
    EXPECT_EQ(lines[1]["status"], "start");
    EXPECT_EQ(lines[1]["name"], "Game Launched");
    EXPECT_EQ(lines[2]["event"], "gameStarted");
    EXPECT_EQ(lines[3]["score"], 0);
    EXPECT_TRUE(ParseServiceTime(lines[3]["time"].get<std::string>()));
}

TEST(EventLog, FullLogMovesAsideAndStartsAgain) {
    test::TempDir dir;
    const std::string file = dir.str() + "/events.jsonl";
    EventLogDef def;
    def.logFile = file;
    // Twelve events are more than 400 bytes can hold, so the log has to move to the ".1" file at
    // least once.
    def.maxLogBytes = 400;
    EventLog log(def);
    for (int i = 0; i < 12; ++i) log.Record("analytics", "event" + std::to_string(i), "");
    ASSERT_TRUE(FileExists(file + ".1"));
    const auto current = Lines(file);
    const auto previous = Lines(file + ".1");
    EXPECT_FALSE(previous.empty());
    // The bound is 500 and not 400, which leaves some room for a line that crosses the limit
    // before the file is moved.
    EXPECT_LT(ReadTextFile(file).value_or("").size(), 500u);
    // Nothing is lost between the two: the newest line is in the current file.
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["event"], "event11");
}

TEST(EventLog, UploadsInBatchesAndKeepsEventsWhenTheUploadFails) {
    MainQueue().Clear();
    FakeWebClient web;
    const std::string url = "https://events.example.invalid/batch";
    // The one-time answer is used up by the first request, and every later request gets the 200
    // below.
    web.AnswerOnce(url, WebResponse{WebError::Timeout, 0, {}, "timed out"});
    web.Answer(url, WebResponse{WebError::None, 200, "ok", {}});
    EventLogDef def;
    def.uploadUrl = url;
    // With batches of two, "a" alone sends nothing and "b" triggers the first request.
    def.batchSize = 2;
    def.web = &web;
    EventLog log(def);
    log.Record("analytics", "a", "");
    EXPECT_EQ(web.RequestCount(url), 0);
    log.Record("analytics", "b", "");
    EXPECT_EQ(web.RequestCount(url), 1);
    MainQueue().Pump();  // the first upload times out: both events stay
    EXPECT_EQ(log.pendingUpload(), 2);
    log.Record("analytics", "c", "");
    // The timed-out batch is not retried by itself here; recording "c" triggers the second
    // request.
    EXPECT_EQ(web.RequestCount(url), 2);
    MainQueue().Pump();
    EXPECT_EQ(log.pendingUpload(), 1);
    const auto sent = nlohmann::json::parse(web.requests()[1].body);
    // Three events were waiting, but the body holds the oldest two, so "c" is the one still
    // pending.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["event"], "a");
    EXPECT_EQ(web.requests()[1].method, "POST");
    // A single event is below the batch size and would go on waiting; Flush sends it anyway.
    log.Flush();
    MainQueue().Pump();
    EXPECT_EQ(log.pendingUpload(), 0);
}

// Old events are dropped past maxPending while a batch is on its way: when it is answered, only
// the events that were in it leave the queue, and every event that was not sent is sent next.
TEST(EventLog, TrimmingDuringAnUploadRemovesOnlyTheSentEvents) {
    struct Case {
        const char* what;
        std::vector<std::string> recordedWhileSending;  // after "a" and "b" went out
        std::vector<std::string> sentNext;
    };
    // With room for three, "c" and "d" after "a" and "b" push out "a" and leave b, c, d. The
    // answer may then remove only "b", not the first two in the queue. With "e" as well, c, d, e
    // remain and the answer removes nothing. With "f" too, "c" is dropped unsent and d, e, f
    // remain.
    const Case cases[] = {
        {"one sent event trimmed", {"c", "d"}, {"c", "d"}},
        {"both sent events trimmed", {"c", "d", "e"}, {"c", "d"}},
        {"sent and unsent events trimmed", {"c", "d", "e", "f"}, {"d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainQueue().Clear();
        FakeWebClient web;
        const std::string url = "https://events.example.invalid/batch";
        web.Answer(url, WebResponse{WebError::None, 200, "ok", {}});
        EventLogDef def;
        def.uploadUrl = url;
        def.batchSize = 2;
        def.maxPending = 3;
        def.web = &web;
        EventLog log(def);
        // Holding the answer keeps the first batch on its way while the next events are recorded
        // and trimmed.
        web.Hold(true);
        log.Record("analytics", "a", "");
        log.Record("analytics", "b", "");
        ASSERT_EQ(web.requests().size(), 1u);
        for (const std::string& event : c.recordedWhileSending) log.Record("analytics", event, "");
        EXPECT_EQ(web.requests().size(), 1u);  // one batch at a time
        web.Release();
        MainQueue().Pump();  // "a" and "b" arrived; the next batch goes out
        ASSERT_EQ(web.requests().size(), 2u);
        std::vector<std::string> sent;
        for (const auto& event : nlohmann::json::parse(web.requests()[1].body)) sent.push_back(event["event"]);
        EXPECT_EQ(sent, c.sentNext);
        // The second answer removes the two events just sent, which leaves 2 - 2 = 0, 3 - 2 = 1
        // and 3 - 2 = 1 for the three cases. One event is less than a batch, so no third request
        // follows.
        MainQueue().Pump();
        // What is left is the newest events, none sent twice and none skipped.
        EXPECT_EQ(log.pendingUpload(), int(std::min<std::size_t>(c.recordedWhileSending.size(), 3) - sent.size()));
    }
}

TEST(EventLog, InsecureUploadAddressTurnsUploadsOff) {
    FakeWebClient web;
    EventLogDef def;
    def.uploadUrl = "http://events.example.invalid/batch";
    // A batch size of one would make the first event go out at once, so an empty request list
    // can't be put down to a batch that is still filling.
    def.batchSize = 1;
    def.web = &web;
    EventLog log(def);
    log.Record("analytics", "a", "");
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(log.recorded(), 1);
}

TEST(FakeAnalytics, RecordsEvents) {
    FakeAnalytics analytics;
    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, "Game Launched");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "Level 1");
    EXPECT_EQ(analytics.Count(ProgressionStatus::Start, "Game Launched"), 1);
    // Count matches status and name together: "Level 1" was recorded, but as Complete.
    EXPECT_EQ(analytics.Count(ProgressionStatus::Fail, "Level 1"), 0);
    FakePublisher publisher;
    publisher.GameStarted();
    publisher.GameFinished(0);
    EXPECT_EQ(publisher.gamesStarted, 1);
    EXPECT_EQ(publisher.finishedScores, std::vector<int>{0});
}

}  // namespace
}  // namespace plat
