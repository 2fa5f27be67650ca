// The tabbed main and pause menu on small layouts of plain panels: which tabs slide in and how they
// link, the labels' rewrites, the delayed panel reset, and the ways in and out of a panel.
#include "src/flow/PanelMenu.h"
#include "src/input/CursorCollider.h"
#include "src/flow/PanelSteps.h"
#include "src/flow/EXButtonChecker.h"
#include "src/flow/Game.h"
#include "src/flow/PanelTab.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuKeys.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Panel.h"
#include "src/ui/SingleButton.h"
#include "src/ui/TextMenu.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputCollector.h"
#include "engine/input/Key.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::Memory;
using game::MenuManager;
using game::PanelMenu;
using game::PanelTab;
using game::SceneManager;

// A panel that counts how often it was shown and chosen.
class CountingPanel : public game::Panel {
public:
    static inline int runs = 0;
    static inline int triggers = 0;
    void Run() override {
        ++runs;
        Panel::Run();
    }
    void Trigger() override { ++triggers; }
    static void Register() { engine::RegisterComponent<CountingPanel>("CountingPanel").Extends("Panel"); }
};

struct TabSpec {
    std::string name;
    std::string label;
    // A condition on a variable as JSON, or "".
    std::string condition;
};

std::string PanelTemplate(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "CountingPanel", "menu": "Lines"}],
        "children": [{"name": "Lines", "components": [{"type": "TazzleText", "text": "one\ntwo"},
        {"type": "TextMenu"}]}]})";
}

// Tabs 30 units apart from the top, each 65 units right of its place, naming its neighbours nearest
// first so that a hidden tab is passed over.
std::string MenuTemplate(const std::vector<TabSpec>& tabs, bool pause) {
    std::string list;
    std::string children;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const TabSpec& tab = tabs[i];
        const std::string path = "Tabs/" + tab.name;
        std::string up;
        std::string down;
        for (std::size_t j = i; j-- > 0;) {
            up += (up.empty() ? "\"Tabs/" : ", \"Tabs/") + tabs[j].name + "\"";
        }
        for (std::size_t j = i + 1; j < tabs.size(); ++j) {
            down += (down.empty() ? "\"Tabs/" : ", \"Tabs/") + tabs[j].name + "\"";
        }
        list += (i ? ", \"" : "\"") + path + "\"";
        children += std::string(i ? ", " : "") + R"({"name": ")" + tab.name + R"(", "position": [-91, )" +
                    std::to_string(60 - 30 * static_cast<int>(i)) + R"(, 0], "components": [
            {"type": "BoxCollider2D", "size": [76, 20], "offset": [38, 10]},
            {"type": "CursorCollider", "BoxColliders": [")" +
                    path + R"("]},
            {"type": "SetTag", "manualMenu": {"up": [)" +
                    up + R"(], "down": [)" + down + R"(]}},
            {"type": "PanelTab", "label": ")" +
                    tab.label + R"(", "tab": ")" + path + R"(",
             "text": ")" +
                    path + R"(", "panel": "Panels/)" + tab.name + R"(", "deployOffset": -65,
             "animTime": 0.2)" +
                    (tab.condition.empty() ? "" : ", \"conditionals\": [" + tab.condition + "]") +
                    R"(}, {"type": "TazzleText"}]})";
    }
    return R"({"name": "TestMenu", "components": [{"type": "PanelMenu", "pauseMenu": )" +
           std::string(pause ? "true" : "false") + R"(, "tabs": [)" + list + R"(],
        "panelRoot": "PanelRoot", "defaultPanel": "PanelRoot/Default"}],
        "children": [{"name": "Tabs", "children": [)" +
           children + R"(]},
        {"name": "PanelRoot", "position": [-72, -80, -1], "children": [
         {"name": "Default", "components": [{"type": "Panel"}]}]}]})";
}

