/*
 * Shows both frames, then one of the two menu pairs and hides the other. The Paused flag is read
 * once, so the four menu parts follow the same answer. The base Run comes last, after menu has
 * been pointed at the text menu now shown.
 */
#include "src/flow/VitaSavePanel.h"

#include "src/flow/PanelSteps.h"
#include "src/flow/SceneManager.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

// Lets Run pass an unset component field on as a null object instead of calling GetObject through
// a null pointer.
engine::Object* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetObject() : nullptr;
}

} // namespace

void VitaSavePanel::Register() {
    engine::RegisterComponent<VitaSavePanel>("VitaSavePanel")
        .Extends("Panel")
        .Field("frameL", &VitaSavePanel::frameL)
        .Field("frameR", &VitaSavePanel::frameR)
        .Field("pauseMenu", &VitaSavePanel::pauseMenu)
        .Field("mainMenu", &VitaSavePanel::mainMenu)
        .Field("pauseTextMenu", &VitaSavePanel::pauseTextMenu)
        .Field("mainTextMenu", &VitaSavePanel::mainTextMenu);
}

void VitaSavePanel::Run() {
    ShowPart(ObjectOf(frameL), true);
    ShowPart(ObjectOf(frameR), true);
    const bool paused = SceneManager::Instance().Paused;
    ShowPart(mainMenu, !paused);
    ShowPart(ObjectOf(mainTextMenu), !paused);
    ShowPart(pauseMenu, paused);
    ShowPart(ObjectOf(pauseTextMenu), paused);
    // With no text menu set for the shown side, menu keeps its earlier value.
    if (TextMenu* shown = paused ? pauseTextMenu : mainTextMenu) {
        menu = shown;
    }
    Panel::Run();
}

void VitaSavePanel::Trigger() {
    RunIfNotRan(*this);
}

} // namespace game
