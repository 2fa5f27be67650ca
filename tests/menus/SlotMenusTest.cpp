// The load panel and the save screen over slot files in a temporary data folder: the selector and
// the commands for each number of saves, the slot labels, the warnings and their answers, naming a
// save (the kana and roman keyboard for the panel, the grid keyboard for the save screen) and the
// slot each save goes to.
#include "src/input/InputManager.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/Letter.h"
#include "src/menus/LoadMenu.h"
#include "src/menus/MapMarker.h"
#include "src/menus/SaveMenu.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/state/detail/StateStorage.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Panel.h"
#include "src/ui/TextMenu.h"
#include "tests/menus/FakeScreens.h"
#include "tests/ui/MenuFixture.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace menustest {
namespace {

using game::LoadMenu;
using game::Memory;
using game::SaveDate;
using game::SaveDisplayInfo;
using game::SaveMenu;
using game::TextMenu;
using game::detail::StateStorage;

// Builds the load panel or the save screen in a stepped scene, drives it by calling its menu
// callbacks and keyboards directly, and checks menu text, labels, slot files and the saves a fake
// director recorded. Slot files are written first, then Memory is given the slot, then Create or
// UpdateVariables reads both; a change made afterwards shows at the next rebuild. Language, input
// block, save slot and the KeyboardCompleted handlers are static state shared between tests, so
// tests that change them must mind what they leave behind. The director keeps the callback that
// ends a save, so a test can stop in the middle of a write and end it when it likes.
class SlotMenusTest : public menutest::MenuFixture {
protected:
    SlotMenusTest() {
        WriteClip("Audio/SFX/Type", 0.2);
        WriteClip("Audio/SFX/Error", 0.2);
        WriteClip("Audio/SFX/switch", 0.2);
        // The folder has to exist before MakeSave writes its first slot file.
        EXPECT_TRUE(StateStorage::CreateFolder().Ok());
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
        // Handlers left by a keyboard that was not completed would otherwise run in the next test,
        // on a panel that is gone. The destructor clears them too.
        game::BetterKeyboardMenu::KeyboardCompleted.Clear();
    }
    ~SlotMenusTest() override {
        game::BetterKeyboardMenu::KeyboardCompleted.Clear();
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
    }

    // Writes SlotN.vyn and, when record is true, SlotN.meta with what the panel displays. Without
    // the record the slot still counts as a save, and the panel labels it "Legacy". The ASSERTs
    // end this helper but not the test that called it.
    void MakeSave(int slot, const std::string& name, const std::string& chapter, SaveDate date,
                  bool record = true) {
        const std::string base = "Slot" + std::to_string(slot);
        ASSERT_TRUE(StateStorage::WriteTable(base + ".vyn", {{"$name", name}}).Ok());
        if (record) {
            SaveDisplayInfo info;
            info.DescriptiveName = name;
            info.Chapter = chapter;
            info.Date = date;
            ASSERT_TRUE(StateStorage::WriteDisplayInfo(base + ".meta", info).Ok());
        }
    }
    // Fills slots 0 to count - 1 without gaps, dated on successive days: slot 0 on 1 January, slot
    // 10 on 11 January. Files of higher slots from an earlier call stay, so a smaller count does
    // not shrink the folder.
    void MakeSaves(int count) {
        for (int i = 0; i < count; ++i) {
            MakeSave(i, "Save " + std::to_string(i), "Chapter 1", SaveDate::FromCalendar(2026, 1, 1 + i));
        }
    }

    TextMenu* MakeTextMenu(const std::string& name, engine::Object* parent) {
        engine::Object* object = stepper.Scene().CreateObject(name, parent);
        object->AddComponent<game::TazzleText>();
        return object->AddComponent<TextMenu>();
    }
    game::TazzleText* MakeLabel(const std::string& name, engine::Object* parent) {
        return stepper.Scene().CreateObject(name, parent)->AddComponent<game::TazzleText>();
    }