const std::vector<TabSpec> kMainTabs = {
    {"NewGame", "@NEW_GAME@", ""},
    {"Continue", "@CONTINUE@", R"({"variable": "HIDE_CONTINUE", "eval": "EQ", "value": "false"})"},
    {"Load", "@LOAD@", R"({"variable": "SHOW_SLOT_TAB", "eval": "EQ", "value": "true"})"},
    {"Quit", "@QUIT@", ""}};

class PanelMenuTest : public testsupport::StateFixture {
protected:
    PanelMenuTest() {
        game::RegisterComponents();
        CountingPanel::Register();
        CountingPanel::runs = 0;
        CountingPanel::triggers = 0;
        services.emplace(frames.Scene());
        Input().DPad = false;
        Input().UsingKeyboard = false;
        stage.emplace(frames.Scene());
        for (const char* name : {"NewGame", "Continue", "Load", "Quit", "Resume"}) {
            stage->content.Write(std::string("Panels/") + name + ".json", PanelTemplate(name));
        }
        frames.Step();
    }
    ~PanelMenuTest() override {
        services.reset();
        game::StopServices();
        game::InputManager::SetBlocked(false);
        // A test that drives the keys reads them from its own collector.
        game::InputManager::SetInputSource(nullptr);
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
    }

    static SceneManager& director() { return SceneManager::Instance(); }
    static game::InputManager& Input() { return game::InputManager::Instance(); }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            stage->content.Resources().WaitForPending();
            frames.Step();
        }
    }
    bool StepUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

    // The menu built from its template and run until it has opened.
    PanelMenu* Open(const std::vector<TabSpec>& tabs, bool pause = false) {
        // A path of each kind: a loaded template is kept by its path.
        const std::string path = pause ? "Menus/TestPauseMenu" : "Menus/TestMenu";
        stage->content.Write(path + ".json", MenuTemplate(tabs, pause));
        auto source = stage->content.Resources().Load<engine::Template>(path);
        EXPECT_NE(source, nullptr);
        if (source == nullptr) {
            return nullptr;
        }
        engine::Object* object = frames.Scene().Instantiate(*source);
        auto* menu = object->GetComponent<PanelMenu>();
        if (pause) {
            Step();
            menu->Run();
        }
        EXPECT_TRUE(StepUntil([&] { return menu->ran; }));
        Step();
        return menu;
    }

    // The frame's input as the dispatcher hands it on: to each of the two menus whose mask takes it.
    void Send(PanelMenu& menu, InputFlag flags) {
        const InputEvent event(flags);
        game::Menu* top = MenuManager::ActiveMenu();
        if (top != nullptr && top != &menu && Any(top->GetInputFlags() & flags)) {
            top->HandleInput(event);
        }
        if (Any(menu.GetInputFlags() & flags)) {
            menu.HandleInput(event);
        }
        Step();
    }

    // Leaves the chosen panel: Back goes to the menus, LEFT is followed by the panel's menu as a text
    // menu at the end of its lines does (these panels' lines have no font, so they have no items).
    void LeaveBy(PanelMenu& menu, InputFlag way) {
        if (way == InputFlag::LEFT) {
            ASSERT_TRUE(menu.activePanel && menu.activePanel->menu != nullptr);
            EXPECT_TRUE(menu.activePanel->menu->CheckMenuLinks(InputEvent(way)));
            Step();
        } else {
            Send(menu, way);
        }
    }

    // The names of the menu's items in list order.
    static std::vector<std::string> ItemNames(const PanelMenu& menu) {
        std::vector<std::string> names;
        for (const auto& item : menu.menuItems) {
            names.push_back(item->Item()->Name());
        }
        return names;
    }
    static std::string NameOf(const game::SetMenu::SetMenuItem* item) {
        return item != nullptr && item->Item() != nullptr ? item->Item()->Name() : "";
    }
    static int PanelCopies(const PanelMenu& menu, const std::string& name) {
        int count = 0;
        for (const engine::Object* child : menu.panelRoot->Children()) {
            count += !child->IsDestroyPending() && child->Name() == name + "(Clone)";
        }
        return count;
    }
    // Chooses the item at that position of the list by keys: down to it, then SELECT, and waits for
    // the focus to move into its panel.
    void Choose(PanelMenu& menu, int downs) {
        Input().DPad = true;
        for (int i = 0; i < downs; ++i) {
            Send(menu, InputFlag::DOWN);
        }
        Send(menu, InputFlag::SELECT);
        ASSERT_TRUE(StepUntil([&] {
            return menu.activePanel && MenuManager::ActiveMenu() == menu.activePanel->menu;
        })) << NameOf(menu.Selected())
            << " active panel " << (menu.activePanel ? menu.activePanel->GetObject().Name() : "") << " top "
            << (MenuManager::ActiveMenu() ? MenuManager::ActiveMenu()->GetObject().Name() : "")
            << " takeInput " << menu.takeInput << " resetting " << menu.resetting;
    }

    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

