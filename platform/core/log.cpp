/*
 * Keeps one process-wide log state behind one mutex and passes each line to standard error, the
 * optional file and the registered sinks, in that order. Console and sinks filter by level; the
 * file takes everything. LogCapture is itself a sink, storing lines in a heap state with its own
 * mutex.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace plat {
namespace {

struct Sink {
    int id;
    LogLevel minimum;
    LogSink fn;
};

struct LogState {
    std::mutex mutex;
    std::vector<Sink> sinks;
    int nextId = 1;
    LogLevel consoleMinimum = LogLevel::Info;
    std::FILE* file = nullptr;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: workers may log during exit
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Held while the sinks run, so a sink must not log or add or remove sinks: std::mutex is not
    // recursive.
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleMinimum) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
        std::fflush(s.file);
    }
    for (const Sink& sink : s.sinks) {
        if (level >= sink.minimum) sink.fn(level, text);
    }
}

int AddLogSink(LogSink sink, LogLevel minimum) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and removal does not free them for reuse, so removing one twice does
    // nothing.
    int id = s.nextId++;
    s.sinks.push_back({id, minimum, std::move(sink)});
    return id;
}

void RemoveLogSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Log holds the same mutex, so once this returns the sink is neither running nor called again.
    std::erase_if(s.sinks, [id](const Sink& sink) { return sink.id == id; });
}

void SetConsoleLogLevel(LogLevel minimum) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMinimum = minimum;
}

bool SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed open leaves file logging
    // off.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(new State()) {
    State* st = state_;
    sinkId_ = AddLogSink([st](LogLevel level, std::string_view text) {
        std::lock_guard lock(st->mutex);
        st->lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Must come before the delete: it waits for a line being logged and stops later ones from
    // reaching the state.
    RemoveLogSink(sinkId_);
    delete state_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const LogLine& l : state_->lines) n += l.text == text;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const LogLine& l : state_->lines) n += l.level == level && l.text == text;
    return n;
}

int LogCapture::CountContaining(std::string_view part) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    // An empty part is found at position 0 of any text, so it counts every line.
    for (const LogLine& l : state_->lines) n += l.text.find(part) != std::string::npos;
    return n;
}

int LogCapture::CountAtLevel(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const LogLine& l : state_->lines) n += l.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace plat
