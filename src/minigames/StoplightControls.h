// The lamp panel of the taxi chase: a small set menu that opens over one traffic light with one
// button for each of the light's lamps (the four-way layout, or the six-way one for a light with a
// lamp "NE"). Choosing a button toggles its lamp on the map at once and reports the toggle to the
// chase one second later, while all input waits and the button flashes fast. The selected button
// flashes between the lamp's on and off tints. The panel also plays its part of the chase's
// scripted first turn.
#pragma once

#include "src/ui/SetMenu.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class Stoplight;

class StoplightControls : public SetMenu {
public:
    // The key of each toggled lamp: the button's name followed by the light object's name.
    std::function<void(const std::string&)> onToggled;
    std::function<void()> onExited;
    Stoplight* targetLight = nullptr;
    bool takeInput = true;
    // The buttons of the layout in use, in child order.
    std::vector<engine::Object*> buttons;
    engine::Object* fourway = nullptr;
    engine::Object* sixway = nullptr;
    engine::Object* activeObject = nullptr;
    bool mouseOverItem = false;
    float speed = 2;
    float colorFlashTimer = 0;
    bool flipColor = false;
    // A toggle waits for its report (input blocked, the button flashing fast).
    bool selecting = false;
    float speedBeforeSelect = 2;

    // Opens the panel over the light with the buttons of its lamps, and pushes it when there is one.
    void Launch(Stoplight& stoplight);
    // Tints every button by its lamp: the light's on colour when open, its off colour when closed.
    void UpdateToggleSettings();
    // Closes the panel: no items, off the menu stack, hidden.
    void Complete();
    // The scripted first turn: toggles lamp dir1 and then the lamp the dialogue stored in
    // "$chaseTut2Choice", with the dialogue nodes between, then leaves and requests node3.
    void RunTutorial(const std::string& dir1, const std::string& dialogue, const std::string& node1,
                     const std::string& node2, const std::string& node3);

    InputFlag InputFlags() const override;
    InputFlag GetInputFlags() const override { return InputFlags(); }
    void HandleInput(const InputEvent& inputEvent) override;
    void SetRollover(const std::string&) override {}
    void HighlightSelection(bool playSound) override;
    void TriggerSelected() override;

    static void Register();

protected:
    void Awake() override;
    void Update() override;

private:
    void OnButtonEnter(engine::Object& button);
    void OnButtonExit(engine::Object& button);
    void OnButtonClick(engine::Object& button);
    // The lamp of the button on the target light, or nullptr.
    bool LampOpen(const engine::Object& button, bool& open) const;
    void SelectButtonNamed(const std::string& name);
    engine::Routine SelectItem();
    // Ends a toggle's wait: the flashing speed back, input released.
    void EndSelecting();
    engine::Routine Tutorial(std::string dir1, std::string dialogue, std::string node1, std::string node2,
                             std::string node3);
};

} // namespace game
