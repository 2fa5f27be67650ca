// A stepped scene with a temporary content folder and a fresh game state, for the dialogue tests; the
// fake stage stands in for the scene director and hands its dialogue requests to the dialogue manager.
#pragma once

#include "src/dialogue/DialogManager.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/state/Memory.h"
#include "tests/dialogue/FakeStage.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include "engine/text/Utf8.h"

#include <memory>
#include <string>
#include <string_view>

namespace dialoguetest {

class DialogFixture : public testsupport::StateFixture {
protected:
    // Writes content/Dialogs/<language>/<file>.txt.
    void WriteDialog(std::string_view file, std::string_view text, std::string_view language = "en") {
        content.Write("Dialogs/" + std::string(language) + "/" + std::string(file) + ".txt", text);
    }
    // Loads a node the way the scene director asks for one and answers the text handed over,
    // without the line feed that ends the passage's last line in the file.
    std::string Visit(const std::string& file, const std::optional<std::string>& node = "Root") {
        manager().LoadDialog(file, node, true, std::nullopt, true, false, false);
        std::string text = manager().LastShown().text;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }
    game::DialogManager& manager() { return game::DialogManager::Instance(); }
    // Word wrap on, with a font whose printable ASCII letters are all 8 pixels wide (9 with the
    // kerning of 1, a blank 4): 26 letters fill the 240 pixels of a line.
    void WrapWithEightPixelLetters() {
        auto font = std::make_shared<game::TazzleSpriteSheet>();
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            game::TazzleRow row;
            row.key = static_cast<int>(c);
            row.fontCharacter = engine::EncodeUtf8(c);
            row.pixelSizeX = 8;
            font->rows.push_back(row);
        }
        manager().SetWrapFont(font, 3);
        stage.dialogue.wordwrap = true;
    }
    // A dialogue request as the director receives it from the game (an empty node is the file's root).
    void Request(const std::string& file, const std::string& node = {}, const std::string& prepend = {},
                 bool pushMenu = true, bool noUpdate = false, bool rollover = false) {
        stage.dialogue.LoadDialog(file, node, prepend, pushMenu, noUpdate, rollover);
    }

    test::TempContent content;
    dialoguetest::FakeStage stage;
    testsupport::ServiceFrames frames;
};

} // namespace dialoguetest
