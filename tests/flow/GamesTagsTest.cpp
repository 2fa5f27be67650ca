// The tags that start the glyph puzzle and the shooting grid and run the drinks bar: for each
// launching tag a table of tag texts, the screen it opens, the outcomes it binds and the dialogue
// request each of them issues; then the screens' own play, where every outcome fires once.
#include "tests/flow/GamesFixture.h"

#include "src/minigames/DrinkManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace commandtest {
namespace {

using game::GlyphWidget;
using game::Memory;
using game::Outcome;
using game::TargetManager;

// ---- glyph ----------------------------------------------------------------------------------------

using GlyphSlot = Outcome GlyphWidget::*;

// One row of the glyph table. The slots are pointers to members, so a single test body can reach
// any outcome of whichever widget the tag makes. A row that leaves out the last two members
// expects an unstarted puzzle and checks no log line.
struct GlyphCase {
    const char* name;
    std::string tag;
    std::vector<std::pair<GlyphSlot, std::string>> bound; // each slot and the node it asks for
    std::vector<GlyphSlot> unbound;
    bool started = false; // the puzzle was set up: its glyphs are built
    std::string logged{}; // a line the tag leaves in the log
};

constexpr GlyphSlot kStart = &GlyphWidget::onStart;
constexpr GlyphSlot kSuccess = &GlyphWidget::onSuccess;
constexpr GlyphSlot kCorrect = &GlyphWidget::onCorrect;
constexpr GlyphSlot kIncorrect = &GlyphWidget::onIncorrect;
constexpr GlyphSlot kTimeFail = &GlyphWidget::onTimeFail;

class GlyphTags : public GamesFixture, public ::testing::WithParamInterface<GlyphCase> {};

// The outcomes are called directly instead of being reached by play, so this test covers the
// binding alone; the play tests further down cover when each outcome fires.
TEST_P(GlyphTags, OpenTheWidgetAndBindItsOutcomes) {
    const GlyphCase& c = GetParam();
    Run(c.tag);
    // No widget in the scene: the tag makes one from its template.
    EXPECT_EQ(log.Count("--- Glyph Instance is Null"), 1);
    GlyphWidget* widget = director->gw();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetObject().Name(), "GlyphWidget(Clone)");
    // The comparison works both ways: a row that does not expect a start also fails if any glyph
    // was built.
    EXPECT_EQ(!widget->glyphs.empty(), c.started);
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }
    for (GlyphSlot slot : c.unbound) {
        EXPECT_FALSE(widget->*slot);
    }
    for (const auto& [slot, node] : c.bound) {
        // The assertion ends the test before an unbound slot could be called.
        ASSERT_TRUE(widget->*slot) << node;
        (widget->*slot)();
        EXPECT_EQ(Requests(node), 1) << node;
        // Only the last request can be inspected, so this check has to follow its own outcome's
        // call before the loop calls the next one.
        ExpectOutcomeRequest(node);
    }
}

