/*
 * Passes the engine's local date, screen mode and platform name on as plain values, asking the
 * engine afresh at each call.
 */
#include "src/state/detail/PlatformFacts.h"

#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Platform.h"

namespace game::detail {

LocalDate TodayLocal() {
    const auto now = engine::LocalDateTime::Now();
    return {now.day, now.month};
}

bool IsFullScreen() {
    return engine::Platform::IsFullScreen();
}

std::string PlatformName() {
    return std::string(engine::Platform::Name());
}

} // namespace game::detail
