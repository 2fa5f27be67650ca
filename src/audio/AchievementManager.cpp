/*
 * Keeps the list of achievements below the service's object and an index of them by script
 * variable, and answers the variable store's hooks. Init builds both and then installs the hooks;
 * Adopt adds achievements that wake later. A check looks up the written key in the index, while a
 * restore walks the whole list.
 */
#include "src/audio/AchievementManager.h"

#include "engine/core/Object.h"
#include "src/audio/PlatformControllerAndroid.h"
#include "src/state/Memory.h"

#include <cctype>

namespace game {

namespace {

// Depth first, an object's own achievements before its children's. This order decides which of two
// achievements with the same variable gets the index entry.
void Collect(const engine::Object& object, std::vector<engine::Ref<Achievement>>& into) {
    for (Achievement* achievement : object.GetComponents<Achievement>()) {
        into.emplace_back(achievement);
    }
    for (const engine::Object* child : object.Children()) {
        Collect(*child, into);
    }
}

} // namespace

// Drops every '$' and upper-cases the rest, so "$ach_one" gives "ACH_ONE". The cast to unsigned
// char is needed because toupper is undefined for negative char values.
std::string AchievementManager::MakeIdentifier(std::string_view variable) {
    std::string id;
    for (char c : variable) {
        if (c != '$') {
            id += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return id;
}

void AchievementManager::Init() {
    _achievementDict.clear();
    _achievements.clear();
    // Starts at the children, so an achievement on the service's own object is not collected;
    // PlacedBelowService draws the same line by starting at the parent.
    for (const engine::Object* child : GetObject().Children()) {
        Collect(*child, _achievements);
    }
    for (auto& ref : _achievements) {
        Key(*ref);
    }
    // The hooks capture nothing and look the service up on each call, so they do nothing while
    // there is no instance.
    Memory::SetAchievementHooks({
        .check =
            [](std::string_view key) {
                if (AchievementManager* service = InstanceOrNull()) {
                    service->CheckAchievement(key);
                }
            },
        .restoreValues =
            [] {
                if (AchievementManager* service = InstanceOrNull()) {
                    service->RestoreAchievementValues();
                }
            },
    });
}

void AchievementManager::Key(Achievement& achievement) {
    // The identifier is derived, but the index uses the raw variable, '$' included, since that is
    // what CheckAchievement is given.
    achievement.SetIdentifier(MakeIdentifier(achievement.condition.variable));
    // The first achievement of a variable keeps it.
    _achievementDict.emplace(achievement.condition.variable, engine::Ref<Achievement>(&achievement));
    achievement.SetValues();
}

void AchievementManager::Adopt(Achievement& achievement) {
    for (const auto& known : _achievements) {
        if (known.Get() == &achievement) {
            return;
        }
    }
    _achievements.emplace_back(&achievement);
    Key(achievement);
}

bool AchievementManager::PlacedBelowService(const Achievement& achievement) {
    for (const engine::Object* object = achievement.GetObject().Parent(); object != nullptr;
         object = object->Parent()) {
        if (object->Name() == ObjectName) {
            return true;
        }
    }
    return false;
}

void AchievementManager::CheckAchievement(std::string_view achString) {
    auto it = _achievementDict.find(achString);
    if (it == _achievementDict.end() || !it->second) {
        return;
    }
    Achievement& achievement = *it->second;
    // Refreshed first, so that Achieved below reflects the store and not an older cache.
    achievement.SetValues();
    PlatformControllerAndroid* controller = PlatformControllerAndroid::Instance();
    if (achievement.condition.EvaluatesTo() && !achievement.trackingOnly && !achievement.Achieved) {
        if (!achievement.GooglePlayID.empty() && controller) {
            controller->UnlockAchievement(achievement);
        }
    }
    // Independent of the condition: progress is reported before completion and after it.
    if (achievement.updateStats && !achievement.trackingOnly && controller) {
        controller->UpdateAchievement(achievement);
    }
}

void AchievementManager::RestoreAchievementValues() {
    // A restore writes through the check again; walk a copy so that nothing here is changed under us.
    const auto achievements = _achievements;
    for (const auto& achievement : achievements) {
        if (achievement) {
            achievement->RestoreValues();
        }
    }
}

void AchievementManager::Update() {
    // The flag lives for the frame the report tag set it in.
    forceUpdate = false;
}

} // namespace game
