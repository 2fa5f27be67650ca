// The command fixture with the keyboard and tuner templates written into the test content and a GUI
// root made on request (a text menu and door shutters under it), for the tags that open the GUI's
// screens.
#pragma once

#include "tests/dialogue/CommandFixture.h"

#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/Game.h"
#include "src/input/InputManager.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/MusicTuner.h"
#include "src/menus/ScreenDirector.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

namespace commandtest {

inline void RegisterTypesOnce() {
    static const bool registered = [] {
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        return true;
    }();
    (void)registered;
}

class ScreensFixture : public CommandFixture {
protected:
    ScreensFixture() {
        RegisterTypesOnce();
        game::BetterKeyboardMenu::KeyboardCompleted.Clear();
        content.Write("Menus/BetterKeyboard.json",
                      R"({"name": "BetterKeyboard", "components": [{"type": "BetterKeyboardMenu"}]})");
        for (const char* name : {"MusicTuner", "SFXTuner"}) {
            content.Write(std::string("Menus/") + name + ".json",
                          std::string(R"({"name": ")") + name + R"(", "position": [0.5, -20, -4],
                            "components": [{"type": "MusicTuner", "tracks": [{"clip": "TrackA"}]}]})");
        }
    }
    ~ScreensFixture() override { game::BetterKeyboardMenu::KeyboardCompleted.Clear(); }

    // A GUI root with the given offset, a text menu and door shutters placed closed.
    game::GUIObjects* MakeGui(engine::Vector2 offset = {}) {
        engine::Object* root = stepper.Scene().CreateObject("GUI");
        engine::Object* menuObject = stepper.Scene().CreateObject("TextMenu", root);
        menuObject->AddComponent<game::TazzleText>()->text = "";
        textMenu = menuObject->AddComponent<game::TextMenu>();
        engine::Object* doorObject = stepper.Scene().CreateObject("Doors", root);
        upper = stepper.Scene().CreateObject("Upper", doorObject);
        doors = doorObject->AddComponent<game::DoorWidget>();
        doors->upper = upper;
        doors->offset = 90;
        auto* gui = root->AddComponent<game::GUIObjects>();
        gui->offset = offset;
        gui->textMenu = textMenu;
        gui->doors = doors;
        director->guiObjects = gui;
        director->_mainMenu = textMenu;
        stepper.Step();
        return gui;
    }
    // The layout's keyboard, else the one a keyboard tag loaded.
    game::BetterKeyboardMenu* Keyboard() const {
        return game::Installed<game::ScreenDirector>::Get().Keyboard();
    }

    game::TextMenu* textMenu = nullptr;
    game::DoorWidget* doors = nullptr;
    engine::Object* upper = nullptr;
};

} // namespace commandtest
