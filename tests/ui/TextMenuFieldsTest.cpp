// The line fields of the text menu: what each field kind draws, what a click on its glyph or
// segment stores, what the keys of a stepping line store, and the ranges that hold every value.
#include "tests/ui/MenuFixture.h"

#include "src/input/InputFlag.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"
#include "src/state/Configuration.h"
#include "src/state/Memory.h"
#include "src/ui/TextMenuFields.h"
#include "tests/render/text/TextFixtures.h"

#include "engine/core/Messages.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::Memory;
using game::MenuManager;
using game::TextMenu;
using menutest::Names;

// Counts the "UpdateVariables" it is told.
class Refreshed : public engine::Component {
public:
    int count = 0;
    void UpdateVariables() { ++count; }
    static const engine::MessageTable& Messages() {
        // Built on the first call and shared from then on. The string is the name the message is
        // sent under, so it has to stay "UpdateVariables" for the fields' target to be reached.
        static const auto table =
            engine::MessageTable::For<Refreshed>().Public("UpdateVariables", &Refreshed::UpdateVariables);
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
};

class TextMenuFieldsTest : public menutest::MenuFixture {
protected:
    TextMenuFieldsTest() {
        object = stepper.Scene().CreateObject("Options");
        text = object->AddComponent<game::TazzleText>();
        text->spriteSheet = texttest::MakeFont();
        menu = object->AddComponent<TextMenu>();
        // FieldText recognises a highlighted entry by this colour written as 255,0,0,255, so the
        // two have to change together.
        menu->highlightColor = {1, 0, 0, 1};
        // Playing() reports sounds by name. The expectations of Names{"confirm"} rest on this one.
        menu->confirmSound = "confirm";
        // The name is what updateTarget=Panel in the tested lines looks up. Without this object a
        // field would log a missing target and count would stay 0.
        refreshed = stepper.Scene().CreateObject("Panel")->AddComponent<Refreshed>();
    }

    // A menu that takes input at once, on top of the stack, showing `source`.
    void Show(const std::string& source) {
        // Without this, clicks right after the push are ignored until the entry delay has passed.
        // The test of that delay therefore sets up its menu by hand and does not come through
        // here.
        menu->noDelay = true;
        menu->SetMenuText(source);
        MenuManager::PushMenu(menu);
    }
    void Send(InputFlag flags) {
        InputEvent event(flags);
        menu->HandleInput(event);
    }
    // Keys are the variable with "_toggle", or with "_slider_" and the segment number. An unknown
    // key throws and fails the test. Moving the highlight or changing a value redraws the text, so
    // look the region up again after either instead of keeping the reference.
    game::CursorCollider& Region(const std::string& name) const {
        return *text->TextColliderDictionary.at(name)->cursorCollider;
    }
    void Click(const std::string& name) {
        game::CursorCollider& area = Region(name);
        area.OnMouseClick(area.GetObject());
    }
    // What the line's field printed: the drawn line after its own entry (its click region, wrapped
    // in the highlight colour when highlighted).
    std::string FieldText(int line = 0) const {
        // Works on the marked-up text as drawn, so the result still holds the field's own colour
        // and click tags.
        const std::string drawn = text->Text();
        std::size_t from = 0;
        for (int i = 0; i < line; ++i) {
            // The 8 skips the separator itself, one line break and the seven characters of
            // "<split>". The line asked for must exist: a failed find gives npos, and npos + 8
            // wraps round to 7.
            from = drawn.find("\n<split>", from) + 8;
        }
        const std::size_t end = drawn.find("\n<split>", from);
        const std::string entry =
            drawn.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // A highlighted entry has the colour outside its click tag, so both closing tags must be
        // passed before the field begins. "<color=255,0,0,255><click=...>Line</click></color>0.50"
        // gives "0.50".
        const bool highlighted = entry.starts_with("<color=255,0,0,255><click=");
        const std::string close = highlighted ? "</click></color>" : "</click>";
        // The first closing tag belongs to the line's entry. The field's own regions come after
        // it, so their closing tags stay in the result.
        return entry.substr(entry.find(close) + close.size());
    }

