/*
 * These tests pin down the calendar arithmetic and the text format that the services share. Text
 * is parsed to a DateTime, which converts to and from epoch seconds; subtracting two of them gives
 * a TimeSpan that splits into days, hours, minutes and seconds. The last test replaces the wall
 * clock for one scope and checks that the system time returns afterwards.
 */
#include <gtest/gtest.h>

#include "platform/services/date_time.h"

namespace plat {
namespace {

TEST(ServiceTime, ParsesItsOwnFormatOnly) {
    // A trailing line break is accepted, as in a web answer's body, though other text after the
    // seconds is refused.
    auto t = ParseServiceTime("2026-12-23 08:15:07\r\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (DateTime{2026, 12, 23, 8, 15, 7}));
    EXPECT_EQ(FormatServiceTime(*t), "2026-12-23 08:15:07");
    // The entries with "+026" and a space before the 8 matter because common number parsers accept
    // a sign or leading blanks, so the digits themselves have to be checked.
    const char* refused[] = {
        "",
        "garbage",
        "2026-12-23",
        "2026-12-23T08:15:07",     // ISO 'T'
        "2026-12-23 08:15:07Z",
        "2026-13-01 00:00:00",     // month 13
        "2026-02-29 00:00:00",     // not a leap year
        "2026-04-31 00:00:00",
        "2026-12-23 24:00:00",
        "2026-12-23 23:60:00",
        "2026-12-23 23:59:60",
        "+026-12-23 08:15:07",
        "2026-12-23  8:15:07",
        "<html>2026-12-23 08:15:07</html>",
    };
    for (const char* text : refused) EXPECT_FALSE(ParseServiceTime(text)) << text;
    EXPECT_TRUE(ParseServiceTime("2024-02-29 23:59:59"));  // a leap day
}

TEST(DateTime, EpochRoundTripsAcrossMonthsYearsAndLeapDays) {
    // 2000 is a leap year (divisible by 400) and 2100 is not, and the 1969 entry is epoch second
    // -1, which goes wrong if division rounds toward zero.
    const DateTime cases[] = {{1970, 1, 1, 0, 0, 0}, {1999, 12, 31, 23, 59, 59}, {2000, 2, 29, 12, 0, 0},
                              {2026, 12, 23, 8, 15, 7}, {2100, 3, 1, 0, 0, 1}, {1969, 12, 31, 23, 59, 59}};
    for (const DateTime& t : cases) EXPECT_EQ(DateTime::FromEpochSeconds(t.ToEpochSeconds()), t) << FormatServiceTime(t);
    // The round trip would also pass if both directions were off by the same amount; this fixes
    // the origin.
    EXPECT_EQ((DateTime{1970, 1, 2, 0, 0, 0}).ToEpochSeconds(), 86400);
}

TEST(DateTime, AddDaysCrossesMonthAndYearEnds) {
    EXPECT_EQ((DateTime{2026, 12, 31, 22, 0, 0}).AddDays(1), (DateTime{2027, 1, 1, 22, 0, 0}));
    EXPECT_EQ((DateTime{2024, 2, 28, 9, 30, 0}).AddDays(1), (DateTime{2024, 2, 29, 9, 30, 0}));
    EXPECT_EQ((DateTime{2026, 3, 1, 0, 0, 0}).AddDays(-1), (DateTime{2026, 2, 28, 0, 0, 0}));
}

TEST(TimeSpan, WholeComponentsOfDifferences) {
    struct Case {
        DateTime later, earlier;
        long long days;
        int hours, minutes, seconds;
    };
    const DateTime claim{2026, 12, 1, 10, 0, 0};
    // Components are cut toward zero and share the sign of the span: 172799 seconds is 1 day and
    // 86399 seconds, so 1, 23, 59, 59, while -90 seconds is -1 minute and -30 seconds, not -2 and
    // +30.
    const Case cases[] = {
        {claim.AddSeconds(23 * 3600 + 59 * 60), claim, 0, 23, 59, 0},
        {claim.AddDays(1), claim, 1, 0, 0, 0},
        {claim.AddSeconds(47 * 3600 + 59 * 60 + 59), claim, 1, 23, 59, 59},
        {claim.AddDays(2), claim, 2, 0, 0, 0},
        // Earlier than the claim: zero or fewer whole days, components negative.
        {claim.AddSeconds(-90), claim, 0, 0, -1, -30},
        {claim.AddSeconds(-(25 * 3600)), claim, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const TimeSpan span = c.later - c.earlier;
        EXPECT_EQ(span.Days(), c.days) << span.totalSeconds;
        EXPECT_EQ(span.Hours(), c.hours) << span.totalSeconds;
        EXPECT_EQ(span.Minutes(), c.minutes) << span.totalSeconds;
        EXPECT_EQ(span.Seconds(), c.seconds) << span.totalSeconds;
    }
}

TEST(WallClock, FakeClockSetsNowAndTheLocalOffset) {
    const DateTime before = UtcNow();
    {
        // The offset is in seconds: 23:30 UTC plus 7200 is 01:30 on the next local day.
        ScopedFakeWallClock clock(DateTime{2026, 6, 1, 23, 30, 0}, 2 * 3600);
        EXPECT_EQ(UtcNow(), (DateTime{2026, 6, 1, 23, 30, 0}));
        EXPECT_EQ(LocalNow(), (DateTime{2026, 6, 2, 1, 30, 0}));
        clock.Advance(TimeSpan::FromHours(1));
        EXPECT_EQ(UtcNow(), (DateTime{2026, 6, 2, 0, 30, 0}));
    }
    // Back to the system clock.
    EXPECT_GE((UtcNow() - before).totalSeconds, 0);
    EXPECT_LT((UtcNow() - before).totalSeconds, 60);
}

}  // namespace
}  // namespace plat
