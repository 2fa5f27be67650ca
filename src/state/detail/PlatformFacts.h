// The few platform facts the state subsystem reads: today's date, the screen mode, the platform name.
// Kept in one place so they come from the engine's platform service.
#pragma once

#include <string>

namespace game::detail {

struct LocalDate {
    int day = 1;   // of the month, 1 to 31
    int month = 1; // 1 to 12
};

LocalDate TodayLocal();
bool IsFullScreen();
// The engine's name of the running platform ("linux", "android", ...).
std::string PlatformName();

} // namespace game::detail
