/*
 * Builds the panel that shows the save slots and lets the player load, save or delete the chosen
 * one. Create is the centre: it reads the selected slot from Memory, rewrites both menus as markup
 * and refills the labels, and slot changes and dialogues come back to it. A chosen line goes to
 * OnCommand, which can open a yes/no warning or the naming keyboard; their answers arrive later,
 * in callbacks that test a Ref to the panel first. While IsSaving is set, a rebuild leaves input
 * blocked.
 */
#include "src/menus/LoadMenu.h"

#include "src/audio/AudioManager.h"
#include "src/input/InputManager.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/DrawnInFront.h"
#include "src/menus/KanaKeyboardSource.h"
#include "src/menus/SaveMiniature.h"
#include "src/menus/ScreenDirector.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/LocalizationCode.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/state/SaveFormat.h"
#include "src/state/Utils.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Utf8.h"

#include <cctype>
#include <memory>

namespace game {

namespace {

// A label without a mesh counts as width 0, so SetDateText can subtract widths without a special
// case for it.
float DrawnWidth(const TazzleText& text) {
    const auto& mesh = text.GetMesh();
    return mesh ? mesh->Bounds().width : 0.0f;
}

// Counts characters, not bytes, because the name limit is in characters: "かな" counts as 2 although
// it takes 6 bytes in UTF-8.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for ([[maybe_unused]] const engine::Utf8Char c : engine::Utf8Chars(text)) {
        ++count;
    }
    return count;
}

void SetLabel(const engine::Ref<TazzleText>& label, const std::string& text) {
    if (TazzleText* shown = label.Get()) {
        shown->SetText(text);
    }
}

// Links `from` to `to` in that direction unless it is linked so already or would lead to itself: a
// panel triggered again (its tab chosen a second time) gains no second copy of each link.
void LinkOnce(Menu& from, Menu* to, InputFlag direction) {
    if (to == nullptr || to == &from) {
        return;
    }
    // Target and direction must both match to count as linked already; the same target in another
    // direction still gets its own link.
    if (const auto& links = from.Linkages()) {
        for (const Menu::MenuLink& link : *links) {
            if (link.Target() == to && link.inputDirection == direction) {
                return;
            }
        }
    }
    from.LinkMenu(to, direction);
}

} // namespace

// The quoted names are what the layout data uses, so they must stay in step with it. The key
// "delete" is bound to deleteWarning because delete is a C++ keyword and cannot name a member.
void LoadMenu::Register() {
    engine::RegisterComponent<LoadMenu>("LoadMenu")
        .Extends("Panel")
        .Field("topMenu", &LoadMenu::topMenu)
        .Field("bottomMenu", &LoadMenu::bottomMenu)
        .Field("warningMenu", &LoadMenu::warningMenu)
        .Field("standard", &LoadMenu::standard)
        .Field("warning", &LoadMenu::warning)
        .Field("overwrite", &LoadMenu::overwrite)
        .Field("delete", &LoadMenu::deleteWarning)
        .Field("loadingSprite", &LoadMenu::loadingSprite)
        .Field("slotDisplay", &LoadMenu::slotDisplay)
        .Field("markerRoot", &LoadMenu::markerRoot)
        .Field("displayOffset", &LoadMenu::displayOffset);
}

void LoadMenu::SlotDisplay::DescribeFields(engine::RecordTable<SlotDisplay>& table) {
    table.Field("nameLabel", &SlotDisplay::nameLabel)
        .Field("chapterLabel", &SlotDisplay::chapterLabel)
        .Field("dateLabel", &SlotDisplay::dateLabel)
        .Field("setDisplay", &SlotDisplay::setDisplay);
}

// The quoted names are how these methods are called from outside C++ calls: Create schedules
// "CanExit" by this string, so the two places must change together.
const engine::MessageTable& LoadMenu::Messages() {
    static const auto table = engine::MessageTable::For<LoadMenu>()
                                  .Public("UpdateVariables", &LoadMenu::UpdateVariables)
                                  .Public("CanExit", &LoadMenu::CanExit);
    return table;
}

// ---- Labels ---------------------------------------------------------------------------------------------

