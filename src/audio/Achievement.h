// One achievement: a condition on a script variable, with the cached values of that variable.
#pragma once

#include "engine/core/Component.h"
#include "engine/games/GamesServices.h"
#include "src/state/SetOnConditional.h"

#include <string>

namespace game {

// Placed below the achievement service's object; the condition's variable is the achievement's key, and no
// two achievements may share one.
class Achievement : public engine::Component, public engine::AchievementRecord {
public:
    SetOnConditional::ConditionalItem condition;
    // A counting achievement: its steps are reported on every check.
    bool updateStats = false;
    // Cache only: never unlocked or reported.
    bool trackingOnly = false;
    int PSNTrophyIndex = -1;
    // The id on the games service; "" is never unlocked there.
    std::string GooglePlayID;
    std::string gameCenterID;
    // The count at which a counting achievement is complete.
    int counterMax = 0;

    // Cached from the store: the variable, variable + "_stats", and variable + "_achieved".
    std::string LastValue;
    std::string Stats;
    bool Achieved = false;

    const std::string& Identifier() const { return identifier; }
    void SetIdentifier(std::string value) { identifier = std::move(value); }

    // Refreshes the cache from the store.
    void SetValues();
    // Writes the cache back to the store (each write is checked again by the service).
    void RestoreValues();
    // -1 without a counterMax, else the variable's number as a percentage of it.
    float CalculatePercentage() const;

    // Template type "Achievement": "condition" {"variable", "eval" (EQ..GTE or 0..5), "value"},
    // "updateStats", "trackingOnly", "PSNTrophyIndex", "GooglePlayID", "gameCenterID", "counterMax".
    static void Register();

    // The games-service record interface; nothing in the game calls it.
    void ReportProgress(const std::function<void(bool)>& callback) override;
    std::string Id() const override { return "ddd"; }
    void SetId(const std::string&) override {}
    double PercentCompleted() const override { return 1.0; }
    void SetPercentCompleted(double) override {}
    bool Completed() const override { return Achieved; }
    bool Hidden() const override { return false; }
    long long LastReportedDate() const override;

protected:
    void Awake() override;

private:
    std::string identifier;
};

} // namespace game
