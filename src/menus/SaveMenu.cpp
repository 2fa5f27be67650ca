#include "src/menus/SaveMenu.h"

#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/menus/DrawnInFront.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/ScreenDirector.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/SaveFormat.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

constexpr std::string_view kNewSaveMark = "<color=255,255,0>+</color>";

} // namespace

void SaveMenu::Register() {
    engine::RegisterComponent<SaveMenu>("SaveMenu")
        .Field("menu", &SaveMenu::menu)
        .Field("loadMenu", &SaveMenu::loadMenu)
        .Field("keyboard", &SaveMenu::keyboard)
        .Field("saving", &SaveMenu::saving);
}

const engine::MessageTable& SaveMenu::Messages() {
    static const auto table =
        engine::MessageTable::For<SaveMenu>().Public("UpdateVariables", &SaveMenu::UpdateVariables);
    return table;
}

void SaveMenu::Start() {
    Memory::SetSaveSlot(4);
    Create();
}

void SaveMenu::UpdateVariables() {
    Create();
}

int SaveMenu::PageCount(int files) {
    return std::max(1, (files + SAVES_PER_PAGE - 1) / SAVES_PER_PAGE);
}

std::optional<int> SaveMenu::SlotForLine(const std::string& line, const std::vector<std::string>& files) {
    if (line.find(kNewSaveMark) != std::string::npos) {
        return static_cast<int>(files.size());
    }
    const std::string_view shown = InvariantNumber::Trim(line);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == shown) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void SaveMenu::Create() {
    // Places in the listing and slot numbers agree only without gaps.
    Memory::DefragmentSaveFiles();
    const std::vector<std::string> files = Memory::SaveFiles();
    const int count = static_cast<int>(files.size());
    const int lastPage = PageCount(count) - 1;
    const std::string target = GetObject().Name();
    std::string text;
    if (count >= 6) {
        engine::Log("=====GOING INTO SAVES?");
        text += LanguageManager::ReplaceKey("@PAGE@") + " <leftRight variable=saveSlot range=0," +
                std::to_string(lastPage) + " rounding=1 increment=1 updateTarget=" + target +
                "><slider noInvisible increment=1 min=0 segments=" + std::to_string(lastPage + 1) +
                " string=„ variable=saveSlot updateTarget=" + target + " padding=2 radio>\n";
    }
    // The new-save line is always offered: a save needs a place to go, and the slot variable that
    // also names the page is never negative.
    text += std::string(kNewSaveMark) + LanguageManager::ReplaceKey("@NEW_SAVE@") + "\n";
    const int page = std::clamp(Memory::SaveSlot(), 0, lastPage);
    int shown = 0;
    for (int i = page * SAVES_PER_PAGE; i < std::min(count, (page + 1) * SAVES_PER_PAGE); ++i) {
        text += files[static_cast<std::size_t>(i)] + "\n";
        ++shown;
    }
    if (count <= SAVES_PER_PAGE) {
        text += "\n";
    }
    for (int i = shown; i < SAVES_PER_PAGE; ++i) {
        text += "\n";
    }
    text += "\n+" + LanguageManager::ReplaceKey("@BACK@");
    if (!loadMenu.empty()) {
        text += " <loadAndPush path=" + loadMenu + ">";
    }
    text += "<remove>";
    if (TextMenu* list = menu.Get()) {
        const engine::Ref<SaveMenu> self(this);
        list->SetMenuText(text, [self](const std::string& line) {
            if (self) {
                self->OnChosen(line);
            }
        });
        MenuManager::PushMenuNextFrame(list);
    }
}

KeyboardMenu* SaveMenu::Keyboard() {
    if (KeyboardMenu* own = keyboard.Get()) {
        return own;
    }
    return Installed<ScreenDirector>::Get().GridKeyboard();
}

