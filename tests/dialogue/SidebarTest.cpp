// The sidebar: the picture it switches to as the menu's highlight moves and as other screens take the
// stage, its grey rollover text, its jewels, and the template slips it survives.
#include "tests/dialogue/PrinterFixture.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/render/text/TextFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/MenuFixture.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Sidebar.h"
#include "src/input/InputEvent.h"
#include "src/input/InputFlag.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game::InputFlag;
using game::MenuManager;
using game::Sidebar;
using game::TazzleSprite;
using game::TextMenu;

// Pictures: one row per panel, each with an animation "show" (cells 1-2); the transition row's
// "static" animation and the jewel row's "on", "off" and "pink" start at distinct cells.
std::shared_ptr<game::TazzleSpriteSheet> PanelSheet() {
    auto sheet = rendertest::MakeBlankSheet();
    int key = 1;
    for (const char* name :
         {"Default", "Static", "Look", "Talk", "Items", "Menu", "Blank", "KALTRON", "Jewel"}) {
        game::TazzleRow row = rendertest::MakeRow(key, name, 8, 8, 4, key * 10, 0);
        // The first cell is what Started reads back later: static begins at 0, show and on at 1,
        // off at 2 and pink at 3. A change to these frame ranges therefore needs the same change
        // in that switch.
        for (auto [anim, frames] :
             {std::pair{"show", "1-2"}, {"static", "0-1"}, {"on", "1"}, {"off", "2"}, {"pink", "3"}}) {
            rendertest::AddAnimation(row, anim, game::TazzleAnimationMode::Loop, frames);
        }
        sheet->rows.push_back(row);
        ++key;
    }
    return sheet;
}

// Adds a menu and a sidebar with one picture and three jewels to the printer fixture's scene. A
// test calls Start, moves the highlight with Send, steps the clock and reads the result through
// Row, Started and Printed.
class SidebarTest : public printertest::PrinterFixture {
protected:
    SidebarTest() {
        menutest::RegisterMenuTypes();
        // The rollover text goes out through DialogManager's typewriter, so handing it the
        // fixture's printer is what lets Printed see that text.
        game::DialogManager::Instance().SetDialogTypewriter(printer);
        text->spriteSheet = texttest::MakeFont();

        engine::Object* menuObject = stepper.Scene().CreateObject("CommandMenu");
        menuObject->AddComponent<game::TazzleText>()->spriteSheet = texttest::MakeFont();
        menu = menuObject->AddComponent<TextMenu>();
        menu->noDelay = true;

        sidebarObject = stepper.Scene().CreateObject("Sidebar");
        picture = Dress(sidebarObject->AddComponent<TazzleSprite>(), "Default");
        sidebar = sidebarObject->AddComponent<Sidebar>();
        sidebar->menu = engine::Ref<TextMenu>(menu);
        sidebar->panelSprite = engine::Ref<TazzleSprite>(picture);
        sidebar->defaultPanel = {"", "Default", "", "Choose something"};
        sidebar->transitionPanel = {"", "Static", "static", ""};
        // Wait is a line of the default menu but has no panel here, so highlighting it falls back
        // to defaultPanel. The order counts too: one test removes the @MENU@ entry by its index,
        // 3.
        sidebar->panels = {{"Look around", "Look", "show", "Have a look"},
                           {"Talk", "Talk", "", "<$partner>"},
                           {"@ITEMS@", "Items", "", ""},
                           {"@MENU@", "Menu", "", ""},
                           {"BLANK", "Blank", "", ""}};
        sidebar->jewelAnim = "on";
        for (int i = 0; i < 3; ++i) {
            engine::Object* jewel = stepper.Scene().CreateObject("Jewel" + std::to_string(i), sidebarObject);
            sidebar->jewels.emplace_back(Dress(jewel->AddComponent<TazzleSprite>(), "Jewel"));
        }
    }

