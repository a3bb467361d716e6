#pragma once
// The one log of the engine and the game. Lines have a level and a text; the game's
// log texts are behaviour (tests assert them), so nothing here rewrites a message.
// Safe to call from worker threads: sinks run under one lock, in call order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

void Log(LogLevel level, std::string_view text);
inline void LogDebug(std::string_view text) { Log(LogLevel::Debug, text); }
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Sinks receive every line at or above their own minimum level. Returns an id for removal.
int AddLogSink(LogSink sink, LogLevel minimum = LogLevel::Debug);
void RemoveLogSink(int id);

// Standard error shows Info and above unless changed; quiet tests lower it to Error.
void SetConsoleLogLevel(LogLevel minimum);
// Appends every line (Debug and above) to a file; an empty path closes it. False when unopenable.
bool SetLogFile(const std::string& path);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line while alive; tests use it to assert the game's log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Lines whose text equals `text` exactly (at any level, or at the given one).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Has(std::string_view text) const { return Count(text) > 0; }
    bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Lines whose text contains `part`.
    int CountContaining(std::string_view part) const;
    int CountAtLevel(LogLevel level) const;
    void Clear();

private:
    struct State;
    State* state_;
    int sinkId_;
};

}  // namespace plat
