/*
 * Signs the player in to the games service once at start-up and later sends achievement unlocks
 * and step counts there. The first controller to start holds the shared instance pointer; its
 * sign-in routine waits for the answer and then raises both start-up flags. The reports depend on
 * the service's signed-in state at the moment of the call, not on that routine.
 */
#include "src/audio/PlatformControllerAndroid.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/games/GamesServices.h"
#include "engine/platform/Log.h"
#include "src/audio/PlatformScriptFlags.h"
#include "src/state/Memory.h"

#include <exception>
#include <memory>

namespace game {

void PlatformControllerAndroid::Start() {
    StartRoutine(SignIn());
}

void PlatformControllerAndroid::OnDestroy() {
    // A surplus controller destroyed by SignIn also ends up here, and the test keeps it from
    // clearing the pointer to the first one.
    if (instance == this) {
        instance = nullptr;
    }
}

engine::Routine PlatformControllerAndroid::SignIn() {
    // A second controller leaves before touching the service, so sign-in is asked for once while
    // the first lives.
    if (instance != nullptr && instance != this) {
        GetScene().Destroy(this);
        co_return;
    }
    instance = this;
    engine::SetBackButtonLeavesApp(false);
    engine::GamesServices& client = engine::GamesServices::Current();
    client.Activate();
    // The answer may come at any time; it only marks this controller while it still exists.
    std::weak_ptr<const void> alive = LifeToken();
    // Success and failure both set the mark, so a refused sign-in still lets start-up go on. The
    // token is tested before the member is written because the answer can outlive this controller.
    client.Authenticate([this, alive](bool success) {
        engine::Log(success ? "authentication success" : "authentication failed");
        if (!alive.expired()) {
            signInAnswered = true;
        }
    });
    co_await engine::Until([this] { return signInAnswered; });
    engine::Log("procceeding past authentication");
    PlatformScriptFlags::PlatformSaveGamesLoaded = true;
    PlatformScriptFlags::PlatformScriptLoaded = true;
}

void PlatformControllerAndroid::UnlockAchievement(const Achievement& achievement) {
    engine::GamesServices& client = engine::GamesServices::Current();
    if (!client.IsSignedIn()) {
        return;
    }
    // The name is copied into the callback, which may run after the achievement is gone.
    const std::string name = achievement.GetObject().Name();
    client.ReportProgress(achievement.GooglePlayID, 100.0, [name](bool success) {
        if (success) {
            engine::Log("unlocked! " + name);
        }
    });
}

void PlatformControllerAndroid::UpdateAchievement(const Achievement& achievement) {
    engine::GamesServices& client = engine::GamesServices::Current();
    if (!client.IsSignedIn()) {
        return;
    }
    int count = 0;
    try {
        count = Memory::Get(achievement.condition.variable, 0).ToInt();
    } catch (const std::exception& error) {
        // A count that is no number cannot be reported; the write that led here still stands.
        engine::LogWarning(std::string("--- achievement steps not reported: ") + error.what());
        return;
    }
    const std::string name = achievement.GetObject().Name();
    // The variable's whole count is sent, not the change since the last report.
    client.SetStepsAtLeast(achievement.GooglePlayID, count, [name, count](bool success) {
        if (success) {
            engine::Log("achievement updated " + name + " " + std::to_string(count));
        }
    });
}

void PlatformControllerAndroid::DisplayAchievements() {
    engine::GamesServices::Current().ShowAchievementsUI();
}

} // namespace game