    // The sheet is set before the row, since the row name refers to that sheet. Returning the
    // sprite lets the call sit inside an assignment or emplace_back.
    TazzleSprite* Dress(TazzleSprite* sprite, const char* row) {
        sprite->spriteSheet = sheet;
        sprite->SetSprite(row);
        return sprite;
    }
    // Starts the sidebar and shows the menu on top of the stack with its first line highlighted,
    // then lets the first switch end.
    void Start(const std::string& lines = "Look around\nWait\nTalk") {
        // Memory values, stage flags and panel changes meant for the first switch must be in place
        // before this runs.
        stepper.Step();
        menu->SetMenuText(lines);
        MenuManager::PushMenu(menu);
        stepper.StepSeconds(0.5);
    }
    // Hands the key straight to the menu, not through MenuManager, so it arrives whatever is on
    // top of the stack. The picture follows on a later step.
    void Send(InputFlag flags) {
        game::InputEvent event(flags);
        menu->HandleInput(event);
    }
    std::string Row() const { return picture->getCurrentRowName(); }
    // The animation a sprite started last, by its first cell.
    static std::string Started(const TazzleSprite* sprite) {
        // The cell alone cannot tell show from on, as both begin at 1, hence the joint answer; the
        // tests know which one a sprite can have.
        switch (sprite->animationMinIndex) {
        case 0:
            return "static";
        case 1:
            return "show|on";
        case 2:
            return "off";
        case 3:
            return "pink";
        default:
            return "";
        }
    }
    // The page the printer was last handed (tags included).
    std::string Printed() const { return printer->text; }

    // Member initialisers run before the constructor's body, so the sheet exists by the time Dress
    // hands it to the picture and the jewels.
    std::shared_ptr<game::TazzleSpriteSheet> sheet = PanelSheet();
    TextMenu* menu = nullptr;
    engine::Object* sidebarObject = nullptr;
    TazzleSprite* picture = nullptr;
    Sidebar* sidebar = nullptr;
};

// ---- Following the highlight ------------------------------------------------------------------------------

struct FollowCase {
    const char* name;
    // DOWN keys sent from the first line: 0 stays on Look around, 1 reaches Wait, 2 reaches Talk.
    int downs;
    const char* row;
    const char* animation;
    const char* rollover;
};

class SidebarFollowTest : public SidebarTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(SidebarFollowTest, TheHighlightedLineShowsItsPanelAfterTheTransition) {
    const FollowCase& c = GetParam();
    game::Memory::Set("$partner", "\"Zarvo\"");
    Start();
    // No step runs between the keys, so with two of them the sidebar next looks when Talk is
    // highlighted and does not switch to Wait's picture first.
    for (int i = 0; i < c.downs; ++i) {
        Send(InputFlag::DOWN);
    }
    stepper.Step();
    EXPECT_EQ(sidebar->lastMenuName, menu->HighlightedText());
    // With no key sent, Start has already finished the switch to Look, so there is no transition
    // left to see.
    if (c.downs > 0) {
        EXPECT_EQ(Row(), "Static") << "the transition shows first";
        EXPECT_EQ(Started(picture), "static");
    }
    stepper.StepSeconds(Sidebar::TRANSITION_TIME);
    EXPECT_EQ(Row(), c.row);
    EXPECT_EQ(Started(picture), c.animation);
    EXPECT_EQ(Printed(), std::string("<color=128,128,128><cap>") + c.rollover + "</color>");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SidebarFollowTest,
    ::testing::Values(FollowCase{"LineWithPanelAndAnimation", 0, "Look", "show|on", "Have a look"},
                      FollowCase{"LineWithoutPanelShowsTheDefault", 1, "Default", "static",
                                 "Choose something"},
                      // The rollover "<$partner>" stands for the variable, without its quotes.
                      FollowCase{"VariableRollover", 2, "Talk", "static", "Zarvo"}),
    [](const auto& info) { return std::string(info.param.name); });

// A full second spans more than two transitions, enough for a sidebar that took the missing panel
// for a new change to start switching again.
TEST_F(SidebarTest, StayingOnALineWithoutAPanelSwitchesOnce) {
    Start();
    Send(InputFlag::DOWN);
    stepper.StepSeconds(1.0);
    ASSERT_EQ(Row(), "Default");
    // Nothing restarts the transition while the highlight stays.
    EXPECT_LE(sidebar->transitionTimer, 0);
    EXPECT_EQ(Started(picture), "static");
}