// The rows show two different rules. A node left out of the tag ends the chain: without a start
// node, even the named success node stays unbound. A node that is named but absent from the
// dialogue file empties only its own slot, and the success node after it is still bound. The row's
// name becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphTags,
    ::testing::Values(
        GlyphCase{
            "EveryNode",
            "<glyph setup path=Games startNode=Start successNode=Won correctNode=Right incorrectNode=Wrong "
            "timeFailNode=Late numGlyphs=6>",
            {{kStart, "Start"},
             {kSuccess, "Won"},
             {kCorrect, "Right"},
             {kIncorrect, "Wrong"},
             {kTimeFail, "Late"}},
            {},
            true},
        // Only the first two nodes: both bound, the puzzle not started.
        GlyphCase{"StartAndSuccessOnly",
                  "<glyph setup path=Games startNode=Start successNode=Won>",
                  {{kStart, "Start"}, {kSuccess, "Won"}},
                  {kCorrect, kIncorrect, kTimeFail}},
        // A gap in the chain stops the binding there.
        GlyphCase{
            "AGapInTheChain",
            "<glyph setup path=Games startNode=Start successNode=Won incorrectNode=Wrong timeFailNode=Late>",
            {{kStart, "Start"}, {kSuccess, "Won"}},
            {kCorrect, kIncorrect, kTimeFail}},
        GlyphCase{"ANodeTheFileLacks",
                  "<glyph setup path=Games startNode=Nowhere successNode=Won>",
                  {{kSuccess, "Won"}},
                  {kStart},
                  false,
                  "the dialogue \"Games\" has no node \"Nowhere\"; that outcome is left unbound"},
        GlyphCase{"NoStartNode", "<glyph setup path=Games successNode=Won>", {}, {kStart, kSuccess}},
        GlyphCase{"APathLeavingTheContent",
                  "<glyph setup path=../Games startNode=Start successNode=Won>",
                  {},
                  {kStart, kSuccess},
                  false,
                  "is refused"}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers in the tag must reach the widget's fields, and the remaining count must be published
// under the name the tag chooses.
TEST_F(GamesFixture, GlyphSetupTakesTheCountsAndPublishesTheSuccessesLeft) {
    Run("<glyph setup path=Games startNode=Start successNode=Won correctNode=Right incorrectNode=Wrong "
        "timeFailNode=Late numGlyphs=6 numSuccesses=2 totalTime=9 successesRemainingVariable=$left>");
    GlyphWidget* widget = director->gw();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->numGlyphs, 6);
    EXPECT_EQ(widget->totalSuccesses, 2);
    EXPECT_EQ(widget->totalTime, 9);
    // Two successes are needed and none has been made, so the variable already reads 2 before the
    // first attempt.
    EXPECT_EQ(Memory::Get("$left", "").Text(), "2");
    // A second tag finds this widget instead of making another.
    log.Clear();
    // The first tag logged the missing instance too, so the log had to be emptied for the next
    // check to speak of this tag alone.
    Run("<glyph end>");
    EXPECT_FALSE(log.Contains("Glyph Instance is Null"));
    // Ending the puzzle switches its object off; the widget itself is still there to be read.
    EXPECT_FALSE(widget->GetObject().ActiveSelf());
}

TEST_F(GamesFixture, GlyphWithoutItsTemplateLogsAndTheDialogueGoesOn) {
    // The template has to go before the tag runs, since the tag is what loads it.
    std::filesystem::remove(content.Root() / "GlyphWidget.json");
    Run("<glyph setup path=Games startNode=Start successNode=Won><set $after=true>");
    EXPECT_TRUE(log.Contains("--- glyph: no template GlyphWidget")) << log.All();
    EXPECT_EQ(director->gw(), nullptr);
    // The second tag stands in the same text, so its variable shows that parsing went on past the
    // failed one.
    EXPECT_EQ(Memory::Get("$after", "").Text(), "true");
}

// The puzzle's own play: the reveal, right attempts, the win; every outcome asks for its node once.
class GlyphPlay : public GamesFixture {
protected:
    // Names all five nodes, because the puzzle is not set up when the chain is cut short, and
    // leaves the counts to the caller. The second stepped afterwards gets the opening out of the
    // way before a test sends input. The result can be null, so callers assert on it first.
    GlyphWidget* Start(const std::string& counts) {
        Run("<glyph setup path=Games startNode=Start successNode=Won correctNode=Right incorrectNode=Wrong "
            "timeFailNode=Late " +
            counts + ">");
        GlyphWidget* widget = director->gw();
        stepper.StepSeconds(1);
        return widget;
    }
    // Switches on the glyphs of those numbers.
    static void Toggle(GlyphWidget& widget, const std::vector<int>& numbers) {
        // Each number indexes the widget's glyph list and must be below the glyph count. The glyph
        // then leads to its menu item, which is selected and triggered as a player would do it; a
        // glyph without an item makes the lookup throw.
        for (int number : numbers) {
            widget.SetSelected(
                widget.setMenuItemFromGlpyh.at(widget.glyphs[static_cast<std::size_t>(number)].Get()));
            widget.TriggerSelected();
        }
    }
};