    engine::Object* object = nullptr;
    game::TazzleText* text = nullptr;
    TextMenu* menu = nullptr;
    Refreshed* refreshed = nullptr;
};

// ---- Display
// ------------------------------------------------------------------------------------------------

struct DisplayCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    const char* value; // stored in $v first; nullptr leaves it undefined
    const char* line;
    // Compared in full, tags included. A change in how neighbouring segments share one colour tag
    // shows up here even if the screen would look the same.
    const char* printed;
};

// GoogleTest finds this through the argument's type and then prints the case by name instead of
// its raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture, so plain tests and parameterised
// ones share one setup.
class TextMenuFieldDisplayTest : public TextMenuFieldsTest,
                                 public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TextMenuFieldDisplayTest, EachFieldPrintsAfterItsLine) {
    const DisplayCase& c = GetParam();
    // The variable must be stored before Show, because the field reads it when the line is drawn.
    if (c.value != nullptr) {
        Memory::Set("$v", c.value);
    }
    // Matters to the checkMemory case: with two saved games, slots 0 and 1 print the marked text
    // "s" and slot 2 prints the plain "u".
    Memory::SetNumberOfSavedGames(2);
    Show(std::string("Line") + c.line);
    EXPECT_EQ(FieldText(), c.printed) << text->Text();
}

constexpr const char* Grey = "<color=128,128,128>";

