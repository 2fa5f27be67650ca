// The desktop games-services client: signs in at once and keeps achievement progress in a file
// of the data folder, "GamesServices.txt".
#pragma once

#include "engine/games/GamesServices.h"

#include <map>
#include <string>

namespace engine {

class LocalGamesServices : public GamesServices {
public:
    static constexpr const char* kFileName = "GamesServices.txt";

    struct Progress {
        double percent = 0;
        int steps = 0;
    };

    // offline: every sign-in fails.
    explicit LocalGamesServices(bool offline = false) : offline(offline) {}

    void Activate() override { active = true; }
    void Authenticate(Answer answer) override;
    bool IsSignedIn() const override { return signedIn; }
    void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;
    void SetStepsAtLeast(const std::string& achievementId, int steps, Answer answer) override;
    void ShowAchievementsUI() override;

    // What the file holds now (read from the data folder; an unreadable line is skipped and logged).
    static std::map<std::string, Progress> ReadProgress();

private:
    // Writes the whole table; a failed write is logged and answers false.
    static bool WriteProgress(const std::map<std::string, Progress>& table);

    bool offline;
    bool active = false;
    bool signedIn = false;
};

} // namespace engine
