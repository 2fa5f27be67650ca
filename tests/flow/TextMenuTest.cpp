// The text menu: lines and their tags, drawing, keys, selection, the pointer and the entry delay.
#include "tests/ui/MenuFixture.h"

#include "src/flow/SceneManager.h"
#include "src/input/InputFlag.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/render/text/TextFixtures.h"

#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::MenuManager;
using game::TextMenu;
using menutest::Names;

// Checks the text menu by giving it source text and feeding it keys and pointer calls directly,
// then reading the drawn text, the indices and the recorded callbacks. Show builds and pushes a
// menu that takes input at once; Send and the OnCCMouse calls then act on it, and the highlights
// and chosen lists record what the menu announced. Tests of the entry delay avoid Show, because it
// switches the delay off. Tables of cases cover how lines are drawn and how keys move the
// highlight. The last test loads a menu from a template instead of using the fixture's own.
class TextMenuTest : public menutest::MenuFixture {
protected:
    // The menu and its text sit on one object here, while the template test at the end keeps them
    // apart. Red marks the highlighted line and blue the selected one, so the two can be told
    // apart in the drawn text.
    TextMenuTest() {
        object = stepper.Scene().CreateObject("Choices");
        text = object->AddComponent<game::TazzleText>();
        text->spriteSheet = texttest::MakeFont();
        menu = object->AddComponent<TextMenu>();
        menu->highlightColor = {1, 0, 0, 1};
        menu->selectedColor = {0, 0, 1, 1};
        menu->OnHighlightIndex = [this](int index) {
            highlights.push_back(index);
        };
    }

    // A menu that takes input at once, on top of the stack, showing `source`.
    void Show(const std::string& source) {
        // Set before the text, so the menu never starts its delay. The highlights list is emptied
        // last, which leaves out whatever was announced while the menu was being set up.
        menu->noDelay = true;
        menu->SetMenuText(source, [this](const std::string& line) { chosen.push_back(line); });
        MenuManager::PushMenu(menu);
        highlights.clear();
    }
    // Goes straight to the menu without the input manager. Flags may be combined: with DOWN and
    // SELECT together the highlight moves first, and the line it reaches is the one selected.
    void Send(InputFlag flags) {
        InputEvent event(flags);
        menu->HandleInput(event);
    }
    std::vector<std::string> RegionNames() const {
        std::vector<std::string> names;
        for (const auto& region : text->textColliders) {
            names.push_back(region->name);
        }
        return names;
    }
    std::vector<std::string> Plaintexts() const {
        std::vector<std::string> lines;
        for (const auto& item : menu->menuItems) {
            lines.push_back(item.plaintext);
        }
        return lines;
    }
    engine::Object& Region(int line) const {
        return text->textColliders.at(static_cast<std::size_t>(line))->cursorCollider->GetObject();
    }

    engine::Object* object = nullptr;
    game::TazzleText* text = nullptr;
    TextMenu* menu = nullptr;
    std::vector<int> highlights;
    std::vector<std::string> chosen;
};

// ---- Lines and drawing ------------------------------------------------------------------------------------

struct LineCase {
    const char* name;
    const char* source;
    const char* drawn;              // the pixel text's text, highlight on line 0 unless moved
    std::vector<std::string> plain; // each line's plain text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMenuLineTest : public TextMenuTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextMenuLineTest, LinesAreBuiltAndDrawnFromTheSource) {
    const LineCase& c = GetParam();
    // The quotes are part of the stored value, so the variable case can show that they are dropped
    // when the token is replaced.
    game::Memory::Set("$who", "\"Hi\"");
    menu->noDelay = true;
    menu->SetMenuText(c.source);
    EXPECT_EQ(text->Text(), c.drawn);
    EXPECT_EQ(Plaintexts(), c.plain);
}

