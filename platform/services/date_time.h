#pragma once
// Calendar date and time for the daily rewards and the reminders: now (UTC and local, from a
// wall clock that tests can replace), the time service's text format, spans with whole
// days/hours/minutes/seconds, and adding days.
//
// The time service's format is "YYYY-MM-DD HH:MM:SS" in UTC, for example
// "2026-12-23 08:15:00". Parsing accepts exactly that (surrounding white space aside) and
// refuses anything else, including impossible dates such as February 30th.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct TimeSpan {
    std::int64_t totalSeconds = 0;

    // Whole components; each carries the sign of the span (-90 s is 0 days, -1 min, -30 s).
    std::int64_t Days() const { return totalSeconds / 86400; }
    int Hours() const { return int((totalSeconds / 3600) % 24); }
    int Minutes() const { return int((totalSeconds / 60) % 60); }
    int Seconds() const { return int(totalSeconds % 60); }
    double TotalDays() const { return double(totalSeconds) / 86400.0; }

    static TimeSpan FromDays(std::int64_t days) { return {days * 86400}; }
    static TimeSpan FromHours(std::int64_t hours) { return {hours * 3600}; }
    static TimeSpan FromMinutes(std::int64_t minutes) { return {minutes * 60}; }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.totalSeconds + b.totalSeconds}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.totalSeconds - b.totalSeconds}; }
    friend bool operator==(TimeSpan, TimeSpan) = default;
    friend auto operator<=>(TimeSpan, TimeSpan) = default;
};

// A civil date and time with no zone attached (whether it is UTC or local is the caller's).
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same zone.
    std::int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(std::int64_t seconds);

    DateTime AddDays(std::int64_t days) const { return AddSeconds(days * 86400); }
    DateTime AddSeconds(std::int64_t seconds) const { return FromEpochSeconds(ToEpochSeconds() + seconds); }

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

inline TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ToEpochSeconds() - b.ToEpochSeconds()}; }
inline bool operator<(const DateTime& a, const DateTime& b) { return a.ToEpochSeconds() < b.ToEpochSeconds(); }

bool IsValidDateTime(const DateTime& t);

// The time service's text format (see the top of this file).
std::string FormatServiceTime(const DateTime& t);
std::optional<DateTime> ParseServiceTime(std::string_view text);

// Where "now" comes from. The system clock by default; tests install a settable one.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t UtcEpochSeconds() const = 0;
    // Local time minus UTC, in seconds, at the given instant.
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcEpochSeconds) const = 0;
};

DateTime UtcNow();
DateTime LocalNow();

// A clock that stands still until moved; installed for its lifetime (main thread only).
class ScopedFakeWallClock : public WallClock {
public:
    explicit ScopedFakeWallClock(DateTime utcNow, std::int64_t localOffsetSeconds = 0);
    ~ScopedFakeWallClock() override;
    ScopedFakeWallClock(const ScopedFakeWallClock&) = delete;
    ScopedFakeWallClock& operator=(const ScopedFakeWallClock&) = delete;

    void Set(DateTime utcNow) { now_ = utcNow.ToEpochSeconds(); }
    void Advance(TimeSpan span) { now_ += span.totalSeconds; }
    std::int64_t UtcEpochSeconds() const override { return now_; }
    std::int64_t LocalOffsetSeconds(std::int64_t) const override { return offset_; }

private:
    std::int64_t now_;
    std::int64_t offset_;
    const WallClock* previous_;
};

}  // namespace plat