// Two successes are required, so the first right attempt asks for one node and the second, which
// wins, asks for another.
TEST_F(GlyphPlay, RightAttemptsThenTheWinEachAskOnce) {
    GlyphWidget* widget = Start("numGlyphs=4 numSuccesses=2");
    ASSERT_NE(widget, nullptr);
    // The start node was requested during the setup, before the puzzle was told to continue.
    EXPECT_EQ(Requests("Start"), 1);
    Run("<glyph continue>");
    stepper.Step(2);
    EXPECT_EQ(game::MenuManager::ActiveMenu(), widget);
    // Four glyphs of four: every glyph is in the symbol.
    Toggle(*widget, {0, 1, 2, 3});
    // The fourth glyph completes the attempt, and the widget stops taking input at once.
    EXPECT_FALSE(widget->takeInput);
    // This press comes while input is off and must change nothing: the attempt still counts as one
    // right answer.
    Toggle(*widget, {0});
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Requests("Right"), 1);
    // One of the two required successes is used up: 2 - 1 = 1.
    EXPECT_EQ(Memory::Get("$glyphSuccessesRemaining", "").Text(), "1");

    // The first attempt switched input off, so the puzzle is told to continue before the second
    // one.
    Run("<glyph continue>");
    // The glyphs go on in reverse this time, which shows that their order does not matter.
    Toggle(*widget, {3, 2, 1, 0});
    stepper.StepSeconds(0.5);
    // The winning attempt asks for the success node instead of the correct one, so this count
    // stays at 1.
    EXPECT_EQ(Requests("Right"), 1);
    EXPECT_EQ(Requests("Won"), 1);
    ExpectOutcomeRequest("Won");
    EXPECT_TRUE(widget->finished);
    EXPECT_EQ(Memory::Get("$glyphSuccessesRemaining", "").Text(), "0");
    // A won game runs out no clock.
    stepper.StepSeconds(35);
    EXPECT_EQ(Requests("Late"), 0);
    EXPECT_EQ(Requests("Won"), 1);
}

TEST_F(GlyphPlay, AWrongAttemptAndTheTimeFailureAskOnce) {
    GlyphWidget* widget = Start("numGlyphs=6 totalTime=2");
    ASSERT_NE(widget, nullptr);
    Run("<glyph continue>");
    // The pattern is copied, so the wrong answer is built from the symbol as it stood before the
    // attempt.
    const std::vector<int> pattern = widget->pattern;
    ASSERT_EQ(pattern.size(), 4u);
    // A set drops duplicates, so a size of 4 proves that the four numbers differ.
    EXPECT_EQ(std::set<int>(pattern.begin(), pattern.end()).size(), 4u);
    std::vector<int> wrong;
    // Six glyphs less the four in the pattern leave two wrong ones. Two right ones are added to
    // reach the four that complete an attempt. With a pattern of 0, 2, 3, 5 the attempt would be
    // 1, 4, 0, 2.
    for (int number = 0; number < 6; ++number) {
        if (std::find(pattern.begin(), pattern.end(), number) == pattern.end()) {
            wrong.push_back(number);
        }
    }
    wrong.push_back(pattern[0]);
    wrong.push_back(pattern[1]);
    Toggle(*widget, wrong);
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Requests("Wrong"), 1);
    EXPECT_EQ(Requests("Right"), 0);
    // The countdown started with the first attempt: 2 s, then the failure one second after 0.
    stepper.StepSeconds(3.5);
    // Half a second was already stepped after the attempt, so 0.5 + 3.5 = 4 seconds have passed,
    // beyond the 2 + 1 at which the failure is due.
    EXPECT_EQ(Requests("Late"), 1);
    EXPECT_TRUE(widget->finished);
    // Three more seconds would be enough for a second countdown, so the unchanged count shows that
    // the clock does not start over.
    stepper.StepSeconds(3);
    EXPECT_EQ(Requests("Late"), 1);
}

