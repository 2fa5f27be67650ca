// The simple save screen: a text menu that lists the slot files five to a page (with a page selector
// once there are six or more), a line for a new save and a back line. Choosing a line names the save
// on the grid keyboard and saves it; an empty name closes the screen.
//
// A component beside its text menu; the keyboard is its own `keyboard`, else the GUI's grid keyboard.
// Escape (or the pad's Back) goes back one step: from the keyboard to the list, saving nothing, and
// from the list out of the screen.
#pragma once

#include "src/input/InputHandler.h"

#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace game {

class KeyboardMenu;
class TextMenu;

class SaveMenu : public InputHandler {
public:
    // How much nearer than the save screen its keyboard is drawn while open (its backing lies 1 behind
    // its keys, and the screen's frame behind its text).
    static constexpr float KEYBOARD_NEARER = 2;
    static constexpr int SAVES_PER_PAGE = 5;
    static constexpr int NAME_LIMIT = 24;

    engine::Ref<TextMenu> menu;
    // The menu template its back line opens; none: the back line only closes this screen.
    std::string loadMenu;
    engine::Ref<KeyboardMenu> keyboard;
    // Shown while the save runs.
    engine::Object* saving = nullptr;

    // Rebuilds the list for the page in "saveSlot" (held to the pages there are).
    void Create();
    // Sent by name by the page line's fields.
    void UpdateVariables();
    // Destroys this screen's object at the end of the frame.
    engine::Routine DestroyNextFrame();

    // The page count for that many slot files (five to a page, at least one page).
    static int PageCount(int files);
    // The slot a chosen line saves into: the first free place for the new-save line, else the place
    // of the listed file the line names; none for a line that names no slot file.
    static std::optional<int> SlotForLine(const std::string& line, const std::vector<std::string>& files);

    static void Register();
    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

    InputFlag InputFlags() const override;
    void HandleInput(const InputEvent& event) override;

protected:
    void Start() override;

private:
    void OnChosen(const std::string& line);
    void OnNamed(const std::string& text, int slot);
    KeyboardMenu* Keyboard();
    // Escape while naming: the keyboard's completion goes back to the list instead of saving.
    bool naming = false;
    bool backToList = false;
    bool closing = false;
};

} // namespace game
