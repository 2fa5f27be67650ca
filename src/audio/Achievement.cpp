#include "src/audio/Achievement.h"

#include "engine/templates/ComponentRegistry.h"
#include "src/audio/AchievementManager.h"
#include "src/state/ConditionalItemCodec.h"
#include "src/state/Memory.h"

#include <ctime>
#include <stdexcept>

namespace game {

void Achievement::Register() {
    engine::RegisterComponent<Achievement>("Achievement")
        .Field("condition", &Achievement::condition)
        .Field("updateStats", &Achievement::updateStats)
        .Field("trackingOnly", &Achievement::trackingOnly)
        .Field("PSNTrophyIndex", &Achievement::PSNTrophyIndex)
        .Field("GooglePlayID", &Achievement::GooglePlayID)
        .Field("gameCenterID", &Achievement::gameCenterID)
        .Field("counterMax", &Achievement::counterMax);
}

void Achievement::Awake() {
    // Content loaded after start-up brings its achievements to the running service.
    if (AchievementManager* service = AchievementManager::InstanceOrNull();
        service && AchievementManager::PlacedBelowService(*this)) {
        service->Adopt(*this);
    }
}

void Achievement::SetValues() {
    if (condition.variable.empty()) {
        return;
    }
    LastValue = Memory::Get(condition.variable, Memory::UNDEFINED_STRING).Text();
    Stats = Memory::Get(condition.variable + "_stats", Memory::UNDEFINED_STRING).Text();
    Achieved = Memory::Get(condition.variable + "_achieved", false).ToBool();
}

void Achievement::RestoreValues() {
    if (condition.variable.empty()) {
        return;
    }
    // Each write below is checked again, which refreshes this cache from the store; the cached
    // values are taken first so that the later writes still put back what was cached.
    const std::string value = LastValue;
    const std::string stats = Stats;
    const bool achieved = Achieved;
    Memory::Set(condition.variable, value);
    Memory::Set(condition.variable + "_stats", stats);
    Memory::Set(condition.variable + "_achieved", achieved);
}

float Achievement::CalculatePercentage() const {
    if (counterMax == 0) {
        return -1;
    }
    return Memory::Get(condition.variable, 0).ToFloat() / static_cast<float>(counterMax) * 100.0f;
}

void Achievement::ReportProgress(const std::function<void(bool)>&) {
    throw std::logic_error("Achievement::ReportProgress is not implemented");
}

long long Achievement::LastReportedDate() const {
    return static_cast<long long>(std::time(nullptr));
}

} // namespace game