// Segment i stands for min + i * increment. With min=0, increment=1, segments=3 and a value of 1,
// segments 0 and 1 are open while 2 and 3 are grey. Segment 0 is the extra mute segment, which is
// why segments=3 prints four glyphs; noInvisible drops it, so segments=2 then prints two. The same
// extra glyph explains the last case, where segments=-1 leaves nothing to print. A radio slider
// opens just the segment equal to the value, and a value of 5 on segments 0 and 1 matches none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMenuFieldDisplayTest,
    ::testing::Values(
        DisplayCase{"FieldOnAnUndefinedVariable", nullptr, "<field variable=$v>",
                    "[Memory Value Not Defined]"},
        DisplayCase{"FieldShowsTheValueAsStored", "0.50", "<field variable=$v>", "0.50"},
        DisplayCase{"ToggleOffWhenUndefined", nullptr, "<toggle variable=$v>",
                    "<click=$v_toggle,dict>†</click>"},
        DisplayCase{"ToggleOn", "TRUE", "<toggle variable=$v>", "<click=$v_toggle,dict>‡</click>"},
        DisplayCase{"ToggleOffForNoTruthValue", "maybe", "<toggle variable=$v>",
                    "<click=$v_toggle,dict>†</click>"},
        DisplayCase{
            "BarWithItsMuteSegmentRedAboveMin", "1",
            "<slider variable=$v min=0 increment=1 segments=3 string=x>",
            "<color=255,0,0><click=$v_slider_0,dict>x</click></color><click=$v_slider_1,dict>x</click>"
            "<color=128,128,128><click=$v_slider_2,dict>x</click><click=$v_slider_3,dict>x</click>"
            "</color>"},
        DisplayCase{"BarAtMinHidesItsMuteSegment", "0",
                    "<slider variable=$v min=0 increment=1 segments=3 string=x>",
                    "<color=0,0,0,0><click=$v_slider_0,dict>x</click></color><color=128,128,128>"
                    "<click=$v_slider_1,dict>x</click><click=$v_slider_2,dict>x</click>"
                    "<click=$v_slider_3,dict>x</click></color>"},
        DisplayCase{
            "BarOnAnUndefinedVariableReadsZero", nullptr,
            "<slider variable=$v min=1 increment=1 segments=2 string=x noInvisible>",
            "<color=128,128,128><click=$v_slider_0,dict>x</click><click=$v_slider_1,dict>x</click></color>"},
        DisplayCase{
            "RadioOnNoSegmentClosesAll", "5",
            "<slider variable=$v min=0 increment=1 segments=2 string=x noInvisible radio closeColor=9,9,9>",
            "<color=9,9,9><click=$v_slider_0,dict>x</click><click=$v_slider_1,dict>x</click></color>"},
        DisplayCase{
            "RadioOpensOnlyItsValueInTheOpenColour", "1",
            "<slider variable=$v min=0 increment=1 segments=3 string=x selected=o noInvisible radio "
            "openColor=255,255,255>",
            "<color=128,128,128><click=$v_slider_0,dict>x</click></color><color=255,255,255>"
            "<click=$v_slider_1,dict>o</click></color><color=128,128,128><click=$v_slider_2,dict>x</click>"
            "</color>"},
        DisplayCase{"SavedSlotsShowTheMarkedText", "0",
                    "<slider variable=$v min=0 increment=1 segments=3 string=u selected=s noInvisible radio "
                    "checkMemory openColor=255,255,255>",
                    "<color=255,255,255><click=$v_slider_0,dict>s</click></color><color=128,128,128>"
                    "<click=$v_slider_1,dict>s</click><click=$v_slider_2,dict>u</click></color>"},
        DisplayCase{"QuotedSegmentTextKeepsItsBlank", "1",
                    "<slider variable=$v min=1 increment=1 segments=1 string=\"x \" noInvisible>",
                    "<click=$v_slider_0,dict>x </click>"},
        DisplayCase{"NoSegmentsPrintNothing", "1",
                    "<slider variable=$v min=0 increment=1 segments=-1 string=x>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextMenuFieldsTest, TheFieldTagsStayOutOfThePlainText) {
    // One line may carry a tag that handles keys and another that draws, both on the same
    // variable.
    Show("Music <leftRight variable=m range=0,1 increment=0.1><slider variable=m min=0 increment=0.1 "
         "segments=2 "
         "string=x>");
    // The blank before the first tag belongs to the text and is kept.
    EXPECT_EQ(menu->menuItems[0].plaintext, "Music ");
    EXPECT_NE(menu->menuItems[0].field, nullptr);
}

// ---- Clicks
// -------------------------------------------------------------------------------------------------

TEST_F(TextMenuFieldsTest, ClickingAToggleFlipsItRedrawsAndPlaysTheConfirmSound) {
    // $v starts undefined, which counts as off, so the first click stores "true" and the second
    // "false".
    Show("Voices <toggle variable=$v updateTarget=Panel>");
    Click("$v_toggle");
    EXPECT_EQ(Var("$v"), "true");
    EXPECT_EQ(FieldText(), "<click=$v_toggle,dict>‡</click>");
    EXPECT_EQ(Playing(), Names{"confirm"});
    EXPECT_EQ(refreshed->count, 1) << "a toggle tells its target as every other field does";
    Click("$v_toggle");
    EXPECT_EQ(Var("$v"), "false");
}

TEST_F(TextMenuFieldsTest, ClickingASegmentStoresItsValueWithInputBlockedUntilTheTargetRefreshed) {
    Show("Title\nMusic <slider variable=musicVolume min=0 increment=0.25 segments=4 string=x "
         "updateTarget=Panel>");
    Click("musicVolume_slider_1");
    // Segment 1 stands for 0 + 1 * 0.25. The value is stored and the target told within the click
    // itself; the release of the input and the confirm sound wait for the next frame.
    EXPECT_EQ(Var("musicVolume"), "0.25");
    EXPECT_EQ(refreshed->count, 1);
    EXPECT_TRUE(game::InputManager::Blocked()) << "until the next frame";
    EXPECT_EQ(Playing(), Names{});
    stepper.Step();
    EXPECT_FALSE(game::InputManager::Blocked());
    EXPECT_EQ(Playing(), Names{"confirm"});
    // At 0.25 segments 0 and 1 are open, so the grey run has to begin at segment 2.
    EXPECT_NE(FieldText(1).find("<color=128,128,128><click=musicVolume_slider_2"), std::string::npos)
        << "redrawn: " << text->Text();

    // Without a target the value is stored and drawn at once.
    Click("musicVolume_slider_4");
    // This frame ends the block the click above has caused. Otherwise the last expectation would
    // see that block and not the effect of a click without a target.
    stepper.Step();
    Show("Music <slider variable=$s min=0 increment=1 segments=2 string=x>");
    Click("$s_slider_2");
    EXPECT_EQ(Var("$s"), "2");
    EXPECT_FALSE(game::InputManager::Blocked());
}

// Covers three ways of changing a setting: a click on a slider segment, a sideways step and a
// select. The values are then read back through the settings file.
TEST_F(TextMenuFieldsTest, ASettingChangedByAFieldIsInTheSettingsFileAtOnce) {
    Show("Music <slider variable=musicVolume min=0 increment=0.5 segments=2 string=x>\n"
         "Speed <leftRight variable=textSpeed range=0.5,3.5 increment=0.5 rounding=2>\n"
         "Voices <select variable=$voEnabled>");
    Click("musicVolume_slider_1");
    // Down moves on from the slider line, and later from the leftRight line, since neither of them
    // uses that key for editing.
    Send(InputFlag::DOWN);
    Send(InputFlag::RIGHT);
    Send(InputFlag::DOWN);
    Send(InputFlag::SELECT);
    EXPECT_EQ(Memory::MemoryTableChanged(), false) << "settings never reach main memory";

    // Drops the configuration held in memory first, so that the values checked below have to come
    // from the restore.
    game::Configuration::ResetForTests();
    ASSERT_TRUE(Memory::RestoreConfigurationDesktop());
    EXPECT_EQ(Var("musicVolume"), "0.5");
    // No value is set beforehand: one step of 0.5 is taken from the setting's default. The select
    // below rests on its default too, as it yields "false" where an undefined variable would
    // become "true".
    EXPECT_EQ(Var("textSpeed"), "2.5");
    EXPECT_EQ(Var("$voEnabled"), "false");
}

TEST_F(TextMenuFieldsTest, PointingAtAFieldRegionHighlightsItsLine) {
    Show("Title\nVoices <toggle variable=$v>\nMusic <slider variable=m min=0 increment=1 segments=1 "
         "string=x>");
    game::CursorCollider& segment = Region("m_slider_1");
    segment.OnMouseEnter(segment.GetObject());
    // The region belongs to a segment, yet the index is that of the line holding it, counted from
    // 0 with the title included.
    EXPECT_EQ(menu->highlightedIndex, 2);
    EXPECT_EQ(Playing(), Names{}) << "segments enter silently";
    menu->toggleSound = "toggle";
    game::CursorCollider& glyph = Region("$v_toggle");
    glyph.OnMouseEnter(glyph.GetObject());
    EXPECT_EQ(menu->highlightedIndex, 1);
    EXPECT_EQ(Playing(), Names{"toggle"});
    // Fetched a second time because entering moved the highlight and so redrew the line.
    game::CursorCollider& again = Region("$v_toggle");
    again.OnMouseExit(again.GetObject());
    // -1 stands for no highlighted line.
    EXPECT_EQ(menu->highlightedIndex, -1);
}

TEST_F(TextMenuFieldsTest, PaddingWidensEverySegmentAroundItsCentre) {
    // With segments=1 and noInvisible, segment 0 is the whole slider.
    Show("<slider variable=m min=0 increment=1 segments=1 string=x noInvisible>");
    const auto plain = Region("m_slider_0").Colliders.at(0);
    // Size and offset are copied as values here, because the next Show replaces the text these
    // regions belong to.
    const engine::Vector2 size = plain->size;
    const engine::Vector2 centre = plain->offset;
    Show("<slider variable=m min=0 increment=1 segments=1 string=x noInvisible padding=2>");
    const auto padded = Region("m_slider_0").Colliders.at(0);
    // The padding is the total added to the width, not an amount for each side: with padding=2 and
    // an unmoved centre the box gains 1 on the left and 1 on the right. Its height is untouched.
    EXPECT_EQ(padded->size.x, size.x + 2);
    EXPECT_EQ(padded->size.y, size.y);
    EXPECT_EQ(padded->offset.x, centre.x);
}

TEST_F(TextMenuFieldsTest, ClicksWaitForTheEntryDelayLikeTheLines) {
    stepper.Step();
    // Pushed without noDelay, unlike in Show, so the entry delay is in force.
    menu->SetMenuText("<toggle variable=$v>\n<slider variable=$s min=0 increment=1 segments=1 string=x>");
    MenuManager::PushMenu(menu);
    stepper.Step();
    Click("$v_toggle");
    Click("$s_slider_1");
    EXPECT_EQ(Var("$v"), "<none>");
    EXPECT_EQ(Var("$s"), "<none>");
    stepper.StepSeconds(0.6);
    Click("$v_toggle");
    EXPECT_EQ(Var("$v"), "true");
}

TEST_F(TextMenuFieldsTest, AMenuDestroyedWhileASegmentWaitsReleasesTheInput) {
    Show("<slider variable=$s min=0 increment=1 segments=1 string=x updateTarget=Panel>");
    Click("$s_slider_1");
    ASSERT_TRUE(game::InputManager::Blocked());
    // No frame has run since the click, so the usual release has not happened and destroying the
    // menu must do it. A block left behind would outlast its owner. From here on object, text and
    // menu point to destroyed things and must not be used.
    stepper.Scene().DestroyImmediate(object);
    EXPECT_FALSE(game::InputManager::Blocked());
    // The value was stored at the click, so it does not depend on the menu living until the next
    // frame.
    EXPECT_EQ(Var("$s"), "1");
}

// ---- Direction edits
// ----------------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    const char* line;
    const char* value; // nullptr: undefined
    InputFlag key;
    // The exact stored text, so the number format is tested as well: a whole result reads "3", not
    // "3.0".
    const char* stored;
    // In these cases leftRight lines sound when the step stays in range or loops, and stay silent
    // when an end without loop stops them. The upDown and select lines make no sound whatever
    // happens.
    bool confirmSound;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMenuFieldStepTest : public TextMenuFieldsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TextMenuFieldStepTest, AKeyStepsTheVariableInsideItsRange) {
    const StepCase& c = GetParam();
    // An undefined variable is a case of its own: a step counts it as 0 and a select as false.
    if (c.value != nullptr) {
        Memory::Set("$v", c.value);
    }
    Show(c.line);
    Send(c.key);
    EXPECT_EQ(Var("$v"), c.stored);
    EXPECT_EQ(Playing(), c.confirmSound ? Names{"confirm"} : Names{});
    // This holds even for a step that leaves the value as it was, such as Right at the maximum.
    // For that reason each line used with this test must name Panel as its target.
    EXPECT_EQ(refreshed->count, 1) << "every step tells the target";
}

