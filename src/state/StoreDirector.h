// What the variable store asks of the scene director above it: the objects a save records, the
// expo-demo flag the settings pass on, the drinks table a language switch reloads, and the steps of
// a slot load (input held, the game paused, the setup scripts run again, the saved set loaded). The
// director implements it and installs it at start-up (`Installed<StoreDirector>`); tests install
// fakes.
#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class StoreDirector {
public:
    virtual ~StoreDirector() = default;

    // The names of every scene object active in the hierarchy, in tree order.
    virtual std::vector<std::string> ActiveObjects() = 0;
    // Expo-demo mode is on.
    virtual bool ExpoDemo() = 0;
    // Reads the drinks table of the current language again (a language switch the language sheet
    // cannot make still refreshes the bar's drinks).
    virtual void ReloadDrinks() = 0;

    // ---- The slot load ----------------------------------------------------------------------------
    // Holds or releases the player's input.
    virtual void SetInputBlocked(bool blocked) = 0;
    virtual void SetPaused(bool paused) = 0;
    // The game's data version; a save of an older one has its default options read again.
    virtual int DataVersion() = 0;
    // The setup routines of the director, run to their end by the load.
    virtual engine::Routine LoadDefaultOptions(int act, bool update) = 0;
    virtual engine::Routine LoadDate() = 0;
    virtual engine::Routine LoadSetupVariables() = 0;
    // Loads the saved set at the saved scroll, resuming the saved dialogue node, then runs
    // additionalSetup's tags and calls onComplete.
    virtual void LoadSavedSet(std::string set, std::function<void()> onComplete, float x, float y,
                              std::string setupPath, std::string setupNode, std::string additionalSetup) = 0;
};

} // namespace game
