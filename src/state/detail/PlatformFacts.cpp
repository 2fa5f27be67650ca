#include "src/state/detail/PlatformFacts.h"

#include <ctime>

namespace game::detail {

LocalDate TodayLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1};
}

bool IsFullScreen() { return false; }

std::string PlatformName() { return "Linux"; }

} // namespace game::detail