// ---- Opening ------------------------------------------------------------------------------------------

TEST_F(PanelMenuTest, TheSavedGameCountDecidesWhichTabsSlideInAndHowTheyLink) {
    struct Case {
        int saves;
        bool hideContinue;
        std::vector<std::string> items;
        // Each item's up and down neighbour.
        std::vector<std::pair<std::string, std::string>> links;
        // Each item's height: the shown tabs take the row's places from the top, without gaps.
        std::vector<float> heights;
    } cases[] = {
        {0, true, {"NewGame", "Quit"}, {{"", "Quit"}, {"NewGame", ""}}, {60, 30}},
        {1,
         false,
         {"NewGame", "Continue", "Load", "Quit"},
         {{"", "Continue"}, {"NewGame", "Load"}, {"Continue", "Quit"}, {"Load", ""}},
         {60, 30, 0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saves);
        for (int i = 0; i < c.saves; ++i) {
            data.Write("Slot" + std::to_string(i) + ".vyn", {1, 2, 3});
        }
        PanelMenu* menu = Open(kMainTabs);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Memory::Get("HIDE_CONTINUE", "").ToBool(), c.hideContinue);
        EXPECT_EQ(Memory::Get("SHOW_SLOT_TAB", "").ToBool(), !c.hideContinue);
        EXPECT_EQ(ItemNames(*menu), c.items);
        for (std::size_t i = 0; i < c.items.size() && i < menu->menuItems.size(); ++i) {
            const auto& item = *menu->menuItems[i];
            EXPECT_EQ(NameOf(item.up), c.links[i].first) << c.items[i];
            EXPECT_EQ(NameOf(item.down), c.links[i].second) << c.items[i];
            EXPECT_EQ(item.right, nullptr) << c.items[i] << ": RIGHT goes to the panel by its link";
            EXPECT_FLOAT_EQ(item.Item()->LocalPosition().x, -156) << c.items[i] << " slid in by its offset";
            EXPECT_FLOAT_EQ(item.Item()->LocalPosition().y, c.heights[i]) << c.items[i];
            EXPECT_TRUE(menu->TabOf(&item)->deployed);
        }
        for (PanelTab* tab : menu->tabs) {
            EXPECT_EQ(tab->GetObject().ActiveSelf(), tab->deployed) << tab->GetObject().Name();
        }
        EXPECT_EQ(MenuManager::ActiveMenu(), menu);
        EXPECT_EQ(NameOf(menu->Selected()), "NewGame");
        EXPECT_TRUE(menu->takeInput);
        EXPECT_TRUE(log.Contains("--- main menu shown"));
        frames.Scene().Destroy(&menu->GetObject());
        Step();
    }
}

