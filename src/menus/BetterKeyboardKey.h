// One key of the kana and roman keyboard: a character key that types its character, or a function key
// (done, delete, space, layout switches) that performs its type. The keyboard makes each key as a
// child object at run time; the key draws itself with a pixel text and answers the pointer through
// its own hit area.
#pragma once

#include "src/menus/KeyboardLayouts.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string>

namespace game {

class BetterKeyboardMenu;
class TazzleText;

class BetterKeyboardKey : public engine::Component {
public:
    // The label of a function key.
    std::string keyString;
    // The character of a character key.
    char32_t keyChar = 0;
    bool IsDataKey = false;
    DataManagerTypes managerType = DataManagerTypes::Done;
    engine::Ref<BetterKeyboardMenu> MyKeyboard;
    engine::Ref<TazzleText> text;
    // The key's column and row in its layout (rows downwards), which the arrow keys move over.
    engine::Vector2 cell;

    // A character key at that local position.
    void InitKey(engine::Vector3 localPosition, char32_t character, BetterKeyboardMenu& keyboard);
    // A function key with its label and type.
    void InitKey(engine::Vector3 localPosition, const std::string& label, DataManagerTypes type,
                 BetterKeyboardMenu& keyboard);

    // Asks the keyboard to perform the key.
    void PressKey();
    // Redraws the key highlighted (yellow character, white label) or not.
    void HighlightKey();
    void RemoveKeyHighlight();

private:
    void Setup(engine::Vector3 localPosition, BetterKeyboardMenu& keyboard);
    void Draw(bool highlighted);
};

} // namespace game