TEST_F(GlyphPlay, KeysWalkTheRowsStopAtTheEdgesToggleAndSoundTheSelection) {
    GlyphWidget* widget = Start("numGlyphs=4");
    ASSERT_NE(widget, nullptr);
    // The sound is named before any key is pressed, because the first selection already plays it.
    widget->select = "Blip";
    Run("<glyph continue>");
    stepper.Step(2);
    ASSERT_EQ(game::MenuManager::ActiveMenu(), widget);
    // Turns a glyph number into its menu item, so that the selection can be compared by pointer.
    auto itemOf = [&](int number) {
        return widget->setMenuItemFromGlpyh.at(widget->glyphs[static_cast<std::size_t>(number)].Get());
    };
    auto press = [&](game::InputFlag flag) { widget->HandleInput(game::InputEvent(flag)); };
    // Nothing selected: a key selects the first glyph, with its sound.
    press(game::InputFlag::RIGHT);
    // With nothing selected, the right key lands on glyph 0, not on glyph 1 as a move from 0
    // would.
    ASSERT_EQ(widget->Selected(), itemOf(0));
    EXPECT_TRUE(audio->clipIsPlaying(audio->LastChannel()));
    EXPECT_EQ(ClipOn(audio->LastChannel()), "Blip");
    // A key and the glyph that must be selected after it. Each step starts from where the one
    // before it ended, so the order of the rows matters.
    struct Step {
        game::InputFlag key;
        int selected;
    };
    // Two rows of two: glyphs 0 1 over 2 3 (the upper row has the higher y). Past an edge the
    // selection stays where it was.
    for (const Step& step : {Step{game::InputFlag::RIGHT, 1}, Step{game::InputFlag::RIGHT, 1},
                             Step{game::InputFlag::DOWN, 3}, Step{game::InputFlag::DOWN, 3},
                             Step{game::InputFlag::LEFT, 2}, Step{game::InputFlag::UP, 0},
                             Step{game::InputFlag::LEFT, 0}}) {
        // From glyph 0, right gives 1 and a second right stays there; down gives 1 + 2 = 3 and a
        // second down stays; left gives 2, up gives 0, and the last left stays at 0.
        press(step.key);
        EXPECT_EQ(widget->Selected(), itemOf(step.selected)) << static_cast<int>(step.key);
    }
    EXPECT_TRUE(widget->dpad);
    press(game::InputFlag::SELECT);
    // The walk ended on glyph 0, so that is the glyph the select key switches on.
    EXPECT_TRUE(widget->glyphs[0]->isActive);
    EXPECT_EQ(widget->numGlyphsSelected, 1);
}

// ---- zapGrid --------------------------------------------------------------------------------------

using GridSlot = Outcome TargetManager::*;

// One row of the grid table. Unlike the glyph widget, the manager outlives a single screen, so a
// row can also list slots that must still hold their earlier binding. The variable names default
// to empty, which is what the widget must hold when the tag names none.
struct GridCase {
    const char* name;
    std::string tag;
    std::vector<std::pair<GridSlot, std::string>> bound;
    std::vector<GridSlot> unbound;
    std::vector<GridSlot> kept{}; // still the binding made before the tag
    std::string health{};
    std::string charge{};
};

constexpr GridSlot kClear = &TargetManager::onClear;
constexpr GridSlot kHit = &TargetManager::onHit;
constexpr GridSlot kKill = &TargetManager::onKill;
constexpr GridSlot kFire = &TargetManager::onFire;
constexpr GridSlot kTargetHit = &TargetManager::onTargetHit;

