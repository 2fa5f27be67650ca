// A text menu driven through the whole input path: the pointer script, the input manager's gestures
// and dispatch, the text's click regions and the menu's pointer handlers.
#include "tests/input/InputFixture.h"

#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/render/text/TextFixtures.h"

#include <gtest/gtest.h>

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

} // namespace
