/*
 * Converts between calendar fields and a count of 100 ns ticks by way of whole days: ToTicks turns
 * the date into days and adds the time of day, and FromTicks splits the count and walks back. The
 * day arithmetic counts from 1970, so both directions shift by the same constant to start at
 * 0001-01-01. Now answers with the fixed time if one is stored and reads the system clock
 * otherwise.
 */
#include "engine/platform/LocalDateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysTo1970 = 719'162;
// The last tick of 9999-12-31.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

std::optional<LocalDateTime>& Fixed() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-calendar algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080,
    // which gives 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before the division by 365. The last one matters only
    // on the final day of an era: doe 146096 gives 145999 / 365 = 399, where 146000 would give
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

} // namespace

LocalDateTime LocalDateTime::Now() {
    if (Fixed()) {
        return *Fixed();
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    // A leap second shows as 60; the tick count has no room for it.
    result.second = std::min(local.tm_sec, 59);
    // Cuts rather than rounds, so the value stays below a full second: 123,456,789 ns become
    // 1,234,567 ticks.
    result.subsecondTicks = static_cast<int>(now.tv_nsec / 100);
    return result;
}

void LocalDateTime::SetNowForTesting(std::optional<LocalDateTime> fixed) {
    Fixed() = fixed;
}

std::int64_t LocalDateTime::ToTicks() const {
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    return days * kTicksPerDay + seconds * kTicksPerSecond + subsecondTicks;
}

LocalDateTime LocalDateTime::FromTicks(std::int64_t ticks) {
    // Clamping first keeps the quotient and remainder below from going negative and the year
    // within four digits.
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    LocalDateTime result;
    CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, result.year, result.month, result.day);
    std::int64_t inDay = ticks % kTicksPerDay;
    std::int64_t seconds = inDay / kTicksPerSecond;
    result.subsecondTicks = static_cast<int>(inDay % kTicksPerSecond);
    result.hour = static_cast<int>(seconds / 3600);
    result.minute = static_cast<int>(seconds / 60 % 60);
    result.second = static_cast<int>(seconds % 60);
    return result;
}

std::string LocalDateTime::ToIso8601() const {
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                               minute, second);
    if (subsecondTicks != 0) {
        // The zero padding keeps the place value: 5 ticks print as ".0000005".
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%07d", subsecondTicks);
    }
    return text;
}

int LocalDateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ToTicks() / kTicksPerDay + 1) % 7);
}

} // namespace engine