class GridTags : public GamesFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTags, OpenTheGridAndBindTheManagersOutcomes) {
    const GridCase& c = GetParam();
    TargetManager& manager = TargetManager::Instance();
    // A grid without targets would be cleared at the next frame.
    SetTarget("Crate", {200, 0, 0});
    // Counts calls to the bindings made before the tag. Filling every slot first is what makes
    // clearing visible: a slot that was empty all along would look the same as one the tag had
    // emptied. The lambdas refer to this local, so they are valid only while the test body runs.
    int earlier = 0;
    for (GridSlot slot : {kClear, kHit, kKill, kFire, kTargetHit}) {
        manager.*slot = [&earlier] {
            ++earlier;
        };
    }
    Run(c.tag);
    game::ZapWidget* widget = manager.zapWidget.Get();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetObject().Name(), "ZapGrid(Clone)");
    EXPECT_EQ(widget->GetObject().LocalPosition().z, -25);
    EXPECT_TRUE(manager.active);
    EXPECT_EQ(widget->healthVariable, c.health);
    EXPECT_EQ(widget->chargeVariable, c.charge);
    // The grid becomes the active menu only once a frame has run, with the middle cell selected.
    stepper.Step();
    EXPECT_EQ(game::MenuManager::ActiveMenu(), widget);
    ASSERT_NE(widget->Selected(), nullptr);
    EXPECT_EQ(widget->Selected()->Item()->Name(), "center");

    for (GridSlot slot : c.unbound) {
        EXPECT_FALSE(manager.*slot);
    }
    for (GridSlot slot : c.kept) {
        ASSERT_TRUE(manager.*slot);
        // All five slots share one counter, so each call is measured against the value just before
        // it; in the row without a path it climbs from 0 to 5.
        const int before = earlier;
        (manager.*slot)();
        EXPECT_EQ(earlier, before + 1);
    }
    for (const auto& [slot, node] : c.bound) {
        ASSERT_TRUE(manager.*slot) << node;
        (manager.*slot)();
        EXPECT_EQ(Requests(node), 1) << node;
        ExpectOutcomeRequest(node);
    }
}

