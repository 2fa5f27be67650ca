// A stepped scene with a temporary content folder and a fresh game state, for the dialogue tests.
#pragma once

#include "src/dialogue/DialogManager.h"
#include "src/flow/SceneManager.h"
#include "src/flow/ScreenLayerLinks.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include <string>
#include <string_view>

namespace dialoguetest {

class DialogFixture : public testsupport::StateFixture {
protected:
    DialogFixture() {
        // The director's side of the lower folders' interfaces, as start-up installs it.
        game::InstallScreenLayerLinks();
    }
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
    game::SceneManager& director() { return game::SceneManager::Instance(); }

    test::TempContent content;
    testsupport::ServiceFrames frames;
};

} // namespace dialoguetest