constexpr const char* Red = "<color=255,0,0,255>";

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMenuLineTest,
    ::testing::Values(
        LineCase{"OneItemPerLine",
                 "Yes\nNo",
                 "<color=255,0,0,255><click=0>Yes</click></color>\n<split><click=1>No</click>",
                 {"Yes", "No"}},
        LineCase{"HiddenTextAfterTheBar",
                 "Go|<loadSet path=Bar>",
                 "<color=255,0,0,255><click=0>Go</click></color>",
                 {"Go|"}},
        LineCase{
            "PreProcessingTagsAfterTheBarStillRun", "Go|<noClick>", "<color=255,0,0,255>Go</color>", {"Go|"}},
        LineCase{"BackslashNIsASpace",
                 "one\\ntwo",
                 "<color=255,0,0,255><click=0>one two</click></color>",
                 {"one\\ntwo"}},
        LineCase{"LabelsHaveNoRegionAndAreSteppedOver",
                 "<label=x>Title\nGo",
                 "<label=x>Title\n<split><color=255,0,0,255><click=1>Go</click></color>",
                 {"Title", "Go"}},
        LineCase{"NoClickLine", "<noClick>Info", "<color=255,0,0,255><noClick>Info</color>", {"Info"}},
        LineCase{"VariableTokenWithoutItsQuotes",
                 "<$who> there",
                 "<color=255,0,0,255><click=0>Hi there</click></color>",
                 {"Hi there"}},
        LineCase{"UnknownTagsAreStrippedFromThePlainText",
                 "<wobble>x<color=1,2,3>y</color>",
                 "<color=255,0,0,255><click=0><wobble>x<color=1,2,3>y</color></click></color>",
                 {"xy"}},
        LineCase{"AnOpenTagEndsTheTagsOfItsLine",
                 "<label=a>x <b",
                 "<color=255,0,0,255><label=a>x <b</color>",
                 {"x <b"}},
        LineCase{"EmptyLinesAreItems",
                 "a\n\nb",
                 "<color=255,0,0,255><click=0>a</click></color>\n<split><click=1></"
                 "click>\n<split><click=2>b</click>",
                 {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextMenuTest, HorizontalMenusJoinTheirLinesWithSpaces) {
    // The two settings below keep colour tags out of the result, which leaves just the space that
    // replaces the line break and split tag.
    menu->horizontal = true;
    menu->noInitialSelection = true;
    menu->noHighlightForMouse = true;
    Show("L\nR");
    EXPECT_EQ(text->Text(), "<click=0>L</click> <click=1>R</click>");
}

TEST_F(TextMenuTest, RegionsKeepTheirLineNumbersAsNames) {
    Show("<label=t>Top\nA\n<noClick>B\nC");
    EXPECT_EQ(RegionNames(), (Names{"1", "3"}));
}

TEST_F(TextMenuTest, LanguageSheetKeysAreTranslatedWhenDrawn) {
    // The sheet is tab-separated, with a header row that names the languages. The key is looked up
    // for the drawn text only, so the stored line can be translated again.
    game::LanguageManager::LoadSheet("@LANGUAGE_ID@\tEN\tJP\tES\n@YES@\tYes\tはい\tSí\n", "menu sheet");
    game::LanguageManager::SetLocalization(game::LocalizationCode::ES);
    menu->noInitialSelection = true;
    menu->noHighlightForMouse = true;
    Show("@YES@");
    EXPECT_EQ(text->Text(), "<click=0>Sí</click>");
    EXPECT_EQ(menu->menuItems[0].line, "@YES@") << "the line keeps its key";
}

TEST_F(TextMenuTest, BuildColorTagTruncatesEachComponent) {
    // 0.5 * 255 is 127.5, which becomes 127; rounding would give 128.
    EXPECT_EQ(TextMenu::BuildColorTag("x", {1, 0.5f, 0, 1}), "<color=255,127,0,255>x</color>");
}

TEST_F(TextMenuTest, AnEmptyTextClearsTheMenuAndClearAnywayLeavesOneEmptyLine) {
    int cleared = 0;
    menu->OnCleared = [&] {
        ++cleared;
    };
    Show("a\nb");
    menu->SetMenuText("");
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(menu->menuItems.empty());
    EXPECT_EQ(menu->HighlightedText(), "");
    Send(InputFlag::DOWN | InputFlag::SELECT); // nothing to do
    EXPECT_TRUE(chosen.empty());
    // The last argument is clearAnyway. With it an empty text still builds one empty line, whereas
    // the plain call above leaves no items at all.
    menu->SetMenuText("", nullptr, false, true);
    EXPECT_EQ(menu->menuItems.size(), 1u);
    EXPECT_EQ(menu->textOptions, "");
    menu->SetMenuText("x\ny", nullptr, false, true);
    EXPECT_EQ(menu->textOptions, "") << "clearAnyway empties the remembered text";
    EXPECT_EQ(menu->menuItems.size(), 2u);
}

// ---- Keys
// --------------------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* source;
    bool wrap;
    int start;
    std::vector<InputFlag> events;
    int highlight;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMenuKeyTest : public TextMenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextMenuKeyTest, KeysMoveTheHighlightPastLabels) {
    const KeyCase& c = GetParam();
    menu->wrap = c.wrap;
    Show(c.source);
    // Written directly, to replace the highlight that Show left behind. A start of -1 means that
    // no line is highlighted.
    menu->highlightedIndex = c.start;
    for (InputFlag flags : c.events) {
        Send(flags);
    }
    EXPECT_EQ(menu->highlightedIndex, c.highlight);
}

const InputFlag Up = InputFlag::UP;
const InputFlag Down = InputFlag::DOWN;

// With four lines, UP from none expects 2, not the last line: -1 - 1 is -2, and adding 4 gives 2.
// DOWN from none simply reaches 0. A label is passed in the direction of travel, so DOWN from 2
// wraps to the label at 0 and goes on to 1. Without wrap there is nothing beyond a label at the
// edge, so UP from 1 returns to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMenuKeyTest,
    ::testing::Values(KeyCase{"WrapUpFromNone", "a\nb\nc\nd", true, -1, {Up}, 2},
                      KeyCase{"WrapDownFromNone", "a\nb\nc\nd", true, -1, {Down}, 0},
                      KeyCase{"DownThenUp", "a\nb\nc", false, 0, {Down, Down, Up}, 1},
                      KeyCase{"DownOnLastStays", "a\nb\nc", false, 2, {Down}, 2},
                      KeyCase{"StepOverALabel", "a\n<label=x>b\nc", false, 0, {Down}, 2},
                      KeyCase{"WrapOntoALabelContinuesPastIt", "<label=x>t\na\nb", true, 2, {Down}, 1},
                      KeyCase{"ClampOntoAnEdgeLabelGoesBack", "<label=x>t\na\nb", false, 1, {Up}, 1},
                      KeyCase{"HorizontalKeysAreIgnoredUpright", "a\nb", false, 0, {InputFlag::RIGHT}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextMenuTest, HorizontalMenusStepWithLeftAndRight) {
    menu->horizontal = true;
    Show("a\nb\nc");
    // The highlight goes 0, 1, 2 and back to 1, and the DOWN that follows is ignored because the
    // menu lies flat.
    Send(InputFlag::RIGHT);
    Send(InputFlag::RIGHT);
    Send(InputFlag::LEFT);
    EXPECT_EQ(menu->highlightedIndex, 1);
    Send(InputFlag::DOWN);
    EXPECT_EQ(menu->highlightedIndex, 1);
}

TEST_F(TextMenuTest, AClampRunsTheLinesOwnActionInsteadOfTheToggleAndTheLinks) {
    menu->toggleSound = "toggle";
    auto* below = MakeMenu("Below");
    menu->LinkMenu(below, InputFlag::DOWN);
    Show("a\nb");
    int downs = 0;
    // Attached after Show, since the items exist only once the text is set. The menu does not wrap
    // here, so the second DOWN finds no next line and the action runs in place of both the sound
    // and the link.
    menu->menuItems[1].OnDown = [&] {
        ++downs;
    };
    Send(InputFlag::DOWN);
    EXPECT_EQ(Playing(), Names{"toggle"}) << "an ordinary step";
    StopSounds();
    Send(InputFlag::DOWN);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(menu->highlightedIndex, 1);
    EXPECT_EQ(Playing(), Names{});
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), menu) << "the line's action answered the key";

    // Without the line's own action the same key follows the link. The highlight is dropped at
    // once, and the active menu is read after a step.
    menu->menuItems[1].OnDown = nullptr;
    Send(InputFlag::DOWN);
    EXPECT_EQ(menu->highlightedIndex, -1) << "the focus left through the link";
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), below);
}

