// The printer's tags that reach the loaded GUI and the set menu: the custom text menu and its lines'
// requests, the set menu's selection style, and the door shutters.
#include "tests/flow/GuiFixture.h"

#include <gtest/gtest.h>

namespace commandtest {
namespace {

// ---- customTextMenu -----------------------------------------------------------------------------

struct TextMenuCase {
    // Becomes the suffix of the generated test's name through the lambda at the instantiation, so
    // it must be unique in the suite and hold only letters, digits and underscores.
    const char* name;
    std::string tag;
    std::string lines; // "" when the menu is left alone
};

class CustomTextMenuTags : public ScreensFixture, public ::testing::WithParamInterface<TextMenuCase> {};

TEST_P(CustomTextMenuTags, PutTheirItemsInTheSetsTextMenu) {
    const TextMenuCase& c = GetParam();
    MakeGui();
    Run(c.tag);
    EXPECT_EQ(textMenu->textOptions, "") << "shown only at the end of the frame";
    stepper.Step();
    EXPECT_EQ(textMenu->textOptions, c.lines);
    EXPECT_EQ(Var("currTextMenu"), c.lines.empty() ? "<none>" : c.tag);
}

// Items are read by number from item0 up to the first missing one, so item0 with item2 gives one
// line. Inside an item, square brackets stand for a nested tag and a bar for its equals sign:
// [playSound name|knock] comes out as <playSound name=knock>.
INSTANTIATE_TEST_SUITE_P(
    Tags, CustomTextMenuTags,
    ::testing::Values(
        TextMenuCase{"two_items", "<customTextMenu item0=Stay item1=Leave>", "Stay\nLeave"},
        TextMenuCase{"stops_at_the_first_gap", "<customTextMenu item0=Stay item2=Leave>", "Stay"},
        TextMenuCase{"nothing_without_item0", "<customTextMenu item1=Stay>", ""},
        TextMenuCase{"tags_inside_items", "<customTextMenu item0=\"Look[playSound name|knock]\">",
                     "Look<playSound name=knock>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensFixture, ChoosingACustomLineIssuesItsDialogueRequest) {
    MakeGui();
    Run("<customTextMenu item0=\"Tea[loadDialog path|Bar node|Tea]\" item1=\"Coffee[loadDialog path|Bar "
        "node|Coffee]\">");
    stepper.Step();
    game::MenuManager::PushMenu(textMenu);
    // The events go in only once DELAY_INPUT has run out, with a tenth of a second to spare.
    stepper.StepSeconds(game::TextMenu::DELAY_INPUT + 0.1);
    // One DOWN moves from Tea to Coffee before SELECT, so the request below must carry the second
    // line's node, which also shows that each line keeps its own tag.
    textMenu->HandleInput(game::InputEvent(game::InputFlag::DOWN));
    textMenu->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    ASSERT_TRUE(director->LastDialogRequest()) << log.All();
    EXPECT_EQ(director->LastDialogRequest()->file, "Bar");
    EXPECT_EQ(director->LastDialogRequest()->node, "Coffee");
    EXPECT_TRUE(director->LastDialogRequest()->pushMenu);
}

TEST_F(ScreensFixture, ACustomTextMenuWithoutATextMenuIsLogged) {
    // No MakeGui call comes before this, so the tag finds no text menu to fill and must report
    // that.
    Run("<customTextMenu item0=Stay>");
    EXPECT_TRUE(log.Contains("the GUI has no text menu")) << log.All();
}

// ---- selectionMenu ------------------------------------------------------------------------------

TEST_F(ScreensFixture, SelectionMenuSetsTheSetMenusColourAndSounds) {
    auto* menu = stepper.Scene().CreateObject("SetMenu")->AddComponent<game::SetMenu>();
    director->setMenu = menu;
    Run("<selectionMenu color=255,0,0 confirm=Ding toggle=Tick>");
    // Channels of 0 to 255 are scaled to 0 to 1, and alpha is 1 when the tag gives three numbers.
    EXPECT_EQ(menu->highlightColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(menu->confirmSound, "Ding");
    EXPECT_EQ(menu->toggleSound, "Tick");
    // Keys the second tag leaves out keep what the first one set, so only the confirm sound
    // changes.
    Run("<selectionMenu confirm=Dong>");
    EXPECT_EQ(menu->confirmSound, "Dong");
    EXPECT_EQ(menu->toggleSound, "Tick");
    EXPECT_EQ(menu->highlightColor, (engine::Color{1, 0, 0, 1}));
}

// ---- doors --------------------------------------------------------------------------------------

struct DoorsCase {
    const char* name;
    std::string tag;
    bool wishedClosed;
    // The upper shutter rests at 90 when open and at 0 when closed. A plain close still reads 90
    // here because no frame has been stepped for it to slide.
    float upperY; // right after the tag
};

class DoorsTags : public ScreensFixture, public ::testing::WithParamInterface<DoorsCase> {};

TEST_P(DoorsTags, MoveTheShutters) {
    const DoorsCase& c = GetParam();
    MakeGui();
    ASSERT_EQ(upper->LocalPosition().y, 90); // opened when it started
    Run(c.tag);
    EXPECT_EQ(doors->shouldClose, c.wishedClosed);
    EXPECT_EQ(upper->LocalPosition().y, c.upperY);
}

// With both words in one tag, close wins over open.
INSTANTIATE_TEST_SUITE_P(
    Tags, DoorsTags,
    ::testing::Values(DoorsCase{"close_slides", "<doors close>", true, 90},
                      DoorsCase{"close_immediate_snaps", "<doors close immediate>", true, 0},
                      DoorsCase{"open_immediate_snaps", "<doors open immediate>", false, 90},
                      DoorsCase{"both_open_then_close", "<doors open close immediate>", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensFixture, DoorsWithoutAGuiDoNothingAndAGuiWithoutDoorsIsLogged) {
    log.Clear();
    Run("<doors close immediate>");
    EXPECT_TRUE(log.lines.empty()) << log.All();
    // A missing GUI is passed over in silence, while a GUI whose doors are null earns a log line.
    MakeGui()->doors = nullptr;
    Run("<doors close immediate>");
    EXPECT_TRUE(log.Contains("the GUI has no doors")) << log.All();
}

} // namespace
} // namespace commandtest
