// The two shared flags that start-up waits for before it restores the settings. The games-services
// sign-in (this folder) sets them; the platform script loader (src/flow/PlatformScriptLoader.h)
// derives from this class, so they read as `PlatformScriptLoader::PlatformScriptLoaded` there.
#pragma once

namespace game {

class PlatformScriptFlags {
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