TEST_F(TextMenuTest, KeysReachOnlyTheTopOfTheStack) {
    Show("a\nb");
    MenuManager::PushMenu(MakeMenu("Other"));
    // With input enabled by hand, only the menu's place in the stack can be what keeps the key
    // from it.
    menu->SetInputEnabled(true); // a pointer may enable a lower menu
    menu->highlightedIndex = 0;
    Send(InputFlag::DOWN);
    EXPECT_EQ(menu->highlightedIndex, 0);
}

// ---- Selection
// ---------------------------------------------------------------------------------------------

TEST_F(TextMenuTest, SelectingRunsTheShownTagsAndHandsTheWholeLineToTheOwner) {
    Show("Stay\nGo<set $went=yes>|<set $hidden=yes>");
    Send(InputFlag::DOWN | InputFlag::SELECT);
    EXPECT_EQ(Var("$went"), "yes");
    EXPECT_EQ(Var("$hidden"), "<none>") << "text after the bar never runs";
    // The owner receives the source line with its tags, the bar and the hidden part, not the plain
    // text.
    EXPECT_EQ(chosen, Names{"Go<set $went=yes>|<set $hidden=yes>"});
    // Again on the same line: nothing new.
    game::Memory::Set("$went", "no");
    // The variable was set back to no, so a second run of the tag would show up as yes.
    Send(InputFlag::SELECT);
    EXPECT_EQ(Var("$went"), "no");
    EXPECT_EQ(chosen.size(), 1u);
    // The selection shows in its colour once highlighted elsewhere.
    Send(InputFlag::UP);
    EXPECT_NE(text->Text().find("<color=0,0,255,255><click=1>"), std::string::npos);
}

