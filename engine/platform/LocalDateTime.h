// The local date and time, and its conversion to the tick count that save files store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A calendar date and wall-clock time in the device's time zone, as the player reads it.
struct LocalDateTime {
    int year = 1;   // 1 to 9999
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 59
    // Hundreds of nanoseconds into the second, 0 to 9,999,999 (the resolution of the ticks below).
    int subsecondTicks = 0;

    // The local time now, or the time a test fixed with SetNowForTesting.
    static LocalDateTime Now();
    // Makes Now() answer `fixed` (tests, and the game's --now option for repeatable runs); an empty
    // value returns to the real clock.
    static void SetNowForTesting(std::optional<LocalDateTime> fixed);

    // Ticks of 100 ns since 0001-01-01 00:00 of the same clock (the .NET DateTime tick count,
    // without the kind bits; nrbf::DateTime adds those).
    std::int64_t ToTicks() const;
    // The inverse of ToTicks; ticks outside 0001-01-01 to 9999-12-31 are clamped into that range.
    static LocalDateTime FromTicks(std::int64_t ticks);

    // ISO 8601 local time without a zone, e.g. "2026-12-26T07:30:05.1234567" (fraction omitted
    // when zero).
    std::string ToIso8601() const;

    // 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

} // namespace engine