std::string LoadMenu::DateLabel(const SaveDate& date) {
    // Only the minutes are padded to two digits: 7 March 2024 at 9:05 gives "3.7.24 | 9:05", and
    // the year 2005 gives "5".
    const SaveDate::Calendar c = date.ToCalendar();
    return std::to_string(c.month) + "." + std::to_string(c.day) + "." + std::to_string(c.year % 100) +
           " | " + std::to_string(c.hour) + ":" + (c.minute < 10 ? "0" : "") + std::to_string(c.minute);
}

// Turns a chapter name into an act number: the three words are tested first and win over any
// digits, otherwise the first run of digits counts, so "Act 3" gives 3. A name with neither gives
// nullopt, and ShowSlot then shows the chapter text itself.
std::optional<int> LoadMenu::ActOfChapter(const std::string& chapter) {
    if (chapter.find("Prologue") != std::string::npos) {
        return 0;
    }
    if (chapter.find("Epilogue") != std::string::npos) {
        return 7;
    }
    if (chapter.find("Endless") != std::string::npos) {
        return 8;
    }
    std::size_t at = 0;
    while (at < chapter.size() && !std::isdigit(static_cast<unsigned char>(chapter[at]))) {
        ++at;
    }
    if (at == chapter.size()) {
        return std::nullopt;
    }
    std::size_t end = at;
    // At most nine digits are taken, so the largest value is 999999999, which fits a 32-bit int
    // and keeps std::stoi from throwing.
    while (end < chapter.size() && end - at < 9 && std::isdigit(static_cast<unsigned char>(chapter[end]))) {
        ++end;
    }
    return std::stoi(chapter.substr(at, end - at));
}

// Trims the text, then adds "!" while a save of that name exists: with "Bob" and "Bob!" taken,
// "Bob" becomes "Bob!!". The loop ends once the name is longer than limit, and an empty text stays
// empty.
std::string LoadMenu::UniqueSaveName(const std::string& text, int limit) {
    std::string name(InvariantNumber::Trim(text));
    while (!name.empty() && Memory::HasSave(name) &&
           CharacterCount(name) <= static_cast<std::size_t>(limit)) {
        name += "!";
    }
    return name;
}

// The date label keeps its right edge: it moves right by its old width and left by its new one.
void LoadMenu::SetDateText(const std::string& text) {
    TazzleText* label = slotDisplay.dateLabel.Get();
    if (label == nullptr) {
        return;
    }
    engine::Object& object = label->GetObject();
    engine::Vector3 at = object.LocalPosition();
    // With x at 100, an old width of 40 and a new one of 30, the label ends at 110, so the right
    // edge stays at 140. The old width must be read before SetText replaces the text.
    at.x += DrawnWidth(*label);
    label->SetText(text);
    at.x -= DrawnWidth(*label);
    object.SetLocalPosition(at);
}

// ---- Rebuilding -----------------------------------------------------------------------------------------

// The main menu's layouts are named "MainMenu" and "JPMainMenu"; either means no game runs. A panel
// inside the pause menu's layout ("PauseMenu", "JPPauseMenu") is over a running game, although that
// layout has a tab of the name "MainMenu" (the way back to the title).
bool LoadMenu::GameRunning() const {
    // The nearest ancestor with one of these names decides, so a pause layout between the panel
    // and a main menu wins.
    for (const engine::Object* above = GetObject().Parent(); above != nullptr; above = above->Parent()) {
        const std::string& name = above->Name();
        if (name == "PauseMenu" || name == "JPPauseMenu") {
            return true;
        }
        if (name == "MainMenu" || name == "JPMainMenu") {
            return false;
        }
    }
    // Without such an ancestor the whole scene is asked: a game counts as running when neither
    // main menu layout is found.
    return GetScene().Find("MainMenu") == nullptr && GetScene().Find("JPMainMenu") == nullptr;
}

void LoadMenu::Run() {
    // The slot goes back to 0 before Create, because Create fills the labels and commands for
    // whatever slot Memory holds.
    Memory::SetSaveSlot(0);
    Create();
    Panel::Run();
}