// The second key comes 0.2 s into the first switch. At 0.4 s Static still shows, because the time
// counts again from the second key; at 0.6 s the row is Talk, and Wait's default picture has been
// skipped.
TEST_F(SidebarTest, ASwitchDuringASwitchRestartsTheTimerWithTheNewTarget) {
    Start();
    Send(InputFlag::DOWN);
    stepper.StepSeconds(0.2);
    Send(InputFlag::DOWN);
    stepper.StepSeconds(0.2);
    EXPECT_EQ(Row(), "Static");
    stepper.StepSeconds(0.2);
    EXPECT_EQ(Row(), "Talk");
}

// Wait has no panel, so the default is asked for, and the player's name turns the Default row into
// KALTRON.
TEST_F(SidebarTest, ThePlayerNamedOrvakSeesTheOtherDefaultPicture) {
    game::Memory::Set("$player_name", "orvak");
    Start();
    Send(InputFlag::DOWN);
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), "KALTRON");
}

// ---- Fixed screens
// ------------------------------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    std::function<void(SidebarTest&, engine::Scene&)> open;
    const char* row;
    // The key of the screen's panel, which lastMenuName holds in place of a menu line while the
    // screen is up.
    const char* key;
};

class SidebarScreenTest : public SidebarTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SidebarScreenTest, AScreenOverTheMenuShowsItsFixedPicture) {
    const ScreenCase& c = GetParam();
    Start();
    c.open(*this, stepper.Scene());
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), c.row);
    EXPECT_EQ(sidebar->lastMenuName, c.key);
    // The screen closes: the menu takes input again and its line's panel is back.
    stage.dialogue.paused = false;
    // The state of all three screens is cleared whichever case ran, so one body closes any of
    // them.
    stage.sidebar.gridOpen = false;
    stage.sidebar.itemsScreen = nullptr;
    // The screen is not popped; pushing the menu puts it back on top. Its highlight has not moved
    // since Start, so Look must return without a change of line.
    MenuManager::PushMenu(menu);
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), "Look");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SidebarScreenTest,
    ::testing::Values(
        ScreenCase{"Inventory",
                   [](SidebarTest& test, engine::Scene& scene) {
                       // All three cases use the same JournalMenu type, so the type cannot tell
                       // the screens apart. The inventory is marked by the stage pointing at this
                       // very menu.
                       auto* inventory =
                           scene.CreateObject("Inventory")->AddComponent<menutest::JournalMenu>();
                       test.stage.sidebar.itemsScreen = inventory;
                       MenuManager::PushMenu(inventory);
                   },
                   "Items", "@ITEMS@"},
        ScreenCase{"Pause",
                   [](SidebarTest& test, engine::Scene& scene) {
                       auto* pause = scene.CreateObject("PauseMenu")->AddComponent<menutest::JournalMenu>();
                       MenuManager::PushMenu(pause);
                       test.stage.dialogue.paused = true;
                   },
                   "Menu", "@MENU@"},
        ScreenCase{"ShootingGame",
                   [](SidebarTest& test, engine::Scene& scene) {
                       auto* grid = scene.CreateObject("ZapGrid")->AddComponent<menutest::JournalMenu>();
                       test.stage.sidebar.gridOpen = true;
                       MenuManager::PushMenu(grid);
                   },
                   "Blank", "BLANK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SidebarTest, PausingHidesTheMenuAndTheIdleDialogueText) {
    Start();
    auto* pause = stepper.Scene().CreateObject("PauseMenu")->AddComponent<menutest::JournalMenu>();
    MenuManager::PushMenu(pause);
    stage.dialogue.paused = true;
    stepper.Step();
    EXPECT_FALSE(menu->GetObject().ActiveSelf());
    EXPECT_FALSE(text->GetObject().ActiveSelf());

    // The pause menu stays on the stack, so clearing the flag alone must bring both objects back.
    stage.dialogue.paused = false;
    stepper.Step();
    EXPECT_TRUE(menu->GetObject().ActiveSelf());
    EXPECT_TRUE(text->GetObject().ActiveSelf());
}

TEST_F(SidebarTest, AMenuWithoutInputAndNoScreenShowsTheDefault) {
    Start();
    MenuManager::PopMenu();
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), "Default");
    // Back on the same line as before: its panel again, not the default.
    MenuManager::PushMenu(menu);
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), "Look");
}