TEST_F(PanelMenuTest, CheckLogicHidesByConditionalsAndByTheExhibitionBuildOnlyWithThem) {
    struct Case {
        bool hideOnExpoDemo;
        bool expoDemo;
        bool withConditional;
        bool conditionHolds;
        bool shown;
    } cases[] = {
        {false, false, false, false, true}, {true, true, false, false, true},
        {true, true, true, true, false},    {true, false, true, true, true},
        {false, true, true, true, true},    {false, false, true, false, false},
    };
    engine::Object* object = frames.Scene().CreateObject("Tab");
    PanelTab* tab = object->AddComponent<PanelTab>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.hideOnExpoDemo << c.expoDemo << c.withConditional << c.conditionHolds);
        director().ExpoDemo = c.expoDemo;
        tab->hideOnExpoDemo = c.hideOnExpoDemo;
        tab->conditionals.clear();
        Memory::Set("HIDE_CONTINUE", !c.conditionHolds);
        if (c.withConditional) {
            game::SetOnConditional::ConditionalItem item;
            item.variable = "HIDE_CONTINUE";
            item.value = "false";
            tab->conditionals.push_back(item);
        }
        EXPECT_EQ(tab->CheckLogic(), c.shown);
    }
    director().ExpoDemo = false;
}

TEST_F(PanelMenuTest, SetTextRewritesTheLabelForTheWarpAndTheExhibitionBuild) {
    struct Case {
        std::string label;
        bool warp;
        bool expo;
        bool quitTab;
        bool japanese;
        std::string expected;
    } cases[] = {
        {"@QUIT@", false, false, false, false, "@QUIT@"},
        {"@QUIT@", true, false, false, false, "WARP"},
        {"@QUIT@", true, true, false, false, "@OPENING@"},
        {"@QUIT@", false, true, false, false, "@OPENING@"},
        {"@QUIT@", false, true, true, false, "@QUIT@"},
        {"@QUIT@", true, true, true, false, "WARP"},
        {"@NEW_GAME@", false, true, true, false, "@PLAYDEMO@"},
        {"@NEW_GAME@", true, false, false, false, "@NEW_GAME@"},
        {"BACK", false, true, false, false, "@OPENING@"},
        {"戻る", false, true, false, true, "@OPENING@"},
        {"戻る", false, true, false, false, "戻る"},
        {"BACK", false, true, true, false, "BACK"},
    };
    engine::Object* object = frames.Scene().CreateObject("Tab");
    PanelTab* tab = object->AddComponent<PanelTab>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " " + c.expected);
        director().WarpEnabled = c.warp;
        director().ExpoDemo = c.expo;
        director().ExpoDemoQuitTab = c.quitTab;
        game::LanguageManager::SetLocalization(c.japanese ? game::LocalizationCode::JP
                                                          : game::LocalizationCode::EN);
        tab->label = c.label;
        tab->SetText();
        EXPECT_EQ(tab->label, c.expected);
    }
    director().WarpEnabled = false;
    director().ExpoDemo = false;
    director().ExpoDemoQuitTab = false;
}

// ---- Panels ---------------------------------------------------------------------------------------------

TEST_F(PanelMenuTest, ChoosingATabBeforeItsPreviewShowsThePanelOnceAndTriggersItAfterTheReset) {
    PanelMenu* menu = Open(kMainTabs);
    ASSERT_NE(menu, nullptr);
    Step(40);
    EXPECT_EQ(CountingPanel::runs, 1) << "the first tab's preview";
    Input().DPad = true;
    Send(*menu, InputFlag::DOWN);
    EXPECT_EQ(NameOf(menu->Selected()), "Quit");
    EXPECT_TRUE(menu->resetting) << "the preview waits";
    Send(*menu, InputFlag::SELECT);
    EXPECT_FALSE(menu->takeInput);
    EXPECT_EQ(CountingPanel::triggers, 0) << "not before the pending reset";
    ASSERT_TRUE(StepUntil([&] { return CountingPanel::triggers > 0; }, 60));
    Step(40);
    EXPECT_EQ(CountingPanel::runs, 2) << "run once, for the quit panel";
    EXPECT_EQ(CountingPanel::triggers, 1);
    EXPECT_EQ(PanelCopies(*menu, "Quit"), 1);
    EXPECT_EQ(PanelCopies(*menu, "NewGame"), 0);
    ASSERT_TRUE(menu->activePanel);
    EXPECT_EQ(menu->activePanel->GetObject().Name(), "Quit(Clone)");
    EXPECT_EQ(MenuManager::ActiveMenu(), menu->activePanel->menu) << "the focus is in the panel";
    EXPECT_FALSE(menu->resetting);
    EXPECT_TRUE(menu->takeInput);
    EXPECT_FALSE(menu->defaultPanel->GetObject().ActiveSelf());
}