void SaveMenu::OnChosen(const std::string& line) {
    if (line.find("<leftRight") != std::string::npos || line.find("<remove>") != std::string::npos) {
        return;
    }
    // The place is fixed now, so a save that comes after the keyboard goes where the player chose.
    const std::optional<int> slot = SlotForLine(line, Memory::SaveFiles());
    if (!slot) {
        return; // an empty place of the page
    }
    KeyboardMenu* entry = Keyboard();
    if (entry == nullptr) {
        engine::LogError("--- save menu: no grid keyboard to name the save on");
        return;
    }
    if (TextMenu* list = menu.Get()) {
        list->SetMenuText("", nullptr, false, true);
        MenuManager::PopMenuIf(list);
        list->SetInputEnabled(false);
    }
    entry->prompt = "<color=255,255,128>" + LanguageManager::ReplaceKey("@SAVE_GAME_AS@") + ":</color>\n";
    entry->showNumbers = true;
    entry->maxLength = NAME_LIMIT;
    entry->canCancel = true;
    const engine::Ref<SaveMenu> self(this);
    const int place = *slot;
    // The GUI's keyboard lies behind the screens placed over the GUI (the pause menu's backdrop): it
    // is drawn over the save screen while it is open.
    auto inFront = std::make_shared<DrawnInFront>(entry->GetObject(), GetObject(), KEYBOARD_NEARER);
    entry->onComplete = [self, place, inFront](const std::string& text) {
        inFront->Restore();
        if (!self) {
            return;
        }
        self->naming = false;
        if (self->backToList) {
            self->backToList = false;
            if (TextMenu* list = self->menu.Get()) {
                list->SetInputEnabled(true);
            }
            self->Create();
            return;
        }
        self->OnNamed(text, place);
    };
    naming = true;
    const bool newSave = line.find(kNewSaveMark) != std::string::npos;
    entry->Create(newSave ? std::string() : std::string(InvariantNumber::Trim(line)), 10, false);
}

InputFlag SaveMenu::InputFlags() const {
    return InputFlag::PAUSE | InputFlag::BACK_NO_KB;
}

void SaveMenu::HandleInput(const InputEvent& event) {
    if (!Any(event.Flags & (InputFlag::PAUSE | InputFlag::BACK_NO_KB)) || closing) {
        return;
    }
    if (naming) {
        KeyboardMenu* entry = Keyboard();
        if (entry != nullptr && entry->_created) {
            engine::Log("--- save menu: back to the list");
            backToList = true;
            entry->Complete();
        }
        return;
    }
    TextMenu* list = menu.Get();
    if (list != nullptr && MenuManager::ActiveMenu() == list &&
        (saving == nullptr || !saving->ActiveSelf())) {
        engine::Log("--- save menu: closed");
        MenuManager::PopMenuIf(list);
        list->SetInputEnabled(false);
        closing = true;
        StartRoutine(DestroyNextFrame());
    }
}

void SaveMenu::OnNamed(const std::string& text, int slot) {
    if (text.empty()) {
        StartRoutine(DestroyNextFrame());
        return;
    }
    const std::string name(InvariantNumber::Trim(text));
    if (saving != nullptr) {
        saving->SetActive(true);
    }
    engine::Log("--- save menu: saving \"" + name + "\" to " + SaveFormat::GetNameForSlot(slot));
    // The keyboard has closed and handed the focus back to what lies under the screen (the set's
    // objects, the ring): nothing may take input until the slot's files are written, so that the
    // story cannot move on under a save half made. The write's end releases it, even when the
    // screen went meanwhile; a block that was on before stays on.
    const bool wasBlocked = InputManager::Blocked();
    InputManager::SetBlocked(true);
    const engine::Ref<SaveMenu> self(this);
    Installed<ScreenDirector>::Get().SaveGame(
        SaveSlotType::STANDARD, name,
        [self, name, wasBlocked] {
            InputManager::SetBlocked(wasBlocked);
            engine::Log("--- save menu: saved \"" + name + "\"");
            if (self) {
                self->StartRoutine(self->DestroyNextFrame());
            }
        },
        slot);
}

engine::Routine SaveMenu::DestroyNextFrame() {
    co_await engine::EndOfFrame();
    GetScene().Destroy(&GetObject());
}

} // namespace game
