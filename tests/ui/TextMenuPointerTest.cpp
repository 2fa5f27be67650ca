// A text menu driven through the whole input path: the pointer script, the input manager's gestures
// and dispatch, the text's click regions and the menu's pointer handlers.
#include "tests/input/InputFixture.h"

#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/render/text/TextFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::MenuManager;
using game::TextMenu;

class TextMenuPointerTest : public uitest::InputFixture {
protected:
    TextMenuPointerTest() {
        engine::Object* object = stepper.Scene().CreateObject("Choices");
        object->SetLocalPosition({100, 100, 0});
        text = object->AddComponent<game::TazzleText>();
        text->spriteSheet = texttest::MakeFont();
        text->textLeading = 10;
        menu = object->AddComponent<TextMenu>();
    }

    engine::Vector2 CentreOf(int line) const {
        const engine::Vector3 centre =
            text->textColliders.at(static_cast<std::size_t>(line))->cursorCollider->Center();
        return {centre.x, centre.y};
    }
    void MoveTo(engine::Vector2 at) {
        Frame([at](engine::InputCollector& p) { p.MoveMouse(at); });
    }
    void Tap(engine::Vector2 at) {
        Frame([at](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, at); });
        Frame([at](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, at); });
    }

    game::TazzleText* text = nullptr;
    TextMenu* menu = nullptr;
};

TEST_F(TextMenuPointerTest, PointingHighlightsALineAndTappingItChoosesIt) {
    std::vector<std::string> chosen;
    Frame(); // the menu starts and its entry delay begins
    menu->SetMenuText("Stay\nLeave<set $left=true>|hidden",
                      [&](const std::string& line) { chosen.push_back(line); });
    MenuManager::PushMenu(menu);
    const engine::Vector2 leave = CentreOf(1);

    // Within the entry delay the pointer moves nothing.
    MoveTo(leave);
    EXPECT_NE(menu->highlightedIndex, 1);
    Tap(leave);
    EXPECT_TRUE(chosen.empty());

    // Once it is over, the pointer highlights its line.
    Frames(20);
    MoveTo({leave.x + 1, leave.y});
    EXPECT_EQ(menu->highlightedIndex, 1);
    Tap(CentreOf(1));
    EXPECT_EQ(chosen, std::vector<std::string>{"Leave<set $left=true>|hidden"});
    EXPECT_EQ(game::Memory::Get("$left", "").Text(), "true");
    EXPECT_FALSE(game::InputManager::Blocked());
}

// ---- A menu that takes the pointer always, beside the menu that has the focus -------------------------

enum class Panel { None, OverTheLine, OverTheLineHidden };

struct ShadowCase {
    const char* name;
    bool pushedUnder; // the always-taking menu was pushed first and the focused menu over it
    Panel panel;      // what the focused menu draws over the tapped line
    bool pointFirst;  // the pointer rests on the line's uncovered left end before the tap
    bool chosen;      // the tap chooses the tapped line
};

void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMenuShadowTest : public TextMenuPointerTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(TextMenuShadowTest, ATapOnTheFocusedMenusGroundIsItsAlone) {
    const ShadowCase& c = GetParam();
    // The always-taking menu is the one of the fixture (a sidebar's lines); the focused screen lies
    // elsewhere with its own line, and may draw a panel over the right part of the sidebar's second
    // line.
    engine::Object* screen = stepper.Scene().CreateObject("Screen");
    screen->SetLocalPosition({400, 300, 0});
    auto* screenText = screen->AddComponent<game::TazzleText>();
    screenText->spriteSheet = texttest::MakeFont();
    auto* focused = screen->AddComponent<TextMenu>();
    Frame();
    std::vector<std::string> chosen;
    menu->alwaysMouseEnabled = true;
    menu->noDelay = true;
    menu->SetMenuText("Map<set $map=true>\nMenu<set $menu=true>",
                      [&](const std::string& line) { chosen.push_back(line); });
    focused->noDelay = true;
    focused->SetMenuText("Done");
    if (c.pushedUnder) {
        MenuManager::PushMenu(menu);
    }
    MenuManager::PushMenu(focused);
    const engine::Vector2 centre = CentreOf(1);
    const engine::Vector2 tapped{centre.x + 1, centre.y};
    if (c.panel != Panel::None) {
        engine::Object* backing = stepper.Scene().CreateObject("Panel", screen);
        backing->SetLocalPosition({centre.x - 400, centre.y - 3 - 300, 0});
        auto* sprite = backing->AddComponent<game::TazzleSprite>();
        sprite->pixelSizeX = 50;
        sprite->pixelSizeY = 6;
        backing->SetActive(c.panel == Panel::OverTheLine);
    }
    Frame();
    if (c.pointFirst) {
        MoveTo({centre.x - 1, centre.y});
        ASSERT_EQ(menu->highlightedIndex, 1) << "the uncovered end answers the pointer";
        ASSERT_TRUE(menu->InputEnabled());
    }
    Tap(tapped);
    if (c.chosen) {
        EXPECT_EQ(chosen, std::vector<std::string>{"Menu<set $menu=true>"});
        EXPECT_EQ(game::Memory::Get("$menu", "").Text(), "true");
    } else {
        EXPECT_TRUE(chosen.empty());
        EXPECT_EQ(game::Memory::Get("$menu", "").Text(), "");
    }
    EXPECT_EQ(MenuManager::ActiveMenu(), focused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMenuShadowTest,
    ::testing::Values(ShadowCase{"NothingOfTheFocusedMenuOverTheLine", false, Panel::None, false, true},
                      ShadowCase{"TheFocusedMenusPanelOverTheLine", false, Panel::OverTheLine, false, false},
                      ShadowCase{"AHiddenPanelOverTheLine", false, Panel::OverTheLineHidden, false, true},
                      ShadowCase{"PointedAtBesideThePanelFirst", false, Panel::OverTheLine, true, false},
                      ShadowCase{"UnderTheFocusedMenuInTheStack", true, Panel::None, false, false}),
    [](const ::testing::TestParamInfo<ShadowCase>& info) { return std::string(info.param.name); });

} // namespace
