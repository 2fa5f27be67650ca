// The achievement service: checks the achievement keyed by every "$ach" variable written and reports
// unlocks and steps to the games service through the platform controller.
#pragma once

#include "engine/core/Ref.h"
#include "src/audio/Achievement.h"
#include "src/state/Manager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The achievements are Achievement components below an object named "AchievementManager": the
// service's own (collected when it starts) or one the content places (each taken in as it wakes,
// once the service runs). From its Init on, the variable store hands it every "$ach" write and the
// settings restore.
class AchievementManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "AchievementManager";

    static AchievementManager& Instance() { return GetInstance<AchievementManager>(); }
    static AchievementManager* InstanceOrNull() { return GetInstanceOrNull<AchievementManager>(); }

    // Collects the achievements below the object (depth first, inactive ones too), sets their
    // identifiers, keys them by condition variable and fills their caches.
    void Init() override;

    // Takes in an achievement that woke after the start (content loaded later); once only.
    void Adopt(Achievement& achievement);
    // Whether the achievement lies below an object named "AchievementManager".
    static bool PlacedBelowService(const Achievement& achievement);

    // The achievement keyed by that variable: refresh, unlock when its condition holds, report steps.
    void CheckAchievement(std::string_view achString);
    // Writes every cached value back, in list order (after the settings file was read again).
    void RestoreAchievementValues();

    bool ForceUpdate() const { return forceUpdate; }
    void SetForceUpdate(bool value) { forceUpdate = value; }

    const std::vector<engine::Ref<Achievement>>& Achievements() const { return _achievements; }

    // "$ach_audiophile" -> "ACH_AUDIOPHILE".
    static std::string MakeIdentifier(std::string_view variable);

protected:
    void Update() override;

private:
    // Sets its identifier, keys it by variable (unless an earlier one holds it) and fills its cache.
    void Key(Achievement& achievement);

    static inline std::map<std::string, engine::Ref<Achievement>, std::less<>> _achievementDict;

    std::vector<engine::Ref<Achievement>> _achievements;
    bool forceUpdate = false;
};

} // namespace game