TEST_F(PanelMenuTest, ThePointerOverATabPreviewsItAndOnlyAClickOrTapChoosesIt) {
    PanelMenu* menu = Open(kMainTabs);
    ASSERT_NE(menu, nullptr);
    Step(40);
    engine::Object* quit = nullptr;
    for (const auto& item : menu->menuItems) {
        quit = item->Item()->Name() == "Quit" ? item->Item() : quit;
    }
    ASSERT_NE(quit, nullptr);
    auto* area = quit->GetComponent<game::CursorCollider>();
    ASSERT_NE(area, nullptr);
    // A mouse passing over the tab, as the pointer's arrival reports it.
    area->OnMouseEnter(*quit);
    area->OnMouseOver(*quit);
    Step(40);
    EXPECT_EQ(NameOf(menu->Selected()), "Quit");
    EXPECT_EQ(PanelCopies(*menu, "Quit"), 1) << "its panel is previewed";
    EXPECT_EQ(CountingPanel::triggers, 0) << "passing over a tab does not choose it";
    EXPECT_TRUE(menu->takeInput);
    area->OnMouseClick(*quit);
    ASSERT_TRUE(StepUntil([&] { return CountingPanel::triggers > 0; }, 60));
    EXPECT_EQ(CountingPanel::triggers, 1);
    ASSERT_TRUE(StepUntil([&] { return menu->activePanel && MenuManager::ActiveMenu() == menu->activePanel->menu; }));
    EXPECT_EQ(menu->activePanel->GetObject().Name(), "Quit(Clone)");
    // A second tap on the chosen tab leaves its page for the tab, as Back does.
    area->OnMouseEnter(*quit);
    area->OnMouseOver(*quit);
    area->OnMouseClick(*quit);
    ASSERT_TRUE(StepUntil([&] { return MenuManager::ActiveMenu() == menu; }));
    EXPECT_FALSE(menu->activePanel);
    EXPECT_EQ(NameOf(menu->Selected()), "Quit");
    EXPECT_EQ(CountingPanel::triggers, 1) << "leaving does not choose the tab again";
}

TEST_F(PanelMenuTest, FocusComesBackToTheTabThePanelCameFromByBackAndByLeft) {
    data.Write("Slot0.vyn", {1});
    PanelMenu* menu = Open(kMainTabs);
    ASSERT_NE(menu, nullptr);
    for (InputFlag way : {InputFlag::BACK, InputFlag::LEFT}) {
        SCOPED_TRACE(static_cast<int>(way));
        Choose(*menu, 2);
        EXPECT_EQ(menu->activeTab->GetObject().Name(), "Load");
        LeaveBy(*menu, way);
        ASSERT_TRUE(StepUntil([&] { return MenuManager::ActiveMenu() == menu; }, 30));
        EXPECT_EQ(NameOf(menu->Selected()), "Load");
        // Back to the first tab for the next way out.
        Send(*menu, InputFlag::UP);
        Send(*menu, InputFlag::UP);
        Step(40);
        EXPECT_EQ(NameOf(menu->Selected()), "NewGame");
    }
    // RIGHT from the chosen tab goes back into its panel.
    Choose(*menu, 1);
    LeaveBy(*menu, InputFlag::LEFT);
    ASSERT_TRUE(StepUntil([&] { return MenuManager::ActiveMenu() == menu; }, 30));
    Send(*menu, InputFlag::RIGHT);
    ASSERT_TRUE(StepUntil([&] { return MenuManager::ActiveMenu() == menu->activePanel->menu; }, 30));
}