// ---- Rollover text
// -------------------------------------------------------------------------------------------

TEST_F(SidebarTest, JapaneseMovesTheTagInFrontJoinedByWo) {
    Start();
    game::Memory::Set("language", "JP");
    game::Memory::Set("$thing", "鍵");
    // "use <the thing>": the tag goes first, and the printer puts in the variable's text.
    Sidebar::SetRollover("使う<$thing>");
    stepper.Step();
    // The verb 使う and the $thing tag change places with を between them, and the tag then prints as
    // 鍵.
    EXPECT_EQ(Printed(), "<color=128,128,128><cap>鍵を使う</color>");
}

TEST_F(SidebarTest, TheRolloverWaitsWhileTheInventoryShowsOrDialogueTypes) {
    Start();
    stage.sidebar.inventoryShown = true;
    Sidebar::SetRollover("Hidden");
    EXPECT_EQ(Printed().find("Hidden"), std::string::npos) << Printed();

    stage.sidebar.inventoryShown = false;
    // The text has to be long enough to be still typing after one step, or there would be nothing
    // for the rollover to wait for; the assert below checks this.
    printer->SetText("A long line of ordinary dialogue that takes its time");
    stepper.Step();
    ASSERT_TRUE(printer->typing);
    Sidebar::SetRollover("Hidden");
    EXPECT_EQ(Printed().find("Hidden"), std::string::npos) << Printed();
}

// ---- Jewels
// --------------------------------------------------------------------------------------------------

TEST_F(SidebarTest, EachHighlightedLineLightsItsJewel) {
    Start("Look around\nWait\nTalk\nLeave");
    EXPECT_EQ(Started(sidebar->jewels[0].Get()), "show|on");
    EXPECT_EQ(Started(sidebar->jewels[1].Get()), "");
    Send(InputFlag::DOWN);
    // No step comes after the key, so the jewel is lit while the menu handles it, whereas the
    // picture waits for a step.
    EXPECT_EQ(Started(sidebar->jewels[1].Get()), "show|on");
    // A line past the last jewel and no highlight light nothing.
    sidebar->OnHighlightIndex(3);
    // Both calls pass an index outside 0 to 2, the range of the jewels, and must return without
    // starting any jewel.
    sidebar->OnHighlightIndex(-1);
    EXPECT_EQ(Started(sidebar->jewels[2].Get()), "");
}

TEST_F(SidebarTest, TheExpoDemoKeepsItsFirstJewelDarkOnItsFirstSet) {
    stage.dialogue.expoDemo = true;
    game::Memory::Set("currentSet", "Genus");
    Start();
    EXPECT_EQ(Started(sidebar->jewels[0].Get()), "off");
    sidebar->OnHighlightIndex(0);
    stepper.Step();
    EXPECT_EQ(Started(sidebar->jewels[0].Get()), "off");

    game::Memory::Set("currentSet", "Street");
    stepper.Step();
    // The change of set is picked up on the next step without a new highlight, and the jewel
    // starts pink, not the on of jewelAnim.
    EXPECT_EQ(Started(sidebar->jewels[0].Get()), "pink");
    stage.dialogue.expoDemo = false;
}

// ---- Template slips
// -------------------------------------------------------------------------------------------

TEST_F(SidebarTest, ASecondPanelForALineAndAMissingFixedPanelAreLoggedOnce) {
    test::LogCapture log;
    // The duplicate goes to the end, so the removal by index on the next line still hits @MENU@.
    sidebar->panels.push_back({"Look around", "Talk", "", ""});
    sidebar->panels.erase(sidebar->panels.begin() + 3); // "@MENU@"
    Start();
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), "Look") << "the first panel for the line stays";
    EXPECT_EQ(log.Count("a second panel for \"Look around\""), 1);

    MenuManager::PopMenu();
    stage.dialogue.paused = true;
    // Many frames pass while the key finds no panel, so a count of 1 below shows that the message
    // is not repeated on each frame.
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Row(), "Default");
    EXPECT_EQ(log.Count("has no panel \"@MENU@\""), 1);
    stage.dialogue.paused = false;
}

} // namespace