// Gives the bottom menu the same ways out as the top one, then joins the two vertically. On a
// second trigger the top menu's list already holds its DOWN link to the bottom menu; LinkOnce
// drops that one, as it would link the bottom menu to itself.
void LoadMenu::Trigger() {
    Create();
    engine::Log("--- load panel: shown");
    TextMenu* top = topMenu.Get();
    TextMenu* bottom = bottomMenu.Get();
    if (top == nullptr || bottom == nullptr) {
        return;
    }
    if (const auto& links = top->Linkages()) {
        // Copied first: linking adds to the list being read.
        const std::vector<Menu::MenuLink> copied = *links;
        for (const Menu::MenuLink& link : copied) {
            LinkOnce(*bottom, link.Target(), link.inputDirection);
        }
    }
    LinkOnce(*bottom, top, InputFlag::UP);
    LinkOnce(*top, bottom, InputFlag::DOWN);
}

// Rebuilds the panel for the slot now selected. Unlike Run it leaves Memory's slot alone, since
// the new choice is what has to be shown.
void LoadMenu::UpdateVariables() {
    AudioManager::Instance().PlaySound("switch", 0.8f);
    Create();
}

void LoadMenu::CanExit() {
    canExit = true;
}

// Can run at any time and as often as needed: it starts by undoing what a dialogue or the previous
// slot left behind (hidden normal view, spinning sprite, miniature) before it fills in the current
// slot.
void LoadMenu::Create() {
    // Runs before the files are counted below, so that count and the slot numbers describe the
    // files as they stand after it.
    Memory::DefragmentSaveFiles();
    if (standard != nullptr) {
        standard->SetActive(true);
    }
    if (TazzleSprite* sprite = loadingSprite.Get()) {
        sprite->GetObject().SetActive(false);
    }
    ClearSaveMiniature(slotDisplay.setDisplay);
    Memory::UpdateSaveLength();
    // The slots are the listed slot files (the special saves are not among them).
    count = static_cast<int>(Memory::SaveFiles().size());
    const bool running = GameRunning();
    // A running game gets one empty slot to save into while there are at most three saves. With 2
    // saves the picker has range 0 to 2 and 3 segments; at the title it has 0 to 1 and 2 segments;
    // with 4 saves no empty slot is added.
    const int extra = running && count <= 3 ? 1 : 0;
    const std::string target = GetObject().Name();
    if (TextMenu* top = topMenu.Get()) {
        // Both controls write the same variable, saveSlot, and name this panel's object as their
        // updateTarget. That target is the object's name, so the name must be one that finds this
        // panel. The range ends at the last index, while segments is a number of slots, one more.
        top->SetMenuText(
            "   @CHOOSESLOT@  <leftRight variable=saveSlot range=0," + std::to_string(count - 1 + extra) +
            " rounding=1 increment=1 updateTarget=" + target +
            "><slider checkMemory noInvisible increment=1 min=0 segments=" + std::to_string(count + extra) +
            " string=\"µ \" selected=\"≤ \" variable=saveSlot updateTarget=" + target +
            " padding=2 radio closeColor=250,147,253 openColor=255,255,255>");
    }

    const int s = Memory::SaveSlot();
    const std::string saveLine = "@SAVE@<save slot=\"" + std::to_string(s) + "\"><deselect>\n";
    std::string commands;
    // Slots below count hold a save and offer load and delete, plus save over a running game. The
    // slot past them offers only save, and at the title nothing, which leaves commands empty.
    if (s < count) {
        commands = "@LOAD@<loadSave slot=-1><deselect>\n@DELETE@<delete><deselect>\n";
        if (running) {
            commands += saveLine;
        }
        ShowSlot(SaveDisplayInfo::GetDisplayInfoForSlot(s));
    } else {
        if (TazzleSprite* sprite = loadingSprite.Get()) {
            sprite->GetObject().SetActive(true);
            sprite->PlayNamedAnimation("spin");
        }
        // Each label is written here, even with an empty text, because it would otherwise go on
        // showing the slot viewed before.
        SetLabel(slotDisplay.chapterLabel, "Slot Empty");
        SetDateText("");
        SetLabel(slotDisplay.nameLabel, "");
        engine::Log("--- load panel: " + SaveFormat::GetNameForSlot(s) + " is empty");
        if (running) {
            commands = saveLine;
        }
    }

    if (TextMenu* bottom = bottomMenu.Get()) {
        bottom->noDelay = true;
        const engine::Ref<LoadMenu> self(this);
        // With no commands the old callback has to go along with the old text, so null is passed
        // instead of a handler.
        if (commands.empty()) {
            bottom->SetMenuText("", nullptr, false, true);
        } else {
            bottom->SetMenuText(commands, [self](const std::string& line) {
                if (self) {
                    self->OnCommand(line);
                }
            });
        }
    }
    // A write in progress has its own input block, and a rebuild in the meantime must not lift it.
    // Otherwise this ends the block that OnCommand sets for a load.
    if (!IsSaving) {
        InputManager::SetBlocked(false);
    }
    // Leaving becomes possible only after this short delay. OnCommand cancels the pending call, so
    // a command chosen within the delay keeps the panel closed to leaving.
    Invoke("CanExit", 0.1);
}

