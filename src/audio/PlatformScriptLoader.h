// Start-up's platform script loader, as far as the games-services sign-in uses it: the two shared
// flags that start-up waits for before it restores the settings.
#pragma once

namespace game {

class PlatformScriptLoader {
public:
    // The setup scripts are loaded (the loader also sets it after the scene "Main" and 2 seconds).
    static inline bool PlatformScriptLoaded = false;
    // The platform's saved games are available; set by the games-services sign-in.
    static inline bool PlatformSaveGamesLoaded = false;

    // Both flags set: start-up may go on.
    static bool Ready() { return PlatformScriptLoaded && PlatformSaveGamesLoaded; }
    // The loader clears both when it starts.
    static void ClearFlags() { PlatformScriptLoaded = PlatformSaveGamesLoaded = false; }
};

} // namespace game
