/*
 * Shows one options page at a time under a list and ties the two together for the direction keys.
 * A line chosen in the list goes through PageOfLine to a page and on to SetSubmenu, which swaps
 * the page and its links. Run has to come first: it makes the list the panel's menu and sets the
 * handler that starts this path.
 */
#include "src/flow/OptionsPanel.h"

#include "src/flow/PanelSteps.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputFlag.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/templates/ComponentRegistry.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// The pages' names in the list, as the lines read: sound, display, controls.
constexpr std::array<std::string_view, 3> kJapaneseNames = {"サウンド", "表示", "操作"};
// The order is shared with kJapaneseNames and with the pages array in PageOfLine, because a
// position found here is used as an index there: "Display" is 1 and so textMenu.
constexpr std::array<std::string_view, 3> kNames = {"Sound", "Display", "Controls"};

// The line as drawn: language-sheet keys translated, tags left out, blanks trimmed.
std::string ShownText(std::string_view line) {
    // Translated before the tags are taken out, so tags that come from the language sheet go too.
    // "<b>Sound</b> " gives "Sound". A "<" that is never closed drops the rest of the line.
    const std::string translated = LanguageManager::Check(line);
    std::string plain;
    bool inTag = false;
    for (const char c : translated) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            plain += c;
        }
    }
    return std::string(InvariantNumber::Trim(plain));
}

int IndexOf(const std::array<std::string_view, 3>& names, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

void OptionsPanel::Register() {
    engine::RegisterComponent<OptionsPanel>("OptionsPanel")
        .Extends("Panel")
        .Field("topMenu", &OptionsPanel::topMenu)
        .Field("soundMenu", &OptionsPanel::soundMenu)
        .Field("textMenu", &OptionsPanel::textMenu)
        .Field("controlsMenu", &OptionsPanel::controlsMenu);
}

void OptionsPanel::Run() {
    // PanelMenu clears this flag whenever it changes or unloads a panel, so it has to be set again
    // on each run.
    SceneManager::Instance().inOptions = true;
    if (topMenu != nullptr) {
        menu = topMenu;
        topMenu->selectOnDpad = true;
        topMenu->reselectOnPush = true;
        // The list builds its lines now, not at its start in the next frame, which would drop the
        // selection handler set here.
        if (topMenu->tags.empty()) {
            topMenu->BuildTags();
        }
    }
    SetSubmenu(soundMenu);
    if (topMenu != nullptr) {
        const engine::Ref<OptionsPanel> self(this);
        topMenu->OnSelection = [self](const std::string& line) {
            if (!self) {
                return;
            }
            // A line that names no page leaves the present page as it is.
            if (TextMenu* page = self->PageOfLine(line)) {
                self->SetSubmenu(page);
            }
        };
    }
    Panel::Run();
}

void OptionsPanel::SetSubmenu(TextMenu* submenu) {
    // The page about to be shown is unlinked as well, so choosing it twice does not pile up links,
    // and DOWN cannot lead into a hidden page.
    for (TextMenu* page : {soundMenu, textMenu, controlsMenu}) {
        if (page == nullptr) {
            continue;
        }
        if (topMenu != nullptr) {
            topMenu->UnlinkMenu(page);
            page->UnlinkMenu(topMenu);
        }
        page->GetObject().SetActive(false);
    }
    if (submenu == nullptr) {
        return;
    }
    submenu->GetObject().SetActive(true);
    if (topMenu != nullptr) {
        topMenu->LinkMenu(submenu, InputFlag::DOWN);
        submenu->LinkMenu(topMenu, InputFlag::UP);
    }
}

TextMenu* OptionsPanel::PageOfLine(const std::string& line) const {
    const std::array<TextMenu*, 3> pages = {soundMenu, textMenu, controlsMenu};
    // A line may name its page after a "|", which is never shown: the same in every language.
    const std::size_t bar = line.find('|');
    int index = -1;
    if (bar != std::string::npos) {
        // For "Anzeige|Display" the part after the bar is "Display", index 1, whatever the shown
        // part says.
        index = IndexOf(kNames, InvariantNumber::Trim(std::string_view(line).substr(bar + 1)));
    }
    if (index < 0) {
        // Reached without a bar, or when the text after it is no page name. Without a bar, bar is
        // npos and substr takes the whole line.
        index = IndexOf(LanguageManager::IsJapanese() ? kJapaneseNames : kNames,
                        ShownText(std::string_view(line).substr(0, bar)));
    }
    return index >= 0 ? pages[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace game
