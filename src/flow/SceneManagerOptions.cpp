// The option sets of the two special start modes, the exhibition build and the TRELL start: the act's
// defaults, the setup files of a fresh story, then the mode's own script.
#include "src/flow/SceneManager.h"

#include "src/state/Memory.h"
#include "src/state/Utils.h"

namespace game {

engine::Routine SceneManager::LoadExpoDemoOptions(int act, bool update) {
    engine::Routine options = LoadStartModeOptions(act, update, "Setup/expodemo");
    co_await std::move(options);
}

engine::Routine SceneManager::LoadTRELLOptions(int act, bool update) {
    engine::Routine options = LoadStartModeOptions(act, update, "Setup/TRELL");
    co_await std::move(options);
}

engine::Routine SceneManager::LoadStartModeOptions(int act, bool update, std::string modeScript) {
    if (!update) {
        // Act -1 names no act: its passage is "MAX", skipped where the defaults have none.
        engine::Routine defaults = LoadAndParse("Setup/default", Utils::ActNameFromInt(act));
        co_await std::move(defaults);
    }
    for (const char* file :
         {"Setup/var", "Setup/animations", "Setup/sounds", "Setup/speech", "Setup/text", "Setup/objects"}) {
        engine::Routine step = LoadAndParse(file, "setup");
        co_await std::move(step);
    }
    engine::Routine mode = LoadAndParse(std::move(modeScript), "setup");
    co_await std::move(mode);
    Memory::Set("version", static_cast<float>(VersionValue));
}

} // namespace game