// The row without a path still names a clear node, and that name has no effect: the slot keeps its
// earlier binding. The variable names do not depend on the path, so the health variable is taken
// over in that row all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTags,
    ::testing::Values(
        GridCase{
            "EveryNode",
            "<zapGrid path=Games clearNode=Clear hitNode=Hit killNode=Kill fireNode=Fire "
            "targetHitNode=TargetHit healthVariable=$hp chargeVariable=$charge>",
            {{kClear, "Clear"}, {kHit, "Hit"}, {kKill, "Kill"}, {kFire, "Fire"}, {kTargetHit, "TargetHit"}},
            {},
            {},
            "$hp",
            "$charge"},
        // With a path every slot is cleared first; only the named ones are bound again.
        GridCase{"OneNode",
                 "<zapGrid path=Games clearNode=Clear>",
                 {{kClear, "Clear"}},
                 {kHit, kKill, kFire, kTargetHit}},
        // Without a path the slots keep what they held.
        GridCase{"NoPath",
                 "<zapGrid clearNode=Clear healthVariable=$hp>",
                 {},
                 {},
                 {kClear, kHit, kKill, kFire, kTargetHit}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamesFixture, ZapGridEndClearsTheGameAndAMissingTemplateIsLogged) {
    TargetManager& manager = TargetManager::Instance();
    // The target keeps the grid from being cleared during the step before the tag ends it.
    SetTarget("Crate", {200, 0, 0});
    Run("<zapGrid path=Games clearNode=Clear fireNode=Fire>");
    stepper.Step();
    // The reference outlasts the widget and turns false once the widget is destroyed, which a
    // plain pointer could not show.
    engine::Ref<game::ZapWidget> widget(manager.zapWidget.Get());
    ASSERT_TRUE(widget);
    Run("<zapGrid end>");
    EXPECT_FALSE(manager.active);
    EXPECT_FALSE(manager.onClear);
    EXPECT_FALSE(manager.onFire) << "the end unbinds all five outcomes";
    EXPECT_FALSE(manager.onTargetHit);
    EXPECT_FALSE(manager.zapWidget);
    // The manager lets go of the widget at once, but the widget's destruction shows only after a
    // frame.
    stepper.Step();
    EXPECT_FALSE(widget);
    // Ending again with no grid open must be harmless.
    Run("<zapGrid end>");

    std::filesystem::remove(content.Root() / "Menus/ZapGrid.json");
    Run("<zapGrid path=Games clearNode=Clear><set $after=true>");
    EXPECT_TRUE(log.Contains("--- zapGrid: no template Menus/ZapGrid")) << log.All();
    // A grid that could not be made must not leave the manager running a game without a screen.
    EXPECT_FALSE(manager.active);
    EXPECT_EQ(Memory::Get("$after", "").Text(), "true");
}

TEST_F(GamesFixture, ShotsOnTheGridFireEachOutcomeOnceAndTheLastKillClearsIt) {
    TargetManager& manager = TargetManager::Instance();
    // The crate at x -20 is 4 units from the left cell's place at -24 and 44 from the right cell's
    // at 24, so one cell hits it and the other misses.
    game::Target* crate = SetTarget("Crate", {-20, 4, 0});
    // Adding the component is enough to register a target; no tag is needed.
    EXPECT_TRUE(manager.IsRegistered(crate));
    Run("<zapGrid path=Games clearNode=Clear killNode=Kill fireNode=Fire targetHitNode=TargetHit>");
    stepper.Step();
    game::ZapWidget* widget = manager.zapWidget.Get();
    ASSERT_NE(widget, nullptr);
    // Finds a cell by the name of its object, or gives null. The cast on the last line is needed
    // because both returns of a lambda without a declared type must have the same type.
    auto cell = [&](const char* name) {
        for (const auto& item : widget->menuItems) {
            if (item->Item()->Name() == name) {
                return item.get();
            }
        }
        return static_cast<game::SetMenu::SetMenuItem*>(nullptr);
    };
    // A miss counts as a shot fired.
    widget->SetSelected(cell("right"));
    // The shot goes off inside this call, so the requests are counted without stepping a frame.
    widget->TriggerSelected();
    EXPECT_EQ(Requests("Fire"), 1);
    EXPECT_EQ(Requests("TargetHit"), 0);
    stepper.StepSeconds(0.2);
    // Two shots in one frame fire once; the crate's one hitpoint goes, and it is killed.
    widget->SetSelected(cell("left"));
    widget->TriggerSelected();
    widget->TriggerSelected();
    // One shot for the miss and one for the two triggers make 2.
    EXPECT_EQ(Requests("Fire"), 2);
    EXPECT_EQ(Requests("TargetHit"), 1);
    EXPECT_EQ(Requests("Kill"), 1);
    // A kill switches the object off and takes it from the manager's list, which leaves the list
    // empty.
    EXPECT_FALSE(crate->GetObject().ActiveSelf());
    EXPECT_FALSE(manager.IsRegistered(crate));
    // The kill itself does not report the clearing; the manager finds the empty list in a later
    // frame.
    EXPECT_EQ(Requests("Clear"), 0);
    // No target left and no wave to come: the manager reports it once and closes the grid.
    stepper.Step(3);
    EXPECT_EQ(Requests("Clear"), 1);
    ExpectOutcomeRequest("Clear");
    EXPECT_FALSE(manager.active);
    EXPECT_FALSE(manager.zapWidget);
    // More frames with an empty list must not report the clearing a second time.
    stepper.Step(3);
    EXPECT_EQ(Requests("Clear"), 1);
}

TEST_F(GamesFixture, AddTargetRegistersEverySetObjectOfThatNameOnce) {
    TargetManager& manager = TargetManager::Instance();
    game::Target* first = SetTarget("Drone", {0, 0, 0});
    game::Target* second = SetTarget("Drone", {30, 0, 0});
    SetObject("Drone"); // no target on it
    // The tag looks objects up by name, so the director's lists must hold all three before it
    // runs.
    game::SceneManager::Instance().RebuildSetLists(false);
    // The targets registered themselves when they were added. Without this clearing the count
    // below would be 2 even if the tag did nothing.
    manager.Clear(false);
    ASSERT_TRUE(manager.targets.empty());
    Run("<addTarget=Drone>");
    Run("<addTarget=Drone>");
    Run("<addTarget=Nobody>");
    // Three objects have the name but only two carry a target. The repeated tag adds no
    // duplicates, and the unknown name adds nothing.
    EXPECT_EQ(manager.targets.size(), 2u);
    EXPECT_TRUE(manager.IsRegistered(first));
    EXPECT_TRUE(manager.IsRegistered(second));
}

// ---- drinks ---------------------------------------------------------------------------------------

class DrinkTags : public GamesFixture {
protected:
    // The drink manager is shared by all tests, so it has to read its list again once this file is
    // written.
    DrinkTags() {
        content.Write("Dialogs/en/data/drinks.txt",
                      "A\ta\ticonA\t1\t0\t0\t0\t0\t0\t1\t1\t1\t1\t1\tFirst.\n"
                      "B\tb\ticonB\t0.5\t0\t0\t0\t0\t0\t1\t1\t1\t1\t1\tSecond.\n"
                      "C\tc\ticonC\t0\t2\t0\t0\t0\t0\t1\t1\t1\t1\t1\tThird.\n");
        game::DrinkManager::Instance().Reload();
    }
    // The fallback text lets a test tell a variable that was never set from one holding an empty
    // text.
    static std::string Var(const std::string& key) { return Memory::Get(key, "<none>").Text(); }
};

TEST_F(DrinkTags, PopulateCycleAndSetPublishTheMenuAndTheDrink) {
    Run("<populateDrinks>");
    // Without a node for the menu entries to lead to, nothing is published.
    EXPECT_EQ(Var("$drink_0_menu"), "<none>");
    Run("<populateDrinks node=bar>");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const std::string position = std::to_string(i);
        const std::string name = Var("$drink_" + position + "_name");
        names.push_back(name);
        // Each entry carries its own position in the tag that serves the drink, so the menu text
        // and the drink list must stay in step.
        EXPECT_EQ(Var("$drink_" + position + "_menu"), "*[[" + name + "<setDrink=" + position + ">|bar]]");
    }
    // The menu's order is left open: sorting checks only that each drink appears exactly once.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

    // The name is copied before the cycling, which moves the drink at position 1 to position 0.
    const std::string second = game::DrinkManager::Instance().drinkList()[1].name;
    Run("<cycleDrinks node=bar>");
    EXPECT_TRUE(log.Contains("the required key count is missing"));
    Run("<cycleDrinks node=bar count=1>");
    EXPECT_EQ(Var("$drink_0_menu"), "*[[" + second + "<setDrink=0>|bar]]");
    Run("<setDrink=0>");
    // The tag takes a position in the current menu, so after cycling by one, position 0 serves
    // what used to be second.
    EXPECT_EQ(Var("$drink_name"), second);
}

TEST_F(DrinkTags, DrinkDrinkCountsEachDrinkOnceAndAddDrinkGivesIt) {
    Run("<drinkDrink>");
    EXPECT_TRUE(log.Contains("--- drinkDrink: no drink has been served; nothing is counted"));
    EXPECT_EQ(Var("$ach_tooSophisticated"), "<none>");
    // The same drink is drunk twice, but both counters stop at 1.
    Run("<setDrink=0><drinkDrink><drinkDrink>");
    EXPECT_EQ(Var("$ach_tooSophisticated"), "1");
    EXPECT_EQ(Var("$ach_sophisticatedTaste"), "1");
    // The list has not been populated here, so position 0 is still the file's first row, A.
    EXPECT_EQ(Var("$achPersist_A"), "true");
    Run("<setDrink=2><drinkDrink>");
    // Position 2 is a different drink, C, so the counters go on from 1 to 2.
    EXPECT_EQ(Var("$ach_tooSophisticated"), "2");
    EXPECT_EQ(Var("$ach_sophisticatedTaste"), "2");
    Run("<addDrink>");
    EXPECT_EQ(Var("$inventory_drink"), "true");
}

} // namespace
} // namespace commandtest