    // The load panel with every piece its layout gives it; at the main menu when asked.
    LoadMenu* MakeLoadPanel(bool atMainMenu) {
        // A root object with this name is enough for the panel to take itself as shown at the main
        // menu. It must be in the scene before the test calls Create, which picks the range and
        // the commands.
        if (atMainMenu) {
            stepper.Scene().CreateObject("MainMenu");
        }
        engine::Object* root = stepper.Scene().CreateObject("LoadPanel");
        auto* panel = root->AddComponent<LoadMenu>();
        panel->standard = stepper.Scene().CreateObject("Standard", root);
        panel->warning = stepper.Scene().CreateObject("Warning", root);
        panel->overwrite = stepper.Scene().CreateObject("Overwrite", panel->warning);
        panel->deleteWarning = stepper.Scene().CreateObject("Delete", panel->warning);
        panel->topMenu = MakeTextMenu("Top", panel->standard);
        panel->bottomMenu = MakeTextMenu("Bottom", panel->standard);
        panel->warningMenu = MakeTextMenu("Answer", panel->warning);
        panel->slotDisplay.nameLabel = MakeLabel("Name", panel->standard);
        panel->slotDisplay.chapterLabel = MakeLabel("Chapter", panel->standard);
        panel->slotDisplay.dateLabel = MakeLabel("Date", panel->standard);
        // The panel reaches its keyboard through the director, so both pointers are set to the new
        // one. A second call leaves the earlier keyboard in the scene unless the test destroys it.
        jpKeyboard = stepper.Scene().CreateObject("JPKeyboard")->AddComponent<game::BetterKeyboardMenu>();
        screens.director.keyboard = jpKeyboard;
        stepper.Step();
        return panel;
    }
    // A label that is not set reads the same as one with no text, so an expected "" does not prove
    // that the label exists.
    static std::string Text(const engine::Ref<game::TazzleText>& label) { return label ? label->Text() : ""; }
    // Blank lines are kept in the result; tests that compare commands drop them first.
    static std::vector<std::string> Lines(const TextMenu& menu) {
        std::vector<std::string> lines;
        for (const auto& item : menu.menuItems) {
            lines.push_back(item.line);
        }
        return lines;
    }
    // Chooses the menu's line that holds this text.
    static void Choose(TextMenu& menu, const std::string& part) {
        // Takes the first line that contains the text and passes the whole line to the callback,
        // without going through input or focus. A part such as "<save" leaves out the closing
        // bracket, so it matches whatever follows in the tag.
        for (const auto& item : menu.menuItems) {
            if (item.line.find(part) != std::string::npos) {
                ASSERT_TRUE(menu.OnSelection) << part;
                // Copied before the call, because choosing a line can rebuild this very menu and
                // replace OnSelection while it is still running.
                const auto callback = menu.OnSelection;
                callback(item.line);
                return;
            }
        }
        FAIL() << "no line with " << part;
    }

    // Declared before screens, which is constructed from it: members are initialised in the order
    // of their declaration.
    dialoguetest::FakeStage stage;
    FakeScreens screens{stage};
    game::BetterKeyboardMenu* jpKeyboard = nullptr;
};

// ---- Labels -------------------------------------------------------------------------------------

TEST(SlotLabelsTest, DatesAndChapters) {
    // Month, day and two-digit year without padding, then the hour as it is and the minute with
    // two digits: 9 March 2019 at 14:05 gives "3.9.19 | 14:05", and nine o'clock gives "9:00", not
    // "09:00".
    EXPECT_EQ(LoadMenu::DateLabel(SaveDate::FromCalendar(2019, 3, 9, 14, 5)), "3.9.19 | 14:05");
    EXPECT_EQ(LoadMenu::DateLabel(SaveDate::FromCalendar(2020, 1, 1, 9, 0)), "1.1.20 | 9:00");
    // A number in the title wins, and the first one counts: "Act 12 part 2" gives 12. Prologue,
    // Epilogue and Endless have fixed acts, and a title with neither a number nor a known word has
    // none.
    const std::pair<const char*, std::optional<int>> chapters[] = {
        {"Prologue", 0}, {"Chapter 3", 3},      {"Epilogue", 7},
        {"Endless", 8},  {"Act 12 part 2", 12}, {"Intermission", std::nullopt}};
    for (const auto& [chapter, act] : chapters) {
        EXPECT_EQ(LoadMenu::ActOfChapter(chapter), act) << chapter;
    }
}

// ---- The load panel -----------------------------------------------------------------------------

struct PanelCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold no
    // spaces.
    const char* name;
    int saves;
    bool atMainMenu;
    // Made the current slot before Create. It may equal the number of saves, which selects the
    // spare slot.
    int slot;
    const char* range;    // the selector's range
    const char* segments; // the selector's segments
    // The labels in menu order, without their tags and without blank lines.
    std::vector<std::string> commands;
};

class LoadPanelCommands : public SlotMenusTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(LoadPanelCommands, FollowTheSavesAndWhereThePanelIsShown) {
    const PanelCase& c = GetParam();
    MakeSaves(c.saves);
    LoadMenu* panel = MakeLoadPanel(c.atMainMenu);
    Memory::SetSaveSlot(c.slot);
    panel->Create();
    const std::string top = panel->topMenu->textOptions;
    // The space at the end closes the number: "range=0,1" alone would also be found in
    // "range=0,10".
    EXPECT_NE(top.find(std::string("range=") + c.range + " "), std::string::npos) << top;
    EXPECT_NE(top.find(std::string("segments=") + c.segments + " "), std::string::npos) << top;
    std::vector<std::string> commands;
    for (const std::string& line : Lines(*panel->bottomMenu)) {
        if (!line.empty()) {
            // A command is a label followed by its tag, so the cut at '<' leaves "@LOAD@". A line
            // without a tag stays whole, as substr then gets npos.
            commands.push_back(line.substr(0, line.find('<')));
        }
    }
    EXPECT_EQ(commands, c.commands);
}

