/*
 * Writes reported events as JSON lines, appended to a local file and, when uploads are on, queued
 * and posted in batches. The two adapters at the end shape the fields and call EventLog::Record,
 * which adds time, SDK and event name, then feeds Append and the pending queue. Upload sends the
 * front of that queue, one request at a time; its answer removes what was accepted and may start
 * the next batch. The adapters keep a reference to the log, so the log must outlive them.
 */
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/services/date_time.h"
#include "platform/services/url.h"
#include "platform/services/web_request.h"

namespace plat {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

int FakeAnalytics::Count(ProgressionStatus status, const std::string& name) const {
    return int(std::count_if(events.begin(), events.end(),
                             [&](const Event& e) { return e.status == status && e.name == name; }));
}

// Clearing uploadUrl is the one switch that turns uploads off. Record and Flush both test it
// before calling Upload, so Upload can use def_.web without a null check.
EventLog::EventLog(EventLogDef def) : def_(std::move(def)) {
    if (!def_.uploadUrl.empty() && CheckRequestUrl(def_.uploadUrl) != WebError::None) {
        LogWarning("Analytics: the upload address is not https; uploads are off (" + RedactUrl(def_.uploadUrl) + ")");
        def_.uploadUrl.clear();
    }
    if (!def_.uploadUrl.empty() && !def_.web) {
        LogWarning("Analytics: no web client for uploads; uploads are off");
        def_.uploadUrl.clear();
    }
    // Upload reads pending_[count - 1], so a batch size of 0 would index before the first entry.
    def_.batchSize = std::max(1, def_.batchSize);
}

EventLog::~EventLog() = default;

void EventLog::Record(const std::string& sdk, const std::string& event, const std::string& fieldsJson) {
    // Parsing with exceptions off gives a non-object for bad text. The next line swaps that for an
    // empty object, so the event is still recorded, only without its fields.
    nlohmann::json line = nlohmann::json::parse(fieldsJson.empty() ? "{}" : fieldsJson, nullptr, false);
    if (!line.is_object()) line = nlohmann::json::object();
    // Set after the caller's fields, so a field named time, sdk or event is overwritten here.
    line["time"] = FormatServiceTime(UtcNow());
    line["sdk"] = sdk;
    line["event"] = event;
    const std::string text = line.dump();
    ++recorded_;
    if (!def_.logFile.empty()) Append(text + "\n");
    LogDebug("Analytics: " + text);
    if (def_.uploadUrl.empty()) return;
    pending_.push_back({nextNumber_++, text});
    // Drops the oldest lines first, also while a batch is out: with maxPending 1000 and 1001
    // waiting, one goes.
    if (int(pending_.size()) > def_.maxPending) pending_.erase(pending_.begin(), pending_.end() - def_.maxPending);
    if (int(pending_.size()) >= def_.batchSize) Upload();
}

// Appending one short line; the log is a record, not state, so no rename dance. Whole lines
// only: what a failed write left of a line is cut off again.
void EventLog::Append(const std::string& line) {
    // Doubles as the failure flag: still empty at the end means the whole line was written.
    std::string why;
    const int fd = ::open(def_.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
    } else {
        // The size before the write is the point to cut back to if only part of the line gets in.
        struct stat before {};
        const bool sized = ::fstat(fd, &before) == 0;
        const char* data = line.data();
        size_t left = line.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            // A signal interrupted the call before any byte was written, so the same bytes are
            // tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = n < 0 ? std::strerror(errno) : "nothing written";
                break;
            }
            data += n;
            left -= size_t(n);
        }
        // Cuts only when some bytes went in. If 30 bytes of a 100-byte line follow 500 old ones,
        // left is 70 and the file goes back to 500.
        if (!why.empty() && sized && left < line.size() && ::ftruncate(fd, before.st_size) != 0)
            why += "; a part line is left at the end (" + std::string(std::strerror(errno)) + ")";
        // Stays 0 when the size is unknown, which skips the move below.
        const off_t size = sized ? before.st_size + off_t(line.size()) : 0;
        ::close(fd);
        // The check follows the write, so a file can pass the limit by its last line. The rename
        // replaces an earlier ".1" file, and O_CREAT starts a new log on the next append.
        if (why.empty() && def_.maxLogBytes > 0 && size > def_.maxLogBytes)
            std::rename(def_.logFile.c_str(), (def_.logFile + ".1").c_str());
    }
    if (!why.empty()) {
        appendFailures_.Failed(why, LogLevel::Warning);
        return;
    }
    appendFailures_.Succeeded();
    ++kept_;
}

void EventLog::Flush() {
    if (!def_.uploadUrl.empty() && !pending_.empty()) Upload();
}

void EventLog::Upload() {
    // A second request now would send the same front lines again; the answer's handler goes on
    // with the queue.
    if (uploading_) return;
    const std::size_t count = std::min(pending_.size(), std::size_t(def_.batchSize));
    std::string body = "[";
    for (std::size_t i = 0; i < count; ++i) body += (i ? "," : "") + pending_[i].line;
    body += "]";
    // If events 0 to 19 are sent and 0 to 4 are dropped before the answer, the handler starts at 5
    // and removes up to 19, leaving 20 and later.
    const std::uint64_t lastSent = pending_[count - 1].number;
    uploading_ = true;
    WebRequestDef request;
    request.url = def_.uploadUrl;
    request.method = "POST";
    request.body = std::move(body);
    request.contentType = "application/json";
    request.timeoutSeconds = def_.uploadTimeoutSeconds;
    def_.web->Send(std::move(request),
                       [this, alive = std::weak_ptr<int>(alive_), lastSent](const WebResponse& response) {
                           // alive_ is destroyed with the log, so a late answer stops here before
                           // it touches any member.
                           if (!alive.lock()) return;
                           uploading_ = false;
                           // Nothing is resent from here: the lines stay queued until a later
                           // Record with a full batch, or a Flush, calls Upload.
                           if (!response.ok()) {
                               LogInfo(std::string("Analytics: upload failed (") + WebErrorName(response.error) +
                                       "); the events are kept for the next try");
                               return;
                           }
                           // Those of the sent events that were not dropped meanwhile are at the front.
                           while (!pending_.empty() && pending_.front().number <= lastSent) pending_.pop_front();
                           if (int(pending_.size()) >= def_.batchSize) Upload();
                       });
}

namespace {

class LoggedAnalytics : public Analytics {
public:
    explicit LoggedAnalytics(EventLog& log) : log_(log) {}
    void Initialize() override { log_.Record("analytics", "initialize", ""); }
    void ProgressionEvent(ProgressionStatus status, const std::string& name) override {
        // Building the object through the library escapes quotes and line breaks in the name, so
        // the event stays on one line.
        log_.Record("analytics", "progression",
                    nlohmann::json{{"status", ProgressionStatusName(status)}, {"name", name}}.dump());
    }

private:
    EventLog& log_;
};

class LoggedPublisher : public Publisher {
public:
    explicit LoggedPublisher(EventLog& log) : log_(log) {}
    void Initialize() override { log_.Record("publisher", "initialize", ""); }
    void GameStarted() override { log_.Record("publisher", "gameStarted", ""); }
    void GameFinished(int score) override {
        log_.Record("publisher", "gameFinished", nlohmann::json{{"score", score}}.dump());
    }

private:
    EventLog& log_;
};

}  // namespace

std::unique_ptr<Analytics> CreateAnalytics(EventLog& log) { return std::make_unique<LoggedAnalytics>(log); }
std::unique_ptr<Publisher> CreatePublisher(EventLog& log) { return std::make_unique<LoggedPublisher>(log); }

}  // namespace plat
