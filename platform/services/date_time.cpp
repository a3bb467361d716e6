/*
 * Converts between calendar dates and seconds since 1970, reads and writes the service's text
 * form, and supplies the current time. DaysFromCivil and CivilFromDays are inverses that handle
 * the date, while the epoch functions add the time of day. UtcNow and LocalNow ask whichever clock
 * currentClock points to, and a ScopedFakeWallClock swaps that pointer for its lifetime. The
 * pointer is shared without a lock.
 */
#include "platform/services/date_time.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace plat {
namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian; H. Hinnant's method).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so a leap day falls at the end of its year; January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too: y = -1 gives era -1, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since March 1: April 1 gives (153 + 2) / 5 + 0 = 31, January 1 gives 1532 / 5 + 0 =
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing, so the last day of a leap year stays in its year.
    // For doe 135080: (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0, so 10 and 11 are January and February, which the lines below
    // move into the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(std::int64_t(yoe) + era * 400 + (m <= 2));
}

// The month must be 1 to 12, as it indexes the table; IsValidDateTime tests that first.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[month - 1];
}

class SystemWallClock : public WallClock {
public:
    std::int64_t UtcEpochSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    std::int64_t LocalOffsetSeconds(std::int64_t utc) const override {
        std::time_t t = std::time_t(utc);
        std::tm local{};
        localtime_r(&t, &local);
        // The offset holds for the instant passed in, so daylight saving time is that of the date
        // asked about, not of today.
        return std::int64_t(local.tm_gmtoff);
    }
};

const SystemWallClock systemClock;
const WallClock* currentClock = &systemClock;

// Accepts digits only, so a sign or a space inside a field fails. The output is written only on
// success.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::int64_t DateTime::ToEpochSeconds() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0, rest -1,
    // corrected to day -1, rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

bool IsValidDateTime(const DateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::string FormatServiceTime(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::optional<DateTime> ParseServiceTime(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The length is tested first, so the fixed positions after it are in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    DateTime t;
    if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) || !ReadNumber(text, 8, 2, t.day) ||
        !ReadNumber(text, 11, 2, t.hour) || !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
        return std::nullopt;
    // Catches text of the right shape with impossible values, such as "2026-02-30 10:00:00".
    if (!IsValidDateTime(t)) return std::nullopt;
    return t;
}

DateTime UtcNow() { return DateTime::FromEpochSeconds(currentClock->UtcEpochSeconds()); }

DateTime LocalNow() {
    // Read once, so the time and its offset belong to the same instant.
    const std::int64_t utc = currentClock->UtcEpochSeconds();
    return DateTime::FromEpochSeconds(utc + currentClock->LocalOffsetSeconds(utc));
}

// Remembers the clock it replaces, so fakes can nest, provided they are destroyed in reverse
// order.
ScopedFakeWallClock::ScopedFakeWallClock(DateTime utcNow, std::int64_t localOffsetSeconds)
    : now_(utcNow.ToEpochSeconds()), offset_(localOffsetSeconds), previous_(currentClock) {
    currentClock = this;
}

ScopedFakeWallClock::~ScopedFakeWallClock() { currentClock = previous_; }

}  // namespace plat
