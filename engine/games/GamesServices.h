// The platform's games-services client: sign-in of the local user and achievement reports.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Every answer comes through a callback, exactly once per request, on the game thread (a client may
// answer inside the call). Reports made while no user is signed in are refused.
class GamesServices {
public:
    using Answer = std::function<void(bool success)>;

    virtual ~GamesServices() = default;

    // Sets the client up with its default configuration and makes it the active one.
    virtual void Activate() = 0;
    virtual void Authenticate(Answer answer) = 0;
    virtual bool IsSignedIn() const = 0;
    // Progress of an achievement in percent (100 unlocks it).
    virtual void ReportProgress(const std::string& achievementId, double percent, Answer answer) = 0;
    // An incremental achievement's steps become at least `steps`.
    virtual void SetStepsAtLeast(const std::string& achievementId, int steps, Answer answer) = 0;
    virtual void ShowAchievementsUI() = 0;

    // The client in use: the one set last, else a local client made on first use.
    static GamesServices& Current();
    // Not owned; nullptr goes back to the default local client.
    static void SetCurrent(GamesServices* client);
};

// How the default local client answers sign-in: "local" signs in at once, "offline" refuses (tests,
// the command line's --games-service offline).
enum class GamesServiceMode { Local, Offline };
void SetGamesServiceMode(GamesServiceMode mode);
GamesServiceMode GetGamesServiceMode();

// The device switch that keeps the back button from leaving the app (no effect on the desktop).
void SetBackButtonLeavesApp(bool leaves);
bool BackButtonLeavesApp();

// The interface the achievement records of a games service answer; the game's achievements
// implement it for completeness, nothing calls it.
class AchievementRecord {
public:
    virtual ~AchievementRecord() = default;
    virtual void ReportProgress(const std::function<void(bool)>& callback) = 0;
    virtual std::string Id() const = 0;
    virtual void SetId(const std::string& id) = 0;
    virtual double PercentCompleted() const = 0;
    virtual void SetPercentCompleted(double percent) = 0;
    virtual bool Completed() const = 0;
    virtual bool Hidden() const = 0;
    // Seconds since the epoch of the last report.
    virtual long long LastReportedDate() const = 0;
};

} // namespace engine