// A page's "back" line (the quit page's Back, the title warning's No) asks the menu above it to
// leave the page: the focus goes back to the tab row, on the tab the page came from.
TEST_F(PanelMenuTest, APagesBackLineLeavesItForTheTabRow) {
    PanelMenu* menu = Open(kMainTabs);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, 1);
    ASSERT_TRUE(menu->activePanel);
    const std::string chosen = NameOf(menu->Selected());
    game::LeavePanel(*menu->activePanel);
    ASSERT_TRUE(StepUntil([&] { return MenuManager::ActiveMenu() == menu; }, 30));
    EXPECT_FALSE(menu->activePanel);
    EXPECT_EQ(NameOf(menu->Selected()), chosen);
}

TEST_F(PanelMenuTest, BackIsIgnoredWhileThePanelHoldsOnToIt) {
    PanelMenu* menu = Open(kMainTabs);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, 0);
    menu->activePanel->canExit = false;
    Send(*menu, InputFlag::BACK);
    Step(5);
    EXPECT_EQ(MenuManager::ActiveMenu(), menu->activePanel->menu);
    ASSERT_TRUE(menu->activePanel);
    menu->activePanel->canExit = true;
    Send(*menu, InputFlag::BACK);
    ASSERT_TRUE(StepUntil([&] { return MenuManager::ActiveMenu() == menu; }, 30));
    EXPECT_FALSE(menu->activePanel);
}

// The keys reach only the top menu, which is the page's while the focus is in a page: the menu still
// hears the Back keys there, as it hears Escape, in the main and the pause menu, from the page's own
// menu and from a menu deeper in the page (the options' sub-pages), unless the page holds on to Back.
TEST_F(PanelMenuTest, TheBackKeysInsideAPageLeaveItForTheTabItCameFrom) {
    engine::InputCollector keys;
    game::InputManager::SetInputSource(&keys.State());
    frames.Scene().CreateObject("Keys")->AddComponent<game::MenuKeys>();
    const auto press = [&](const char* name) {
        const engine::Key key = engine::KeyFromName(name).value();
        keys.BeginFrame();
        keys.PressKey(key);
        Step();
        keys.BeginFrame();
        keys.ReleaseKey(key);
        Step();
        keys.BeginFrame();
    };
    struct Case {
        const char* key;
        bool pause;
        // The focus is in a second menu of the page, pushed over the page's own.
        bool deeper;
        bool pageHoldsOn;
    } cases[] = {
        {"Backspace", false, false, false}, {"Tab", false, false, false}, {"Backspace", false, true, false},
        {"Backspace", true, false, false},  {"Tab", true, true, false},   {"Backspace", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " pause " << c.pause << " deeper " << c.deeper
                                          << " holds on " << c.pageHoldsOn);
        log.Clear();
        PanelMenu* menu =
            c.pause ? Open({{"Resume", "@RESUME@", ""}, {"Quit", "@QUIT@", ""}}, true) : Open(kMainTabs);
        ASSERT_NE(menu, nullptr);
        director().Paused = c.pause;
        Choose(*menu, 1);
        const std::string chosen = NameOf(menu->Selected());
        game::Menu* focus = menu->activePanel->menu;
        if (c.deeper) {
            engine::Object* page = frames.Scene().CreateObject("SubPage", &menu->activePanel->GetObject());
            focus = page->AddComponent<game::TextMenu>();
            MenuManager::PushMenu(focus);
            Step();
        }
        menu->activePanel->canExit = !c.pageHoldsOn;
        ASSERT_EQ(MenuManager::ActiveMenu(), focus);
        press(c.key);
        Step(5);
        if (c.pageHoldsOn) {
            EXPECT_EQ(MenuManager::ActiveMenu(), focus);
            EXPECT_TRUE(menu->activePanel);
            EXPECT_FALSE(log.Contains("back to the tabs"));
        } else {
            EXPECT_EQ(MenuManager::ActiveMenu(), menu);
            EXPECT_FALSE(menu->activePanel);
            EXPECT_EQ(NameOf(menu->Selected()), chosen);
            EXPECT_TRUE(log.Contains(c.pause ? "--- pause menu: back to the tabs"
                                             : "--- main menu: back to the tabs"))
                << log.All();
            EXPECT_EQ(director().Paused, c.pause) << "the tab row is reached, the pause menu stays open";
        }
        // The page (and its menus) went with the unload unless it held on.
        if (c.pageHoldsOn) {
            MenuManager::PopMenuIf(focus);
        }
        menu->LeaveMenuStack();
        frames.Scene().Destroy(&menu->GetObject());
        Step();
    }
    director().Paused = false;
}