// Fills the labels for an occupied slot. The miniature comes last and only with a record, since
// the record says what to build; Create has already cleared the old one.
void LoadMenu::ShowSlot(const SaveDisplayInfo* info) {
    const std::string slotName = SaveFormat::GetNameForSlot(Memory::SaveSlot());
    if (info == nullptr) {
        // A save of an old build, or one whose record does not read.
        SetDateText("Legacy");
        SetLabel(slotDisplay.chapterLabel, "");
        SetLabel(slotDisplay.nameLabel, "");
        engine::Log("--- load panel: " + slotName + " holds a save without its record");
        return;
    }
    SetLabel(slotDisplay.nameLabel, info->DescriptiveName);
    // A save whose two files come from different saves still loads what its state file holds; the
    // date says that it is damaged.
    const std::string date = info->Damaged ? "Damaged" : DateLabel(info->Date);
    SetDateText(date);
    const std::optional<int> act = ActOfChapter(info->Chapter);
    // A chapter that was never set (a game saved before its first act) shows nothing.
    const bool noChapter = info->Chapter == Memory::UNDEFINED_STRING;
    // A recognised act comes first, then the unset marker, which shows as nothing, and last the
    // chapter's own text for names with neither a known word nor a number.
    const std::string chapter = act ? Utils::SaveFileActName(*act) : noChapter ? "" : info->Chapter;
    SetLabel(slotDisplay.chapterLabel, chapter);
    engine::Log("--- load panel: " + slotName + " holds \"" + info->DescriptiveName + "\", chapter \"" +
                chapter + "\", date \"" + date + "\"");
    if (BuildSaveMiniature(markerRoot, slotDisplay.setDisplay, displayOffset, *info) != nullptr) {
        engine::Log("--- load panel: " + slotName + " shows the miniature of " + info->Set);
    }
}

// ---- Commands and their dialogues -----------------------------------------------------------------------

void LoadMenu::OnCommand(const std::string& line) {
    // A rebuild's pending call would let the player leave in the middle of the dialogue.
    CancelInvoke();
    // Stays false until a later Create schedules CanExit again, so each path out of a dialogue has
    // to pass through Create.
    canExit = false;
    const int slot = Memory::SaveSlot();
    std::string existingName;
    // An empty slot leaves existingName empty, which leads straight to the keyboard below. A save
    // without a readable record gets a substitute name, so it still counts as something to
    // overwrite.
    if (slot < count) {
        const SaveDisplayInfo* info = SaveDisplayInfo::GetDisplayInfoForSlot(slot);
        existingName = info ? info->DescriptiveName : "Error Naming Data Slot " + std::to_string(slot);
    }
    // The line is the chosen menu text with its tags, so the tag tells the commands apart in
    // either language. This branch only prepares the screen for the load and starts none itself.
    if (line.find("<loadSave") != std::string::npos) {
        engine::Log("--- load panel: loading " + SaveFormat::GetNameForSlot(slot));
        if (TazzleSprite* sprite = loadingSprite.Get()) {
            ClearSaveMiniature(slotDisplay.setDisplay);
            InputManager::SetBlocked(true);
            sprite->GetObject().SetActive(true);
        }
    }
    // "<loadSave" does not match here, because the bracket must stand directly before "save".
    if (line.find("<save") != std::string::npos) {
        const std::string prompt =
            "<color=255,255,128>" + LanguageManager::ReplaceKey("@SAVE_GAME_AS@") + ":</color> ";
        if (standard != nullptr) {
            // The normal view is hidden for the whole dialogue; Create shows it again.
            standard->SetActive(false);
        }
        if (existingName.empty()) {
            RunSaveKeyboard(prompt, "", slot, "");
        } else {
            RunSaveWarning(prompt, existingName, slot, existingName);
        }
    } else if (line.find("<delete>") != std::string::npos) {
        if (standard != nullptr) {
            standard->SetActive(false);
        }
        RunDeleteWarning(slot);
    }
}