const InputFlag Left = InputFlag::LEFT;
const InputFlag Right = InputFlag::RIGHT;
const InputFlag Up = InputFlag::UP;
const InputFlag Down = InputFlag::DOWN;
constexpr const char* LoopTo3 = "<leftRight variable=$v range=0,3 increment=1 loop updateTarget=Panel>";
constexpr const char* To3 = "<leftRight variable=$v range=0,3 increment=1 updateTarget=Panel>";
// An increment of 3 does not divide the range of 10, so steps can miss the end: Up from 9 reaches
// 12 and is clamped to 10.
constexpr const char* UpTo10By3 = "<upDown variable=$v range=0,10 increment=3 updateTarget=Panel>";
// With loop, Up from 9 passes the maximum by 2, yet the expected result is 0: the looped value has
// to be a multiple of the increment.
constexpr const char* UpLoopTo10By3 = "<upDown variable=$v range=0,10 increment=3 loop updateTarget=Panel>";

// leftRight loops from end to end, so Right at 3 gives 0. upDown loops by the width of the range,
// so Down from 0 by 2 gives -2 + 10 = 8. Values stored outside the range end on a bound: 10 - 1 =
// 9 becomes 3, and -5 + 1 = -4 becomes 0. The huge value is there because taking 10 from 1e30 does
// not change a floating-point number, so a loop that repeated until the value fitted would never
// end. With rounding=10 the sum 0.5 + 0.1 is kept as 0.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMenuFieldStepTest,
    ::testing::Values(StepCase{"RightLoopsFromMaxToMin", LoopTo3, "3", Right, "0", true},
                      StepCase{"LeftLoopsFromMinToMax", LoopTo3, "0", Left, "3", true},
                      // One above the minimum a looping step lands on the minimum itself, not past it.
                      StepCase{"LoopingLeftFromOneAboveMinLandsOnMin", LoopTo3, "1", Left, "0", true},
                      StepCase{"LoopingRightFromOneBelowMaxLandsOnMax", LoopTo3, "2", Right, "3", true},
                      StepCase{"LoopingDownFromOneStepAboveMinLandsOnMin",
                               "<upDown variable=$v range=0,10 increment=2 loop updateTarget=Panel>", "2",
                               Down, "0", false},
                      StepCase{"RightStopsSilentlyAtMax", To3, "3", Right, "3", false},
                      StepCase{"LeftStepsDown", To3, "3", Left, "2", true},
                      StepCase{"LeftStopsSilentlyAtMin", To3, "0", Left, "0", false},
                      StepCase{"UndefinedStepsFromZero", To3, nullptr, Right, "1", true},
                      StepCase{
                          "RoundingKeepsTenths",
                          "<leftRight variable=$v range=0,1 increment=0.1 rounding=10 updateTarget=Panel>",
                          "0.5", Right, "0.6", true},
                      StepCase{"UpClampsToMax", UpTo10By3, "9", Up, "10", false},
                      StepCase{"UpLoopsAndSnapsToTheIncrement", UpLoopTo10By3, "9", Up, "0", false},
                      StepCase{"DownLoopsByTheRangesWidth",
                               "<upDown variable=$v range=0,10 increment=2 loop updateTarget=Panel>", "0",
                               Down, "8", false},
                      StepCase{"SelectFlipsATruthValue", "<select variable=$v updateTarget=Panel>", nullptr,
                               InputFlag::SELECT, "true", false},
                      // A value stored out of range (by a script, an old settings file) comes back into it.
                      StepCase{"LoopingLeftFromAboveTheRangeIsClamped", LoopTo3, "10", Left, "3", true},
                      StepCase{"LoopingRightFromBelowTheRangeIsClamped", LoopTo3, "-5", Right, "0", true},
                      StepCase{"RoundingPastMaxIsClamped",
                               "<leftRight variable=$v range=0,3 increment=20 rounding=1 updateTarget=Panel>",
                               "1", Right, "3", false},
                      StepCase{"AHugeValueLoopsBoundedThenClamps", UpLoopTo10By3,
                               "1000000000000000000000000000000", Up, "10", false},
                      StepCase{"DownFromFarBelowIsClamped", UpTo10By3, "-50", Down, "0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextMenuFieldsTest, VerticalMenusStepSidewaysAndHorizontalOnesUpAndDown) {
    Show("a\n<leftRight variable=$lr range=0,9 increment=1>\n<upDown variable=$ud range=0,9 increment=1>");
    Send(Down);
    Send(Right);
    EXPECT_EQ(Var("$lr"), "1");
    EXPECT_EQ(menu->highlightedIndex, 1) << "the sideways key moved nothing";
    Send(Down);
    Send(Up);
    EXPECT_EQ(Var("$ud"), "<none>") << "UP is a step in a vertical menu";
    EXPECT_EQ(menu->highlightedIndex, 1);

    menu->horizontal = true;
    Show("<upDown variable=$ud range=0,9 increment=1>\nb");
    Send(Up);
    EXPECT_EQ(Var("$ud"), "1");
    EXPECT_EQ(menu->highlightedIndex, 0);
}

TEST_F(TextMenuFieldsTest, SelectOnTheSelectedLineStillFlips) {
    // The select tag handles the key and the toggle tag draws the state. They work together
    // through the variable they share.
    Show("Voices <select variable=$v><toggle variable=$v>");
    Send(InputFlag::SELECT);
    // The second press makes the difference: undefined becomes true, then false. Were a press on
    // an already selected line ignored, $v would stay true.
    Send(InputFlag::SELECT);
    EXPECT_EQ(Var("$v"), "false");
    EXPECT_EQ(FieldText(), "<click=$v_toggle,dict>†</click>");
}

TEST_F(TextMenuFieldsTest, AStepOnAValueThatIsNoNumberStoresNothing) {
    // A text that is no number is not treated like an undefined variable, which would count as 0.
    Memory::Set("$v", "loud");
    Show(To3);
    Send(Right);
    EXPECT_EQ(Var("$v"), "loud");
    EXPECT_TRUE(log.Contains("--- leftRight: ")) << log.All();
    // A refused step does not tell the target, whereas a step stopped at the end of its range
    // does.
    EXPECT_EQ(refreshed->count, 0);
}

TEST_F(TextMenuFieldsTest, ATargetThatIsNoSceneObjectIsLoggedAndTheValueStillStored) {
    Show("<leftRight variable=$v range=0,3 increment=1 updateTarget=Nowhere>");
    Send(Right);
    // The missing target affects the notification alone; 0 + 1 is stored all the same.
    EXPECT_EQ(Var("$v"), "1");
    EXPECT_TRUE(log.Contains("no scene object named Nowhere")) << log.All();
}

// ---- Bad tags
// -----------------------------------------------------------------------------------------------

struct BadTagCase {
    const char* name;
    const char* line;
    // Part of the expected warning, searched for anywhere in the log.
    const char* logged;
};

void PrintTo(const BadTagCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMenuBadFieldTest : public TextMenuFieldsTest, public ::testing::WithParamInterface<BadTagCase> {};

TEST_P(TextMenuBadFieldTest, IsRefusedWithAWarningAndTheLineStaysUsable) {
    const BadTagCase& c = GetParam();
    // A valid number, so that a handler left behind by the refused tag would visibly change it.
    Memory::Set("$v", "2");
    Show(std::string("Line ") + c.line + "\nNext");
    const TextMenu::TextMenuItem& item = menu->menuItems.at(0);
    EXPECT_EQ(item.field, nullptr);
    // A refused tag must leave neither something to draw nor a handler for any key.
    EXPECT_FALSE(item.OnLeft || item.OnRight || item.OnUp || item.OnDown || item.OnSelect);
    EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    // Left and Up are the keys with which a leftRight or an upDown line would edit the variable.
    Send(Left);
    Send(Up);
    EXPECT_EQ(Var("$v"), "2");
    Send(Down);
    EXPECT_EQ(menu->highlightedIndex, 1) << "the menu goes on";
}

// The range rules differ by tag. leftRight is refused when min exceeds max, as in 3,0. upDown also
// needs a real width, so 5,5 is refused, and an increment other than 0, because its loop shifts by
// the width and snaps to the increment.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMenuBadFieldTest,
    ::testing::Values(
        BadTagCase{"FieldWithoutVariable", "<field updateTarget=Panel>", "<field> needs variable="},
        BadTagCase{"ToggleWithAnEmptyVariable", "<toggle variable=>", "<toggle> needs variable="},
        BadTagCase{"SliderWithoutSegments", "<slider variable=$v min=0 increment=1 string=x>",
                   "<slider> needs segments="},
        BadTagCase{"LeftRightWithoutIncrement", "<leftRight variable=$v range=0,3>",
                   "<leftRight> needs increment="},
        BadTagCase{"RangeWithoutAComma", "<leftRight variable=$v range=3 increment=1>",
                   "needs range=min,max"},
        BadTagCase{"LeftRightRangeUpsideDown", "<leftRight variable=$v range=3,0 increment=1 loop>",
                   "min is not above its max"},
        BadTagCase{"UpDownRangeWithoutWidth", "<upDown variable=$v range=5,5 increment=1 loop>",
                   "max lies above its min"},
        BadTagCase{"UpDownWithoutAStep", "<upDown variable=$v range=0,5 increment=0>",
                   "increment other than 0"},
        BadTagCase{"SelectWithoutVariable", "<select>", "<select> needs variable="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextMenuFieldsTest, ARoundingBelowOneSteps) {
    // Unlike the bad tags above, this one is kept: the rounding is reported and the line still
    // steps from 0 to 1.
    Show("<leftRight variable=$v range=0,3 increment=1 rounding=0>");
    Send(Right);
    EXPECT_EQ(Var("$v"), "1");
    EXPECT_TRUE(log.Contains("rounding=0 is no whole number above 0")) << log.All();
}

} // namespace