TEST_F(PanelMenuTest, BackOrPauseFromThePauseMenusTabRowUnpauses) {
    for (InputFlag way : {InputFlag::BACK, InputFlag::PAUSE}) {
        SCOPED_TRACE(static_cast<int>(way));
        PanelMenu* menu = Open({{"Resume", "@RESUME@", ""}, {"Quit", "@QUIT@", ""}}, true);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(log.Contains("--- pause menu shown"));
        director().Paused = true;
        Send(*menu, way);
        EXPECT_FALSE(director().Paused);
        frames.Scene().Destroy(&menu->GetObject());
        Step();
    }
}

// ---- The EX button -----------------------------------------------------------------------------------

// Whether the menu's run-time links lead to that menu in that direction.
bool LinksTo(const game::Menu& from, const game::Menu* to, InputFlag direction) {
    if (!from.Linkages()) {
        return false;
    }
    for (const game::Menu::MenuLink& link : *from.Linkages()) {
        if (link.Target() == to && link.inputDirection == direction) {
            return true;
        }
    }
    return false;
}

TEST_F(PanelMenuTest, TheEXButtonShowsOnlyWithTheWarpAndAnswersOnceTheMenuTakesInput) {
    // The scene's warp, or the story finished once (the flag the Epilogue stores): either opens it.
    struct Case {
        bool sceneWarp;
        bool storyFinished;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.sceneWarp << " " << c.storyFinished);
        const bool warp = c.sceneWarp || c.storyFinished;
        director().EXWarp = c.sceneWarp;
        game::Memory::Set(game::SceneManager::STORY_FINISHED, c.storyFinished);
        PanelMenu* menu = Open(kMainTabs);
        ASSERT_NE(menu, nullptr);
        // The menu is still opening: the button waits for it.
        menu->takeInput = false;
        engine::Object* object = frames.Scene().CreateObject("EXButton");
        auto* button = object->AddComponent<game::SingleButton>();
        auto* checker = object->AddComponent<game::EXButtonChecker>();
        checker->mainMenu = menu;
        checker->exButton = button;
        Step(90);
        EXPECT_EQ(object->ActiveSelf(), warp);
        EXPECT_FALSE(button->takeInput) << "the button answers nothing before the menu takes input";
        EXPECT_EQ(LinksTo(*menu, button, InputFlag::UP), warp);
        EXPECT_EQ(LinksTo(*button, menu, InputFlag::DOWN), warp);
        menu->takeInput = true;
        // The panel opens, a second later the jewel lights up, then the button answers.
        Step(30);
        EXPECT_FALSE(button->takeInput);
        StepUntil([&] { return button->takeInput; }, 120);
        EXPECT_EQ(button->takeInput, warp);
        // Showing another panel drops the menu's links; the button is linked above it again.
        menu->SetPanel(nullptr);
        EXPECT_EQ(LinksTo(*menu, button, InputFlag::UP), warp);
        frames.Scene().Destroy(object);
        frames.Scene().Destroy(&menu->GetObject());
        Step();
    }
    director().EXWarp = false;
    game::Memory::Set(game::SceneManager::STORY_FINISHED, false);
}

} // namespace
