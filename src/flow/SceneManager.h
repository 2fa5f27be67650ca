// The scene director: sets, acts, cards, cutscenes, pause, save and load. For now the part that the
// save files and the settings use: its flags, the option-loading routines, the set load entry and
// the list of active scene objects. The rest grows here with the game flow.
#pragma once

#include "src/state/Manager.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GUIObjects;
class ProfileBox;
class Typewriter;

class SceneManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "SceneManager";
    static SceneManager& Instance() { return GetInstance<SceneManager>(instance); }

    void Init() override {}

    // The game is paused: set by the pause routines and by the slot load.
    bool Paused = false;
    // The game's data version, copied at start-up from the start-up component.
    int VersionValue = 0;
    // Expo-demo mode, copied at start-up from the start-up component.
    bool ExpoDemo = false;
    // The panic flag of the setup scripts: "Setup/panic" runs too.
    bool panic = false;
    // The GUI root that each set load places in the scene root; none before the first set load.
    engine::Ref<GUIObjects> guiObjects;
    // Dialogue text is word-wrapped (scene value).
    bool WordwrapEnabled = false;
    // The loaded GUI's portrait box; none while no GUI is loaded.
    engine::Ref<ProfileBox> profileBox;

    // Runs the default options: "Setup/default" (passage "setup", or the act's name when act is not -1)
    // unless update; then, when act is -1, "Setup/var", "Setup/animations", "Setup/sounds",
    // "Setup/speech", "Setup/text", "Setup/objects" (and "Setup/panic") and stores `VersionValue`
    // under "version".
    engine::Routine LoadDefaultOptions(int act, bool update);
    // Runs "Setup/date", passage "date".
    engine::Routine LoadDate();
    // Runs "Setup/speech", "Setup/text", "Setup/objects", "Setup/var" (and "Setup/panic"), reloads the
    // drinks table and runs "Setup/languageswitch".
    engine::Routine LoadSetupVariables();

    // What a set load was asked to do; the set-load routine works from it.
    struct SetLoadRequest {
        std::string set;
        bool fromTitleCard = false;
        bool clearLocals = false;
        engine::Vector3 scroll;
        std::string setupPath;
        std::string setupNode;
        std::string additionalSetup;
        bool skipFadeOut = false;
    };
    // Loads the set "Sets/" + set: records the resume variables, runs the set's setup, flushes the
    // store, then calls onTransition and onComplete (either may be empty).
    void LoadSet(std::string set, bool fromTitleCard, bool clearLocals, std::function<void()> onTransition,
                 std::function<void()> onComplete, float x = 0, float y = 0, std::string setupPath = {},
                 std::string setupNode = {}, std::string additionalSetup = {}, bool skipFadeOut = false);
    // The last set load asked for; empty before the first.
    const std::optional<SetLoadRequest>& LastSetLoad() const { return lastSetLoad; }

    // The dialogue request of every part that starts dialogue: shows node (nullopt: "Root") of the
    // dialogue file with the dialogue-local variables cleared (DialogManager::LoadDialog).
    void LoadDialog(const std::string& dialogFileName, const std::optional<std::string>& node = std::nullopt,
                    const std::optional<std::string>& prepend = std::nullopt, bool pushMenu = true,
                    bool noUpdate = false, bool rollover = false);
    // Runs the text's tags without printing, through a typewriter on the director's object (added on
    // first use).
    void ParseString(const std::string& toParse);

    // The names of every scene object active in the hierarchy, in tree order.
    std::vector<std::string> GetActiveObjects() const;

protected:
    // Quitting writes the working state, forced, after rolling a locked store back.
    void OnApplicationQuit() override;

private:
    // Loads one setup script and runs one of its passages against the variable store.
    engine::Routine LoadAndParse(std::string file, std::string passage);
    engine::Routine SetLoadRoutine(std::function<void()> onTransition, std::function<void()> onComplete);

    std::optional<SetLoadRequest> lastSetLoad;
    engine::Ref<Typewriter> parser;

    static inline engine::Ref<SceneManager> instance;
};

} // namespace game