// Gives the choice back to the slot picker after a dialogue. Callers that end a dialogue without
// saving call Create first, so the menu is pushed with its new text.
void LoadMenu::PushTopMenu() {
    if (TextMenu* top = topMenu.Get()) {
        MenuManager::PushMenuNextFrame(top);
    }
}

namespace {

// Shows the warning group with one of its two texts and asks yes or no; answer gets true for yes.
void AskWarning(LoadMenu& panel, bool overwriteText, std::function<void(bool)> answer) {
    // The menu that the command came from leaves the stack first; on a no, the callers push the
    // top menu again.
    MenuManager::PopMenu();
    if (panel.warning != nullptr) {
        panel.warning->SetActive(true);
    }
    if (panel.overwrite != nullptr) {
        panel.overwrite->SetActive(overwriteText);
    }
    if (panel.deleteWarning != nullptr) {
        panel.deleteWarning->SetActive(!overwriteText);
    }
    TextMenu* menu = panel.warningMenu.Get();
    // Without a menu nobody can agree, so the answer is no: both callers then return to the panel,
    // and nothing is overwritten or deleted.
    if (menu == nullptr) {
        engine::LogError("--- load menu: no warning menu; the answer is no");
        answer(false);
        return;
    }
    menu->UpdateCreationTime();
    engine::Log(overwriteText ? "--- load panel: asking to overwrite" : "--- load panel: asking to delete");
    // The language is read once and kept for the callback, so the answer is compared with the
    // words that were really offered, even if the language changes in between.
    const bool japanese = LanguageManager::IsJapanese();
    const engine::Ref<LoadMenu> self(&panel);
    menu->SetMenuText(japanese ? "はい\nいいえ" : "YES\nNO",
                      [self, japanese, answer](const std::string& line) {
                          if (!self) {
                              return;
                          }
                          if (TextMenu* shown = self->warningMenu.Get()) {
                              shown->ClearSelection();
                              shown->OnSelection = nullptr;
                              shown->SetInputEnabled(false);
                          }
                          if (self->warning != nullptr) {
                              self->warning->SetActive(false);
                          }
                          const bool yes = line.find(japanese ? "はい" : "YES") != std::string::npos;
                          engine::Log(yes ? "--- load panel: answered yes" : "--- load panel: answered no");
                          answer(yes);
                      });
    MenuManager::PushMenuNextFrame(menu);
}

} // namespace

void LoadMenu::RunSaveWarning(const std::string& prompt, const std::string& /*entry*/, int slot,
                              const std::string& existingName) {
    // Yes goes on to the keyboard with the existing name; no rebuilds the panel, which also shows
    // the normal view that OnCommand hid.
    const engine::Ref<LoadMenu> self(this);
    AskWarning(*this, true, [self, prompt, slot, existingName](bool yes) {
        if (!self) {
            return;
        }
        if (yes) {
            self->RunSaveKeyboard(prompt, "", slot, existingName);
        } else {
            self->Create();
            self->PushTopMenu();
        }
    });
}

// The slot number is fixed when the question is asked, so the answer applies to that slot and not
// to whatever Memory has selected later.
void LoadMenu::RunDeleteWarning(int slot) {
    const engine::Ref<LoadMenu> self(this);
    AskWarning(*this, false, [self, slot](bool yes) {
        if (!self) {
            return;
        }
        if (yes) {
            Memory::DeleteDesktop(SaveFormat::GetNameForSlot(slot));
            engine::Log("--- load panel: deleted " + SaveFormat::GetNameForSlot(slot));
        }
        // Runs for both answers: after a yes it counts the files again without the deleted save,
        // after a no it restores the view.
        self->Create();
        self->PushTopMenu();
    });
}

