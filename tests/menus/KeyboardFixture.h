// The kana and roman keyboard on a stepped scene over the silent sound service, with the sounds its
// keys play ("Type", "Error"): open it, wait out the opening second, press keys by label or character.
#pragma once

#include "src/menus/BetterKeyboardKey.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "tests/menus/FakeScreens.h"
#include "tests/ui/MenuFixture.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menustest {

class KeyboardFixture : public menutest::MenuFixture {
protected:
    KeyboardFixture() {
        WriteClip("Audio/SFX/Type", 0.2);
        WriteClip("Audio/SFX/Error", 0.2);
        game::BetterKeyboardMenu::KeyboardCompleted.Clear();
        keyboard = stepper.Scene().CreateObject("Keyboard")->AddComponent<game::BetterKeyboardMenu>();
        stepper.Step();
    }
    ~KeyboardFixture() override { game::BetterKeyboardMenu::KeyboardCompleted.Clear(); }

    // Opens the keyboard and waits until its keys take presses.
    void Open(int limit, const std::string& layout, const std::string& initial = "",
              const std::string& prompt = "Text: ") {
        keyboard->Create(limit, prompt, layout, layout == "pronouns", initial);
        stepper.StepSeconds(game::BetterKeyboardMenu::OPENING_DELAY + 0.1);
        StopSounds();
    }
    // Presses a function key by its label.
    void Press(const std::string& label) {
        game::BetterKeyboardKey* key = keyboard->FindKeyByName(label);
        ASSERT_NE(key, nullptr) << label;
        key->PressKey();
    }
    // Presses each character key in turn.
    void Type(const std::u32string& characters) {
        for (char32_t c : characters) {
            game::BetterKeyboardKey* key = keyboard->FindKeyByName(c);
            ASSERT_NE(key, nullptr) << static_cast<std::uint32_t>(c);
            key->PressKey();
        }
    }
    // The character keys of the current layout, row by row as drawn, blanks left out.
    std::string CharacterKeys() const {
        std::string keys;
        for (const auto& key : keyboard->AllKeysOnKeyboard) {
            if (key && !key->IsDataKey) {
                keys += engine::EncodeUtf8(key->keyChar);
            }
        }
        return keys;
    }
    std::vector<std::string> FunctionKeys() const {
        std::vector<std::string> labels;
        for (const auto& key : keyboard->AllKeysOnKeyboard) {
            if (key && key->IsDataKey) {
                labels.push_back(key->keyString);
            }
        }
        return labels;
    }

    dialoguetest::FakeStage stage;
    FakeScreens screens{stage};
    game::BetterKeyboardMenu* keyboard = nullptr;
};

} // namespace menustest