TEST_F(TextMenuTest, AReselectableLineRunsOnEverySelection) {
    Show("<reselect>Again<set $count=1>");
    Send(InputFlag::SELECT);
    EXPECT_EQ(chosen.size(), 1u);
    stepper.Step(); // the selection is cleared at the end of the frame
    EXPECT_EQ(menu->selectedIndex, -1);
    // The highlight is placed by hand so that the second SELECT has a line to act on.
    menu->highlightedIndex = 0;
    Send(InputFlag::SELECT);
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(TextMenuTest, TheFirstSelectionPlaysNoConfirmSoundAndLaterOnesDo) {
    menu->confirmSound = "confirm";
    Show("a\nb");
    Send(InputFlag::SELECT);
    EXPECT_EQ(Playing(), Names{});
    // Moves to the other line first, because selecting the same line again would do nothing.
    Send(InputFlag::DOWN | InputFlag::SELECT);
    EXPECT_EQ(Playing(), Names{"confirm"});
}

TEST_F(TextMenuTest, ActionTagsReachBothTheFixedTableAndTheMenuCommands) {
    game::SceneManager::Instance().Paused = true;
    Show("<unpause><playMusic name=TrackA>x");
    // One selection runs both tags of the line: the first changes the scene manager, the second a
    // variable whose name has no dollar sign.
    Send(InputFlag::SELECT);
    EXPECT_FALSE(game::SceneManager::Instance().Paused);
    EXPECT_EQ(Var("currMusic"), "TrackA");
}

TEST_F(TextMenuTest, IgnoredTagsAreStrippedButNeverRun) {
    menu->noDelay = true;
    menu->SetMenuText("<label=x>a<set $ran=1>\nb", nullptr, true);
    EXPECT_FALSE(menu->menuItems[0].label);
    EXPECT_EQ(menu->menuItems[0].plaintext, "a");
    MenuManager::PushMenu(menu);
    Send(InputFlag::SELECT);
    EXPECT_EQ(Var("$ran"), "<none>");
}

TEST_F(TextMenuTest, BackRunsTheExitLine) {
    menu->onExit = "<set $left=1><set $twice=2>";
    Show("a");
    Send(InputFlag::BACK);
    EXPECT_EQ(Var("$left"), "1");
    EXPECT_EQ(Var("$twice"), "2");
}

TEST_F(TextMenuTest, HighlightedTextIsThePlainTextWhileTheMenuHasTheFocus) {
    Show("<label=h>Head\nFirst<set $a=1>");
    Send(InputFlag::DOWN);
    EXPECT_EQ(menu->HighlightedText(), "First");
    MenuManager::PopMenu();
    EXPECT_EQ(menu->HighlightedText(), "");
}

// ---- Pointer
// -----------------------------------------------------------------------------------------------

TEST_F(TextMenuTest, PointingHighlightsAndClickingSelectsWithInputBlockedMeanwhile) {
    Show("a\nb<set $clicked=1>");
    bool blockedDuringTags = false;
    chosen.clear();
    // The block is probed inside the callback because it is lifted again by the time the click
    // returns.
    menu->OnSelection = [&](const std::string& line) {
        blockedDuringTags = game::InputManager::Blocked();
        chosen.push_back(line);
    };
    menu->OnCCMouseEnter(Region(1), true);
    EXPECT_EQ(menu->highlightedIndex, 1);
    EXPECT_EQ(highlights.back(), 1);
    menu->OnCCMouseClick(Region(1));
    EXPECT_EQ(Var("$clicked"), "1");
    EXPECT_TRUE(blockedDuringTags);
    EXPECT_FALSE(game::InputManager::Blocked());
    menu->OnCCMouseExit(Region(1));
    EXPECT_EQ(menu->highlightedIndex, -1);
    EXPECT_EQ(highlights.back(), -1);
}

TEST_F(TextMenuTest, APausedGameIgnoresThePointerWhenAskedTo) {
    menu->DisableOnPause = true;
    Show("a\nb");
    game::SceneManager::Instance().Paused = true;
    menu->OnCCMouseEnter(Region(1), true);
    menu->OnCCMouseClick(Region(1));
    EXPECT_EQ(menu->highlightedIndex, 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(TextMenuTest, ADisabledMenuIgnoresThePointerUnlessAlwaysMouseEnabled) {
    Show("a\nb");
    MenuManager::PopMenu();
    // Popping the menu disabled it, and entering a line does not enable it. With
    // alwaysMouseEnabled the same call both enables the menu and moves the highlight.
    menu->OnCCMouseEnter(Region(1), true);
    EXPECT_FALSE(menu->InputEnabled());
    menu->alwaysMouseEnabled = true;
    menu->OnCCMouseEnter(Region(1), true);
    EXPECT_TRUE(menu->InputEnabled());
    EXPECT_EQ(menu->highlightedIndex, 1);
}

// ---- Entry delay
// -------------------------------------------------------------------------------------------

TEST_F(TextMenuTest, TheEntryDelayHoldsKeysAndThePointerForHalfASecond) {
    stepper.Step(); // Start: the tables are built and the delay begins
    // Show is not used, because it would switch off the delay under test.
    menu->SetMenuText("a\nb", [this](const std::string& line) { chosen.push_back(line); });
    MenuManager::PushMenu(menu);
    EXPECT_FALSE(menu->NoDelay());
    Send(InputFlag::SELECT);
    menu->OnCCMouseEnter(Region(1), true);
    menu->OnCCMouseClick(Region(1));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(menu->highlightedIndex, 0) << "the pointer moved nothing";
    // Emptied so that the list holds only what is announced when the delay ends.
    highlights.clear();
    stepper.StepSeconds(0.5);
    EXPECT_TRUE(menu->NoDelay());
    EXPECT_EQ(menu->highlightedIndex, 0);
    EXPECT_EQ(highlights, std::vector<int>{0}) << "the delay announces its highlight";
    Send(InputFlag::DOWN | InputFlag::SELECT);
    EXPECT_EQ(chosen, Names{"b"});
}

TEST_F(TextMenuTest, ATimeScaleOfZeroHoldsTheEntryDelay) {
    stepper.Step();
    menu->SetMenuText("a");
    MenuManager::PushMenu(menu);
    stepper.Time().SetTimeScale(0);
    // Two seconds would be four times the delay, but it counts scaled time, so nothing passes
    // until the scale is 1 again.
    stepper.StepSeconds(2);
    EXPECT_FALSE(menu->NoDelay());
    stepper.Time().SetTimeScale(1);
    stepper.StepSeconds(0.5);
    EXPECT_TRUE(menu->NoDelay());
    EXPECT_EQ(menu->highlightedIndex, 0);
}

TEST_F(TextMenuTest, RestartingTheDelayWithANewTextShowsThatText) {
    stepper.Step();
    menu->SetMenuText("first");
    stepper.StepSeconds(0.6);
    // The delay is restarted before the new text is set, and 0.6 seconds outlasts its half second.
    // A second round checks that a restarted delay can be restarted again.
    menu->UpdateCreationTime();
    menu->SetMenuText("second");
    stepper.StepSeconds(0.6);
    EXPECT_NE(text->Text().find("second"), std::string::npos);
    menu->UpdateCreationTime();
    menu->SetMenuText("third");
    stepper.StepSeconds(0.6);
    EXPECT_NE(text->Text().find("third"), std::string::npos);
}

TEST_F(TextMenuTest, TheMenuStartsWithItsTextObjectsOwnText) {
    // No text is set by the test, so the one line comes from the text component on the same
    // object.
    stepper.Step();
    ASSERT_EQ(menu->menuItems.size(), 1u);
    EXPECT_EQ(menu->menuItems[0].line, "HELLO WORLD");
}

} // namespace

namespace {

TEST_F(TextMenuTest, ATemplateMenuDrawsIntoTheTextItNames) {
    // In this raw string the \n reaches the JSON parser as an escape and becomes a real line
    // break, which gives two items. The menu has no text component of its own and draws into the
    // child named by textObject, and pushOnAwake puts it on the stack without a call from the
    // test.
    content.Write("Menus/Options.json", R"({"name": "Options",
        "components": [{"type": "TextMenu", "textObject": "Label", "noDelay": true, "wrap": true,
                        "highlightColor": [0, 1, 0, 1], "pushOnAwake": true}],
        "children": [{"name": "Label", "components": [{"type": "TazzleText", "text": "On\nOff"}]}]})");
    auto source = content.Resources().Load<engine::Template>("Menus/Options");
    ASSERT_NE(source, nullptr) << log.All();
    engine::Object* options = stepper.Scene().Instantiate(*source);
    auto* templated = options->GetComponent<TextMenu>();
    auto* label = options->FindChild("Label")->GetComponent<game::TazzleText>();
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), templated);
    ASSERT_EQ(templated->menuItems.size(), 2u);
    EXPECT_EQ(label->Text(), "<color=0,255,0,255><click=0>On</click></color>\n<split><click=1>Off</click>");
    InputEvent up(InputFlag::UP);
    templated->HandleInput(up);
    EXPECT_EQ(templated->highlightedIndex, 1) << "it wraps";
}

} // namespace