void LoadMenu::RunSaveKeyboard(const std::string& prompt, const std::string& /*entry*/, int slot,
                               const std::string& existingName) {
    const bool japanese = LanguageManager::IsJapanese();
    const int limit = japanese ? CHARACTERS_IN_SAVE_UI_JP : CHARACTERS_IN_SAVE_UI;
    BetterKeyboardMenu* keyboard = KanaKeyboard(GetScene(), nullptr, "load menu");
    // The dialogue cannot go on without a keyboard, so the panel is put back as after a no;
    // otherwise the normal view would stay hidden with no menu to use.
    if (keyboard == nullptr) {
        engine::LogError("--- load menu: no kana and roman keyboard to name the save on");
        Create();
        PushTopMenu();
        return;
    }
    // The keyboard lives on the GUI (without one, where its template puts it on the screen), behind the
    // tabbed menu: it is drawn over the panel while open.
    auto inFront = std::make_shared<DrawnInFront>(keyboard->GetObject(), GetObject(), KEYBOARD_NEARER);
    const engine::Ref<LoadMenu> self(this);
    // The number is known only once Subscribe returns, after the callback has been made. Sharing
    // it through a pointer lets the callback read the value stored later.
    const auto subscription = std::make_shared<std::uint64_t>(0);
    *subscription = BetterKeyboardMenu::KeyboardCompleted.Subscribe(
        [self, subscription, slot, limit, japanese, inFront](const std::string& text) {
            // KeyboardCompleted is shared by all users of the keyboard, so this answer must be the
            // only one taken here; a later entry for something else would otherwise be saved as a
            // game.
            BetterKeyboardMenu::KeyboardCompleted.Unsubscribe(*subscription);
            // Done before the panel is tested, so the keyboard gets its old drawing order back
            // even when the panel has gone.
            inFront->Restore();
            if (!self) {
                return;
            }
            // An empty entry means cancelled: no file is touched and the panel is rebuilt at once.
            if (text.empty()) {
                engine::Log("--- load panel: naming cancelled");
                self->Create();
            } else {
                const std::string name = UniqueSaveName(text, limit);
                engine::Log("--- load panel: saving \"" + name + "\" to " + SaveFormat::GetNameForSlot(slot));
                if (TazzleSprite* sprite = self->loadingSprite.Get()) {
                    sprite->GetObject().SetActive(true);
                    if (!japanese) {
                        sprite->PlayNamedAnimation("spinok");
                    }
                }
                // Nothing may take input until the slot's files are written: the panel's commands
                // (load, delete, another save) or an unpause would act on a save half made. The
                // write's end releases it, also when the panel went meanwhile; a block that was on
                // before stays on.
                const bool wasBlocked = InputManager::Blocked();
                // Set before SaveGame is called, so a rebuild during the write finds it set and
                // keeps the block, however soon the write ends.
                self->IsSaving = true;
                InputManager::SetBlocked(true);
                const engine::Ref<LoadMenu> again = self;
                Installed<ScreenDirector>::Get().SaveGame(
                    SaveSlotType::STANDARD, name,
                    [again, name, wasBlocked] {
                        engine::Log("--- load panel: saved \"" + name + "\"");
                        if (again) {
                            // Must be cleared before Create, which lifts the input block only when
                            // no save is running.
                            again->IsSaving = false;
                            again->Create();
                        }
                        // With the panel alive, Create has just lifted the block, so only an
                        // earlier block needs setting again. With the panel gone, Create did not
                        // run, and the state from before the save is restored here.
                        if (wasBlocked || !again) {
                            InputManager::SetBlocked(wasBlocked);
                        }
                    },
                    slot);
            }
            // Reached after a cancel and after a started save alike. In the second case the write
            // may still be running, and the input block keeps the pushed menu from being used
            // until it ends.
            self->PushTopMenu();
        });
    engine::Log("--- load panel: naming the save for " + SaveFormat::GetNameForSlot(slot));
    // Opened only after the subscription above is in place, so its answer cannot be missed.
    keyboard->Create(limit, prompt, japanese ? "japanese" : "mobileEN", false, existingName);
    // Escape leaves the naming for the panel, one step back, and saves nothing.
    keyboard->EscapeCancels = true;
}

} // namespace game
