// The games-services sign-in at start-up and the achievement reports to the games service.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "src/audio/Achievement.h"

namespace game {

// Added by the platform script loader to its own object. Its sign-in routine answers once, success
// or failure, and then releases start-up (both loader flags). Reports while no user is signed in
// are dropped.
class PlatformControllerAndroid : public engine::Component {
public:
    // The first controller, or nullptr before one has started.
    static PlatformControllerAndroid* Instance() { return instance; }

    void UnlockAchievement(const Achievement& achievement);
    void UpdateAchievement(const Achievement& achievement);
    void DisplayAchievements();

    bool SignInAnswered() const { return signInAnswered; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SignIn();

    static inline PlatformControllerAndroid* instance = nullptr;
    bool signInAnswered = false;
};

} // namespace game