// The range runs from 0 to the last slot that can be selected, and segments is their number. Two
// saves at the main menu give 0,1 and 2. In a game a spare slot for a new save is added, so three
// saves give 0,3 and 4; four saves get no spare and end at the same 0,3. With no saves at the main
// menu the range is the empty 0,-1. The spare slot offers nothing but saving.
INSTANTIATE_TEST_SUITE_P(
    Saves, LoadPanelCommands,
    ::testing::Values(
        PanelCase{"NoSavesAtTheMainMenu", 0, true, 0, "0,-1", "0", {}},
        PanelCase{"AMainMenuSave", 2, true, 1, "0,1", "2", {"@LOAD@", "@DELETE@"}},
        PanelCase{"ThreeSavesInAGame", 3, false, 1, "0,3", "4", {"@LOAD@", "@DELETE@", "@SAVE@"}},
        PanelCase{"TheSpareSlot", 3, false, 3, "0,3", "4", {"@SAVE@"}},
        PanelCase{"FourSavesHaveNoSpare", 4, false, 3, "0,3", "4", {"@LOAD@", "@DELETE@", "@SAVE@"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause menu's layout has a tab named "MainMenu" (the way to the title); a panel inside that
// layout is still over a running game and offers its save command on the spare slot.
TEST_F(SlotMenusTest, APanelInThePauseMenuOffersToSaveThoughATabIsNamedMainMenu) {
    for (const char* layout : {"PauseMenu", "JPPauseMenu"}) {
        engine::Object* pause = stepper.Scene().CreateObject(layout);
        stepper.Scene().CreateObject("MainMenu", pause);
        // Built with false, so the one object named "MainMenu" that belongs to this round is the
        // tab under the pause layout.
        LoadMenu* panel = MakeLoadPanel(false);
        // The panel starts as a root object and has to be moved before Create, which looks at
        // where it stands.
        panel->GetObject().SetParent(pause);
        Memory::SetSaveSlot(0);
        panel->Create();
        std::vector<std::string> commands;
        for (const std::string& line : Lines(*panel->bottomMenu)) {
            if (!line.empty()) {
                commands.push_back(line.substr(0, line.find('<')));
            }
        }
        EXPECT_EQ(commands, std::vector<std::string>{"@SAVE@"}) << layout;
        // With no saves the spare slot is the single choice, hence 0 to 0; a panel that took the
        // tab for the main menu would give 0,-1.
        EXPECT_NE(panel->topMenu->textOptions.find("range=0,0 "), std::string::npos) << layout;
        // The panel is now a child of the layout and goes with it. The step lets the removal take
        // effect before the next layout is built.
        stepper.Scene().Destroy(pause);
        stepper.Step();
    }
}

TEST_F(SlotMenusTest, ThePanelShowsTheSlotsNameChapterAndDateOrWhatItLacks) {
    MakeSave(0, "Harbour", "Chapter 3", SaveDate::FromCalendar(2019, 3, 9, 14, 5));
    // A table without a record: the slot is in use, but there is no name, chapter or date to show.
    MakeSave(1, "", "", SaveDate{}, false);
    LoadMenu* panel = MakeLoadPanel(false);
    panel->Create();
    EXPECT_EQ(Text(panel->slotDisplay.nameLabel), "Harbour");
    EXPECT_EQ(Text(panel->slotDisplay.chapterLabel), "Chapter 3");
    EXPECT_EQ(Text(panel->slotDisplay.dateLabel), "3.9.19 | 14:05");
    Memory::SetSaveSlot(1);
    // Setting the slot alone changes no label; the panel reads it again here.
    panel->UpdateVariables();
    EXPECT_EQ(Text(panel->slotDisplay.dateLabel), "Legacy");
    EXPECT_EQ(Text(panel->slotDisplay.nameLabel), "");
    // Slot 2 follows the two saves and has no file. The message for that goes in the chapter
    // label, and the date is cleared so that nothing of the previous slot remains.
    Memory::SetSaveSlot(2);
    panel->UpdateVariables();
    EXPECT_EQ(Text(panel->slotDisplay.chapterLabel), "Slot Empty");
    EXPECT_EQ(Text(panel->slotDisplay.dateLabel), "");
}

// Deleting slot 0 of three closes the gap: the saves of slots 1 and 2 become 0 and 1. That is why
// Slot2.vyn is the file that disappears and why slot 0 then shows "Save 1".
TEST_F(SlotMenusTest, DeletingAfterYesRemovesTheSlotAndTheLaterSavesMoveUp) {
    MakeSaves(3);
    LoadMenu* panel = MakeLoadPanel(false);
    Memory::SetSaveSlot(0);
    panel->Create();
    Choose(*panel->bottomMenu, "<delete>");
    EXPECT_FALSE(panel->canExit);
    EXPECT_TRUE(panel->warning->ActiveSelf());
    EXPECT_TRUE(panel->deleteWarning->ActiveSelf());
    EXPECT_FALSE(panel->overwrite->ActiveSelf());
    EXPECT_EQ(Lines(*panel->warningMenu), (std::vector<std::string>{"YES", "NO"}));
    Choose(*panel->warningMenu, "NO");
    // The last file is the one to look at, since any deletion would have removed it through the
    // moving up.
    EXPECT_TRUE(data.Has("Slot2.vyn"));
    Choose(*panel->bottomMenu, "<delete>");
    Choose(*panel->warningMenu, "YES");
    EXPECT_FALSE(panel->warning->ActiveSelf());
    EXPECT_FALSE(data.Has("Slot2.vyn"));
    EXPECT_EQ(Text(panel->slotDisplay.nameLabel), "Save 1");
    // Leaving is allowed again a short time after the rebuild, not at once, so the test lets that
    // time pass.
    stepper.StepSeconds(0.2);
    EXPECT_TRUE(panel->canExit);
}

TEST_F(SlotMenusTest, OverwritingAsksFirstThenNamesTheSaveOnTheKanaKeyboard) {
    // The save's name equals its file name without the extension, which is what makes the name
    // kept from the keyboard collide further down.
    MakeSave(0, "Slot0", "Prologue", SaveDate::FromCalendar(2026, 1, 1));
    LoadMenu* panel = MakeLoadPanel(false);
    panel->Create();
    Choose(*panel->bottomMenu, "<save");
    EXPECT_TRUE(panel->overwrite->ActiveSelf());
    EXPECT_FALSE(panel->standard->ActiveSelf());
    Choose(*panel->warningMenu, "NO");
    EXPECT_TRUE(screens.director.saves.empty());
    EXPECT_TRUE(panel->standard->ActiveSelf());

    Choose(*panel->bottomMenu, "<save");
    Choose(*panel->warningMenu, "YES");
    ASSERT_TRUE(jpKeyboard->KeyboardIsActive);
    EXPECT_EQ(jpKeyboard->currentLayout, game::KeyboardMenus::MobileENUpperABC);
    // The keyboard opens with the old name typed in, so completing it at once keeps that name.
    EXPECT_EQ(jpKeyboard->TypedText(), "Slot0");
    EXPECT_EQ(jpKeyboard->CurrentMaxLength, LoadMenu::CHARACTERS_IN_SAVE_UI);
    jpKeyboard->Complete();
    // A save of that name exists: the display name gets a mark.
    EXPECT_EQ(screens.director.saves, (std::vector<std::string>{"0 Slot0!"}));
    // The panel must drop its handler once the name is in, or the next use of the keyboard would
    // save again.
    EXPECT_FALSE(game::BetterKeyboardMenu::KeyboardCompleted.HasHandlers());
}

// The panel's commands and the pause menu take no input while the save is written: the write's end
// rebuilds the panel and releases input, or puts back the block that was on, also when the panel went.
TEST_F(SlotMenusTest, InputStaysBlockedWhileThePanelsSaveIsWritten) {
    struct Case {
        const char* name;
        bool blockedBefore;
        bool panelGoes;
    };
    for (const Case c : {Case{"free before", false, false}, Case{"blocked before", true, false},
                         Case{"the panel goes", false, true}}) {
        SCOPED_TRACE(c.name);
        MakeSaves(1);
        LoadMenu* panel = MakeLoadPanel(false);
        // One save fills slot 0, so slot 1 is the spare one and the keyboard opens without an
        // overwrite warning.
        Memory::SetSaveSlot(1);
        panel->Create();
        Choose(*panel->bottomMenu, "<save");
        ASSERT_TRUE(jpKeyboard->KeyboardIsActive);
        for (const char32_t letter : {U'A', U'd', U'a'}) {
            jpKeyboard->CharacterTyped(letter);
        }
        // Set after the keyboard has opened and before it completes, because the save starts at
        // completion and has to remember the state it finds there.
        game::InputManager::SetBlocked(c.blockedBefore);
        jpKeyboard->Complete();
        // The director holds this callback instead of running it, so from here until it is called
        // the write counts as unfinished.
        ASSERT_TRUE(screens.director.pendingSaveFinish);
        EXPECT_TRUE(game::InputManager::Blocked());
        EXPECT_TRUE(panel->IsSaving);
        panel->Create();
        EXPECT_TRUE(game::InputManager::Blocked()) << "a rebuild during the write keeps the block";
        if (c.panelGoes) {
            // The callback outlives the panel in this case, so it must be able to release input
            // without it.
            stepper.Scene().Destroy(&panel->GetObject());
            stepper.Step();
        }
        // The stored callback is emptied before it runs, so the check in the next round cannot
        // pass on one left from this round.
        std::exchange(screens.director.pendingSaveFinish, nullptr)();
        EXPECT_EQ(game::InputManager::Blocked(), c.blockedBefore);
        // After the panel has been destroyed its pointer must not be used, so its state is read in
        // the other cases only.
        if (!c.panelGoes) {
            EXPECT_FALSE(panel->IsSaving);
            stepper.Scene().Destroy(&panel->GetObject());
        }
        stepper.Scene().Destroy(&jpKeyboard->GetObject());
        stepper.Step();
        // The block is static and the "blocked before" case ends with it on; it must not reach the
        // next round or another test.
        game::InputManager::SetBlocked(false);
        screens.director.saves.clear();
    }
}

// There is nothing to overwrite in slot 1, so no question is asked. Completing with no text
// records no save and brings the standard view back.
TEST_F(SlotMenusTest, AnEmptySlotGoesStraightToTheKeyboardAndAnEmptyNameSavesNothing) {
    MakeSaves(1);
    LoadMenu* panel = MakeLoadPanel(false);
    Memory::SetSaveSlot(1);
    panel->Create();
    Choose(*panel->bottomMenu, "<save");
    ASSERT_TRUE(jpKeyboard->KeyboardIsActive);
    EXPECT_EQ(jpKeyboard->TypedText(), "");
    jpKeyboard->Complete();
    EXPECT_TRUE(screens.director.saves.empty());
    EXPECT_TRUE(panel->standard->ActiveSelf());
}

TEST_F(SlotMenusTest, JapaneseAnswersAndNamesInKana) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    LoadMenu* panel = MakeLoadPanel(false);
    // Built once with no saves and again after one is written: Create may be repeated and picks up
    // the files it finds each time.
    panel->Create();
    MakeSaves(1);
    panel->Create();
    Choose(*panel->bottomMenu, "<delete>");
    EXPECT_EQ(Lines(*panel->warningMenu), (std::vector<std::string>{"はい", "いいえ"}));
    Choose(*panel->warningMenu, "いいえ");
    Choose(*panel->bottomMenu, "<save");
    Choose(*panel->warningMenu, "はい");
    // The language decides both the first layout and the length limit, which for Japanese is a
    // constant of its own.
    EXPECT_EQ(jpKeyboard->currentLayout, game::KeyboardMenus::Hiragana);
    EXPECT_EQ(jpKeyboard->CurrentMaxLength, LoadMenu::CHARACTERS_IN_SAVE_UI_JP);
}

// Spanish has no answers of its own here: the warning shows the English words, and the choice must
// be recognised by them. Slot 1 is the last save, so its file goes and none moves up.
TEST_F(SlotMenusTest, SpanishConfirmsWithYes) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::ES);
    MakeSaves(2);
    LoadMenu* panel = MakeLoadPanel(false);
    Memory::SetSaveSlot(1);
    panel->Create();
    Choose(*panel->bottomMenu, "<delete>");
    EXPECT_EQ(Lines(*panel->warningMenu), (std::vector<std::string>{"YES", "NO"}));
    Choose(*panel->warningMenu, "YES");
    EXPECT_FALSE(data.Has("Slot1.vyn"));
}

TEST_F(SlotMenusTest, UniqueNamesGetAtMostOneMarkAtTheLimit) {
    MakeSaves(1);
    // A name of exactly 16 characters, the limit passed below, with a file to collide with.
    ASSERT_TRUE(StateStorage::WriteTable("abcdefghijklmnop.vyn", {{"a", "b"}}).Ok());
    // Spaces at both ends go first, so "  Slot0 " is compared as "Slot0", meets Slot0.vyn and gets
    // its mark. The comparison is with file names: the save in that slot is called "Save 0". At
    // the limit the mark is still added, which makes 17 characters, and a name of spaces ends up
    // empty.
    EXPECT_EQ(LoadMenu::UniqueSaveName("  Slot0 ", 16), "Slot0!");
    EXPECT_EQ(LoadMenu::UniqueSaveName("abcdefghijklmnop", 16), "abcdefghijklmnop!");
    EXPECT_EQ(LoadMenu::UniqueSaveName("Fresh", 16), "Fresh");
    EXPECT_EQ(LoadMenu::UniqueSaveName("   ", 16), "");
}

// ---- The load panel as a page of the tabbed menu ------------------------------------------------

// The panel template of the game copied under a panel root, as the tabbed menu shows it: run as a
// preview, triggered when its tab is chosen, its menu given the focus by the tabbed menu.
class LoadPanelPage : public SlotMenusTest {
protected:
    // Away from the origin, so a page that was placed in world units instead of relative to its
    // root would fall outside the expected area.
    static constexpr engine::Vector3 kPanelRoot{-72, -80, -4};

    LoadPanelPage() {
        // The fixture is constructed anew for each test, while a static local runs its initialiser
        // once in the process, so the types are registered a single time.
        static const bool registered = [] {
            game::Panel::Register();
            LoadMenu::Register();
            game::MapMarker::Register();
            return true;
        }();
        (void)registered;
        // The page's layout, its markers' miniatures and what they draw with, as the game ships them.
        std::vector<std::string> files = {"Menus/LoadPanel.json", "Fonts/Unifont.json", "Fonts/Unifont.png"};
        for (const char* sheet : {"Interface", "SlotMenus", "Hero", "Cast"}) {
            files.push_back(std::string("Sprites/") + sheet + ".json");
            files.push_back(std::string("Sprites/") + sheet + ".png");
        }
        for (const char* set :
             {"SunsetApartment", "BrineStreet", "LowLantern", "PumpStation", "SignalHouse"}) {
            files.push_back(std::string("MapPreviews/") + set + ".json");
            files.push_back(std::string("Sprites/") + set + ".json");
            files.push_back(std::string("Sprites/") + set + ".png");
        }
        for (const std::string& file : files) {
            // VYN_TEST_CONTENT has to name the folder with the game's content. Binary mode keeps
            // the bytes of the images unchanged.
            std::ifstream in(std::filesystem::path(std::getenv("VYN_TEST_CONTENT")) / file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // A file that cannot be opened gives empty text, so this reports it by name before an
            // empty copy is written.
            EXPECT_FALSE(text.str().empty()) << file;
            content.Write(file, text.str());
        }
    }

    // Follows the order of the tabbed menu: copy the template under the root, Run, link back to
    // the tabs, Trigger, then push the menu for focus. Returns null when the template does not
    // load.
    LoadMenu* ShowPage(bool atMainMenu) {
        if (atMainMenu) {
            stepper.Scene().CreateObject("JPMainMenu");
        }
        panelRoot = stepper.Scene().CreateObject("PanelRoot");
        panelRoot->SetPosition(kPanelRoot);
        tabs = MakeTextMenu("Tabs", nullptr);
        jpKeyboard = stepper.Scene().CreateObject("JPKeyboard")->AddComponent<game::BetterKeyboardMenu>();
        screens.director.keyboard = jpKeyboard;
        auto loaded = content.Resources().TryLoad<engine::Template>("Menus/LoadPanel");
        EXPECT_TRUE(static_cast<bool>(loaded)) << loaded.Error();
        std::shared_ptr<const engine::Template> source = loaded ? loaded.Value() : nullptr;
        // ASSERT cannot be used in a function that returns a value, so the EXPECT above records
        // the failure and this return ends the set-up.
        if (source == nullptr) {
            return nullptr;
        }
        engine::Object* copy = stepper.Scene().Instantiate(*source, panelRoot);
        copy->SetLocalPosition({0, 0, 0});
        auto* panel = copy->GetComponent<LoadMenu>();
        EXPECT_NE(panel, nullptr);
        panel->Run();
        // The tabbed menu's way back to the tab row.
        panel->topMenu->LinkMenu(tabs, game::InputFlag::LEFT);
        // Comes after the link to the tabs, because Trigger hands the selector's way back on to
        // the commands; linked later, the lower menu would lack it.
        panel->Trigger();
        game::MenuManager::PushMenu(panel->menu);
        stepper.Step();
        return panel;
    }
    // Every object of the page that draws (the markers' templates are no part of it), relative to
    // the panel root.
    void ExpectInsideThePanelArea(engine::Object& object) {
        // Leaves out this object and everything below it, as the recursion stops here.
        if (&object == panelRoot->FindChild("LoadPanel/Markers")) {
            return;
        }
        // Relative to the root, so the limits hold wherever the root stands. A world position of
        // (152, 80, -13) becomes (224, 160, -9), the far corner still allowed.
        const engine::Vector3 at = object.Position() - kPanelRoot;
        // What draws (the texts' hit areas are boxes placed in world units and draw nothing).
        if (object.GetComponent<game::TazzleText>() != nullptr ||
            object.GetComponent<game::TazzleSprite>() != nullptr) {
            EXPECT_TRUE(at.x >= 0 && at.x <= 224 && at.y >= 0 && at.y <= 160) << object.Name();
            EXPECT_TRUE(at.z <= -1 && at.z >= -9)
                << object.Parent()->Name() << "/" << object.Name() << " at z " << at.z;
        }
        for (engine::Object* child : object.Children()) {
            ExpectInsideThePanelArea(*child);
        }
    }
    // Counts links instead of looking for one, so that a link added twice shows up. A menu without
    // linkages counts as 0.
    static int LinksOf(const game::Menu& menu, const game::Menu* to, game::InputFlag direction) {
        int n = 0;
        for (const auto& link : menu.Linkages().value_or(std::vector<game::Menu::MenuLink>{})) {
            n += link.Target() == to && link.inputDirection == direction ? 1 : 0;
        }
        return n;
    }

    engine::Object* panelRoot = nullptr;
    TextMenu* tabs = nullptr;
};

TEST_F(LoadPanelPage, ThePageDrawsInsideThePanelAreaWithTheMiniatureOfTheSavedSet) {
    MakeSave(0, "Harbour", "Chapter 3", SaveDate::FromCalendar(2019, 3, 9, 14, 5));
    {
        // Replaces the record from MakeSave, which names no set, with one that has the set and the
        // objects the miniature needs.
        SaveDisplayInfo record;
        record.DescriptiveName = "Harbour";
        record.Chapter = "Chapter 3";
        record.Set = "PumpStation";
        record.ActiveObjects = {"Backdrop", "Hero"};
        ASSERT_TRUE(StateStorage::WriteDisplayInfo("Slot0.meta", record).Ok());
    }
    LoadMenu* panel = ShowPage(false);
    ASSERT_NE(panel->slotDisplay.setDisplay, nullptr);
    ASSERT_EQ(panel->slotDisplay.setDisplay->Children().size(), 1u);
    // Run and Trigger each rebuild the page; only the last miniature is left.
    ASSERT_FALSE(screens.director.savePreviews.empty());
    // The act number from "Chapter 3", then the active objects in the order of the record.
    EXPECT_EQ(screens.director.savePreviews.back(), "3: Backdrop Hero");
    ExpectInsideThePanelArea(panel->GetObject());
    // Another slot, and back: one miniature at a time; an empty slot shows none.
    Memory::SetSaveSlot(1);
    panel->UpdateVariables();
    EXPECT_TRUE(panel->slotDisplay.setDisplay->Children().empty());
    Memory::SetSaveSlot(0);
    panel->UpdateVariables();
    EXPECT_EQ(panel->slotDisplay.setDisplay->Children().size(), 1u);
}

TEST_F(LoadPanelPage, TriggerLinksTheTwoMenusOnceAndCarriesTheWayBackToTheTabs) {
    MakeSaves(2);
    LoadMenu* panel = ShowPage(false);
    // ShowPage has triggered the page already; this second time must not add the links again,
    // which is why the counts below are exactly 1.
    panel->Trigger();
    const TextMenu& top = *panel->topMenu;
    const TextMenu& bottom = *panel->bottomMenu;
    EXPECT_EQ(LinksOf(top, &bottom, game::InputFlag::DOWN), 1);
    EXPECT_EQ(LinksOf(bottom, &top, game::InputFlag::UP), 1);
    EXPECT_EQ(LinksOf(bottom, tabs, game::InputFlag::LEFT), 1);
    // The lower menu takes over the selector's way to the tabs but not its DOWN link, which would
    // lead from the commands back to themselves.
    EXPECT_EQ(LinksOf(bottom, &bottom, game::InputFlag::DOWN), 0);
    // Down from the selector reaches the commands.
    EXPECT_EQ(game::MenuManager::ActiveMenu(), panel->topMenu.Get());
    EXPECT_TRUE(panel->topMenu->CheckMenuLinks(game::InputEvent(game::InputFlag::DOWN)));
    // The focus is read after a frame, once the change of menu has taken effect.
    stepper.Step();
    EXPECT_EQ(game::MenuManager::ActiveMenu(), panel->bottomMenu.Get());
}

TEST_F(LoadPanelPage, AtTheJapaneseMainMenuThereIsNoSaveCommandAndNoSpareSlot) {
    MakeSaves(2);
    LoadMenu* panel = ShowPage(true);
    // Two saves give slots 0 and 1. The object is named "JPMainMenu" here, and it must count as
    // the main menu just as "MainMenu" does.
    EXPECT_NE(panel->topMenu->textOptions.find("range=0,1 "), std::string::npos)
        << panel->topMenu->textOptions;
    for (const std::string& line : Lines(*panel->bottomMenu)) {
        EXPECT_EQ(line.find("<save"), std::string::npos) << line;
    }
}

TEST_F(LoadPanelPage, LeavingWaitsForTheRebuildAfterACommandAndTheKeyboardIsDrawnOverThePage) {
    MakeSaves(1);
    LoadMenu* panel = ShowPage(false);
    // Lets the release that followed the rebuilds in ShowPage run, so that the page starts from a
    // state in which it can be left.
    stepper.StepSeconds(0.2);
    ASSERT_TRUE(panel->canExit);
    // A rebuild just before the command: its pending call must not let the player leave mid-way.
    Memory::SetSaveSlot(1);
    panel->UpdateVariables();
    Choose(*panel->bottomMenu, "<save");
    EXPECT_FALSE(panel->canExit);
    // Longer than the delay of the release started by UpdateVariables. Had the command not
    // cancelled it, canExit would be true by now.
    stepper.StepSeconds(0.3);
    EXPECT_FALSE(panel->canExit);
    ASSERT_TRUE(jpKeyboard->KeyboardIsActive);
    // Smaller z is drawn in front. The page reaches down to -9 from its root, which is -13 in the
    // world, and the keyboard must be at -14 or less.
    EXPECT_LE(jpKeyboard->GetObject().Position().z, kPanelRoot.z - 10);
    jpKeyboard->CharacterTyped(U'A');
    jpKeyboard->Complete();
    EXPECT_EQ(screens.director.saves, (std::vector<std::string>{"1 A"}));
    EXPECT_EQ(jpKeyboard->GetObject().LocalPosition().z, 0) << "put back where the GUI keeps it";
    EXPECT_FALSE(panel->canExit);
    // The end of the write rebuilds the page and starts the delay anew: leaving is still refused
    // after 0.05 seconds and allowed after 0.15.
    screens.director.pendingSaveFinish();
    stepper.StepSeconds(0.05);
    EXPECT_FALSE(panel->canExit);
    stepper.StepSeconds(0.1);
    EXPECT_TRUE(panel->canExit);
}

// ---- The save screen ----------------------------------------------------------------------------

class SaveScreenTest : public SlotMenusTest {
protected:
    // List, screen and text share one object, and the grid keyboard is its child, so destroying
    // the root removes them together. The menu and keyboard must be set before the step, which
    // builds the list: tests read textOptions right afterwards without calling Create.
    SaveMenu* MakeSaveScreen() {
        engine::Object* root = stepper.Scene().CreateObject("SaveScreen");
        root->AddComponent<game::TazzleText>();
        auto* list = root->AddComponent<TextMenu>();
        auto* screen = root->AddComponent<SaveMenu>();
        screen->menu = list;
        grid = stepper.Scene().CreateObject("Grid", root)->AddComponent<game::KeyboardMenu>();
        screen->keyboard = grid;
        stepper.Step();
        return screen;
    }
    // Finds the key by its label in lower case, so the text must be given in lower case, and "a"
    // also matches a key that shows "A". Selecting and triggering the key goes through the
    // keyboard's own code, including its change of case.
    void PressKey(const std::string& text) {
        for (const auto& item : grid->menuItems) {
            const auto* letter = item->Item()->GetComponent<game::Letter>();
            if (game::Letter::Lower(letter->GetText()) == text) {
                grid->SetSelected(item.get());
                grid->TriggerSelected();
                return;
            }
        }
        FAIL() << text;
    }
    game::KeyboardMenu* grid = nullptr;
};

TEST_F(SaveScreenTest, PagesFollowTheNumberOfSlotFiles) {
    // The counts must rise, as the files of one round remain for the next. Ten files fill pages 0
    // and 1, and the eleventh opens page 2; three fit on a single page, where the empty range
    // means that no page selector is expected.
    const std::pair<int, const char*> cases[] = {{3, ""}, {10, "range=0,1 "}, {11, "range=0,2 "}};
    for (const auto& [files, range] : cases) {
        MakeSaves(files);
        SaveMenu* screen = MakeSaveScreen();
        const std::string text = screen->menu->textOptions;
        if (*range == '\0') {
            EXPECT_EQ(text.find("<leftRight"), std::string::npos) << files;
        } else {
            EXPECT_NE(text.find(range), std::string::npos) << files << text;
        }
        EXPECT_NE(text.find("@NEW_SAVE@"), std::string::npos);
        EXPECT_NE(text.find("<remove>"), std::string::npos);
    }
}

TEST_F(SaveScreenTest, ANewSaveIsNamedOnTheGridKeyboardAndGoesToTheSpareSlot) {
    MakeSaves(2);
    SaveMenu* screen = MakeSaveScreen();
    Choose(*screen->menu, "@NEW_SAVE@");
    ASSERT_TRUE(grid->_created);
    EXPECT_EQ(grid->maxLength, SaveMenu::NAME_LIMIT);
    EXPECT_TRUE(grid->showNumbers);
    EXPECT_EQ(grid->entry, "");
    // While the keyboard is open the list is emptied and takes no input, so a key press cannot
    // also choose a line behind it.
    EXPECT_TRUE(screen->menu->textOptions.empty());
    EXPECT_FALSE(screen->menu->InputEnabled());
    PressKey("a");
    PressKey("d");
    PressKey("a");
    PressKey("done");
    // Two saves occupy slots 0 and 1, so the new one goes to 2. Pressing a, d, a gives "Ada"
    // because the keyboard starts in capitals and changes to small letters after the first.
    EXPECT_EQ(screens.director.saves, (std::vector<std::string>{"2 Ada"}));
    ASSERT_TRUE(screens.director.pendingSaveFinish);
    screens.director.pendingSaveFinish();
    stepper.Step();
    // The search includes inactive objects, so a screen that was merely hidden would fail here.
    EXPECT_EQ(stepper.Scene().FindIncludingInactive("SaveScreen"), nullptr);
}

// Closing the keyboard hands the focus back to what lies under the screen; the save still being
// written, nothing takes input until its files are, even when the screen went meanwhile (a block
// that was on before stays on).
TEST_F(SaveScreenTest, InputStaysBlockedWhileTheSaveIsWritten) {
    for (const bool blockedBefore : {false, true}) {
        SCOPED_TRACE(blockedBefore ? "blocked before" : "free before");
        MakeSaves(1);
        SaveMenu* screen = MakeSaveScreen();
        Choose(*screen->menu, "@NEW_SAVE@");
        PressKey("a");
        // Set just before the key that starts the save, so this is the state the end of the write
        // has to restore.
        game::InputManager::SetBlocked(blockedBefore);
        PressKey("done");
        ASSERT_TRUE(screens.director.pendingSaveFinish);
        EXPECT_TRUE(game::InputManager::Blocked());
        // Takes the grid keyboard along, so the pending callback must work with neither of them.
        stepper.Scene().Destroy(&screen->GetObject());
        stepper.Step();
        EXPECT_TRUE(game::InputManager::Blocked()) << "the write has not ended";
        std::exchange(screens.director.pendingSaveFinish, nullptr)();
        EXPECT_EQ(game::InputManager::Blocked(), blockedBefore);
        game::InputManager::SetBlocked(false);
    }
}

TEST_F(SaveScreenTest, AListedFileIsOverwrittenInItsOwnSlotAndAnEmptyNameCloses) {
    MakeSaves(3);
    SaveMenu* screen = MakeSaveScreen();
    // The current slot is deliberately not the one chosen below: the save must go to the slot of
    // the listed file, 1, and not to Memory's 0.
    Memory::SetSaveSlot(0);
    screen->Create();
    Choose(*screen->menu, "Slot1.vyn");
    EXPECT_EQ(grid->entry, "Slot1.vyn");
    PressKey("done");
    // The file's own name is kept as it was typed in, without the mark that a colliding name gets
    // in the load panel.
    EXPECT_EQ(screens.director.saves, (std::vector<std::string>{"1 Slot1.vyn"}));

    // From here grid is the keyboard of the second screen, so the keys go there. BACK with nothing
    // typed closes it, and the list of saves still holds the one from before.
    SaveMenu* again = MakeSaveScreen();
    Choose(*again->menu, "@NEW_SAVE@");
    grid->HandleInput(game::InputEvent(game::InputFlag::BACK));
    stepper.Step();
    EXPECT_EQ(screens.director.saves.size(), 1u);
}

} // namespace
} // namespace menustest
