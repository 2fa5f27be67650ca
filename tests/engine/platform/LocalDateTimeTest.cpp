/*
 * Checks the conversions of LocalDateTime between calendar fields, .NET ticks and ISO 8601 text
 * against fixed values, and its clock against the system's. The clock can be replaced for the
 * whole class, so a test that fixes it must release it again.
 */
#include "engine/platform/LocalDateTime.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <ctime>

namespace {

using engine::LocalDateTime;

// `sub` counts ticks of 100 ns within the second, so 7890000 is 0.789 s.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int sub = 0) {
    return LocalDateTime{y, mo, d, h, mi, s, sub};
}

TEST(LocalDateTimeTest, TicksMatchTheDotNetTickCount) {
    struct Case {
        LocalDateTime time;
        std::int64_t ticks;
        const char* iso;
        int dayOfWeek;
    };
    // 1970-01-01 lies 719162 days after 0001-01-01, and 719162 times 864000000000 ticks a day
    // gives 621355968000000000. 1900 has no 29 February but 2000 does, which covers both century
    // rules. The fraction is printed with seven digits, or left out when zero.
    const Case cases[] = {
        {At(1, 1, 1), 0, "0001-01-01T00:00:00", 1},
        {At(1900, 3, 1), 599317056000000000, "1900-03-01T00:00:00", 4},
        {At(1970, 1, 1), 621355968000000000, "1970-01-01T00:00:00", 4},
        {At(2000, 2, 29, 12, 34, 56, 7890000), 630874244967890000, "2000-02-29T12:34:56.7890000", 2},
        {At(2026, 12, 26, 7, 30, 5), 639338670050000000, "2026-12-26T07:30:05", 6},
        {At(9999, 12, 31, 23, 59, 59, 9999999), 3155378975999999999, "9999-12-31T23:59:59.9999999", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.ToTicks(), c.ticks) << c.iso;
        EXPECT_EQ(LocalDateTime::FromTicks(c.ticks), c.time) << c.iso;
        EXPECT_EQ(c.time.ToIso8601(), c.iso);
        EXPECT_EQ(c.time.DayOfWeek(), c.dayOfWeek) << c.iso;
    }
    EXPECT_EQ(LocalDateTime::FromTicks(-5), At(1, 1, 1)) << "out-of-range ticks clamp";
}

TEST(LocalDateTimeTest, NowIsTheLocalClockUnlessATestFixesIt) {
    // The same clock as the code under test, read around the call: the answer must be the local
    // time of one of the seconds in between (the call may straddle a second boundary).
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &before);
    LocalDateTime now = LocalDateTime::Now();
    clock_gettime(CLOCK_REALTIME, &after);
    bool matched = false;
    for (std::time_t second = before.tv_sec; second <= after.tv_sec && !matched; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        // tm_year counts from 1900 and tm_mon from 0. tm_sec may be 60 in a leap second, which is
        // expected as 59.
        matched = now.year == local.tm_year + 1900 && now.month == local.tm_mon + 1 &&
                  now.day == local.tm_mday && now.hour == local.tm_hour && now.minute == local.tm_min &&
                  now.second == std::min(local.tm_sec, 59);
    }
    EXPECT_TRUE(matched) << now.ToIso8601();

    LocalDateTime::SetNowForTesting(At(2030, 5, 17, 9, 15));
    EXPECT_EQ(LocalDateTime::Now(), At(2030, 5, 17, 9, 15));
    // Without this, later tests in the same process would still see the fixed time.
    LocalDateTime::SetNowForTesting(std::nullopt);
    EXPECT_GE(LocalDateTime::Now().year, 2024);
}

} // namespace
