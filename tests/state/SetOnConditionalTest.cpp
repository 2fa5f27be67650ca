// Conditions on script variables: each comparison on both sides of its boundary, a "$" value read at
// every evaluation, the lists of conditional objects against tables of variables, and the components
// authored in templates.
#include "src/state/SetOnConditional.h"
#include "src/state/ActiveOnConditional.h"
#include "src/state/Memory.h"
#include "src/state/MonitorVariables.h"

#include "engine/core/Object.h"
#include "engine/templates/Template.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game::Memory;
using Item = game::SetOnConditional::ConditionalItem;
using Eval = Item::Evaluator;

// Called for every test built on ConditionalObjectsTest, but the static's initializer runs once
// per process, so the three types are registered a single time.
void RegisterOnce() {
    static const bool registered = [] {
        game::SetOnConditional::Register();
        game::ActiveOnConditional::Register();
        game::MonitorVariables::Register();
        return true;
    }();
    (void)registered;
}

class SetOnConditionalTest : public testsupport::StateFixture {};

TEST_F(SetOnConditionalTest, EachComparisonAtItsBoundary) {
    Memory::Set("$x", "3");
    struct Case {
        Eval eval;
        const char* value;
        bool holds;
    };
    // EQ and NEQ compare text, so "3.0" does not equal "3"; the ordering comparisons work on
    // numbers, so 3 is at most "3.0". A value that is no number behaves as 0 would: "abc" fails LT
    // and passes GTE.
    const Case cases[] = {
        {Eval::EQ, "3", true},    {Eval::EQ, "3.0", false}, {Eval::NEQ, "3", false}, {Eval::NEQ, "4", true},
        {Eval::LT, "3", false},   {Eval::LT, "4", true},    {Eval::LTE, "3", true},  {Eval::LTE, "3.0", true},
        {Eval::LTE, "2", false},  {Eval::LTE, "4", true},   {Eval::GT, "3", false},  {Eval::GT, "2", true},
        {Eval::GTE, "3", true},   {Eval::GTE, "4", false},  {Eval::GTE, "2", true},  {Eval::LT, "abc", false},
        {Eval::GTE, "abc", true}, {Eval::EQ, "", false},
    };
    for (const Case& c : cases) {
        Item item{"$x", c.eval, c.value};
        EXPECT_EQ(item.EvaluatesTo(), c.holds)
            << "$x = 3, eval " << static_cast<int>(c.eval) << ", " << c.value;
    }
    // Both fields are empty and would match as plain text, so the missing variable has to be
    // caught before comparing.
    EXPECT_FALSE((Item{"", Eval::EQ, ""}.EvaluatesTo())) << "a condition without a variable never holds";
}

TEST_F(SetOnConditionalTest, AVariableValueIsReadAtEveryEvaluation) {
    Memory::Set("$x", "3");
    Memory::Set("$limit", "3");
    // A value starting with "$" names a variable. With $x at 3, the limits 3, 1 and 7 in turn make
    // the same item hold, fail and hold again, which a limit resolved once and kept could not do.
    const Item atMost{"$x", Eval::LTE, "$limit"};
    EXPECT_TRUE(atMost.EvaluatesTo());
    EXPECT_EQ(atMost.value, "$limit") << "the item keeps naming its variable";
    Memory::Set("$limit", "1");
    EXPECT_FALSE(atMost.EvaluatesTo()) << "a later check compares with the variable's new text";
    Memory::Set("$limit", "7");
    EXPECT_TRUE(atMost.EvaluatesTo());

    // Neither variable is set yet, so both sides read as the sentinel. Setting $door alone breaks
    // the match, and setting $key to the same text restores it.
    const Item same{"$door", Eval::EQ, "$key"};
    EXPECT_TRUE(same.EvaluatesTo()) << "both undefined: the same sentinel text";
    Memory::Set("$door", "red");
    EXPECT_FALSE(same.EvaluatesTo());
    Memory::Set("$key", "red");
    EXPECT_TRUE(same.EvaluatesTo());
}

TEST_F(SetOnConditionalTest, AnUndefinedVariableIsTheSentinelTextAndTheNumberZero) {
    // For ordering the unset variable counts as 0, so it is at least 0 but not above 0. For
    // equality it is the sentinel's text, which differs from an empty string.
    EXPECT_TRUE((Item{"$nothing", Eval::GTE, "0"}.EvaluatesTo()));
    EXPECT_FALSE((Item{"$nothing", Eval::GT, "0"}.EvaluatesTo()));
    EXPECT_TRUE((Item{"$nothing", Eval::EQ, std::string(Memory::UNDEFINED_STRING)}.EvaluatesTo()));
    EXPECT_FALSE((Item{"$nothing", Eval::EQ, ""}.EvaluatesTo()));
}

// A set of conditional objects, each checked as a registry build checks them.
class ConditionalObjectsTest : public SetOnConditionalTest {
protected:
    // Runs before the test body, so the component types are known by the time it adds them or
    // loads a template naming them.
    ConditionalObjectsTest() { RegisterOnce(); }

    // The scene creates the object and the list keeps a plain pointer to it, so a test must not
    // destroy an object and then call CheckAll.
    void Add(const std::string& name, std::vector<Item> items) {
        engine::Object* object = frames.Scene().CreateObject(name);
        object->AddComponent<game::ActiveOnConditional>()->Conditionals = std::move(items);
        objects.push_back(object);
    }

    std::set<std::string> CheckAll() {
        std::set<std::string> active;
        for (engine::Object* object : objects) {
            // Called directly, without stepping a frame, so an object hidden by an earlier check
            // is still checked and can come back.
            object->GetComponent<game::ActiveOnConditional>()->Check();
            if (object->ActiveSelf()) {
                active.insert(object->Name());
            }
        }
        return active;
    }

    test::FrameStepper frames;
    std::vector<engine::Object*> objects;
};

TEST_F(ConditionalObjectsTest, VariablesDecideWhichObjectsAreActive) {
    // An empty list holds, so this object stays active in every row. Where a list has two items,
    // both must hold.
    Add("Always", {});
    Add("Pair", {{"$flag", Eval::EQ, "true"}, {"$count", Eval::GTE, "3"}});
    Add("Closed", {{"$door", Eval::NEQ, "open"}});
    Add("Three", {{"$n", Eval::EQ, "3"}});
    Add("AtMostLimit", {{"$n", Eval::LTE, "$limit"}});

    struct Row {
        std::map<std::string, std::string> variables;
        std::set<std::string> active;
    };
    // With nothing set, $n and $limit both count as 0, so AtMostLimit is active, and the sentinel
    // is not "open", so Closed is too. In the sixth row 3.0 is above 2, and "3.0" is not the text
    // "3", so AtMostLimit and Three are both hidden.
    const Row rows[] = {
        {{}, {"Always", "Closed", "AtMostLimit"}},
        {{{"$flag", "true"}, {"$count", "3"}}, {"Always", "Pair", "Closed", "AtMostLimit"}},
        {{{"$flag", "True"}, {"$count", "3"}}, {"Always", "Closed", "AtMostLimit"}},
        {{{"$flag", "true"}, {"$count", "2.5"}}, {"Always", "Closed", "AtMostLimit"}},
        {{{"$door", "open"}, {"$n", "3"}, {"$limit", "3"}}, {"Always", "Three", "AtMostLimit"}},
        {{{"$n", "3.0"}, {"$limit", "2"}}, {"Always", "Closed"}},
        {{{"$n", "3.0"}, {"$limit", "3"}}, {"Always", "Closed", "AtMostLimit"}},
    };
    for (const Row& row : rows) {
        // The objects live on through all rows, but the variables must not: the "open" set in the
        // fifth row would otherwise keep Closed hidden in the sixth.
        Memory::ResetForTests();
        for (const auto& [key, value] : row.variables) {
            Memory::Set(key, value);
        }
        std::string label;
        for (const auto& [key, value] : row.variables) {
            label += key + "=" + value + " ";
        }
        EXPECT_EQ(CheckAll(), row.active) << label;
    }
}

TEST_F(ConditionalObjectsTest, AHiddenObjectComesBackAtTheNextCheckWhileItsListHolds) {
    Add("Lamp", {{"$power", Eval::EQ, "on"}});
    Memory::Set("$power", "on");
    ASSERT_EQ(CheckAll(), std::set<std::string>{"Lamp"});
    // Hides the object behind the component's back. The next check applies its answer again even
    // though the answer itself has not changed.
    objects[0]->SetActive(false);
    EXPECT_EQ(CheckAll(), std::set<std::string>{"Lamp"});
    Memory::Set("$power", "off");
    EXPECT_TRUE(CheckAll().empty());
}

TEST_F(ConditionalObjectsTest, TheBaseComponentAnswersWithoutSwitchingItsObject) {
    engine::Object* object = frames.Scene().CreateObject("Tab");
    auto* conditional = object->AddComponent<game::SetOnConditional>();
    conditional->Conditionals = {{"$tab", Eval::EQ, "shown"}};
    // The list fails, yet the object stays active: the base type only returns the answer, and
    // switching belongs to ActiveOnConditional.
    EXPECT_FALSE(conditional->Check());
    EXPECT_TRUE(object->ActiveSelf());
    Memory::Set("$tab", "shown");
    EXPECT_TRUE(conditional->Check());
}

TEST_F(ConditionalObjectsTest, TemplatesAuthorConditionsAndWatchers) {
    test::TempContent content;
    // An eval may be written as a name or as a number; the 5 here loads as GTE. The second watcher
    // entry starts with Set true, so it has a write waiting from the start.
    content.Write("Sets/Lamp.json", R"({"name":"Lamp","components":[
        {"type":"ActiveOnConditional","Conditionals":[{"variable":"$power","eval":"EQ","value":"on"},
                                                     {"variable":"$volts","eval":5,"value":"$min"}]},
        {"type":"MonitorVariables","check":[{"Variable":"$power","Value":"off"},
                                            {"Variable":"$volts","NewValue":"12","Set":true}]}]})");
    auto loaded = content.Resources().TryLoad<engine::Template>("Sets/Lamp");
    ASSERT_TRUE(loaded) << loaded.Error();
    engine::Object* lamp = frames.Scene().Instantiate(*loaded.Value());
    auto* conditional = lamp->GetComponent<game::ActiveOnConditional>();
    ASSERT_NE(conditional, nullptr);
    ASSERT_EQ(conditional->Conditionals.size(), 2u);
    EXPECT_EQ(conditional->Conditionals[1].eval, Eval::GTE);
    EXPECT_EQ(conditional->Conditionals[1].value, "$min");

    Memory::Set("$power", "on");
    Memory::Set("$min", "10");
    // The frame has to come before the check, because the watcher gives $volts its 12 during it.
    // Unset, $volts would count as 0 and fail against a $min of 10; with 12 it passes, and it
    // fails again once $min is 20.
    frames.Step();
    EXPECT_EQ(Memory::Get("$volts", "").Text(), "12") << "the watcher wrote its prepared value once";
    EXPECT_TRUE(conditional->Check());
    EXPECT_TRUE(lamp->ActiveSelf());
    Memory::Set("$min", "20");
    EXPECT_FALSE(conditional->Check());
    EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(ConditionalObjectsTest, TheWatcherLogsEachChangeOnceAndWritesOnlyWhenAsked) {
    engine::Object* object = frames.Scene().CreateObject("Watcher");
    auto* watcher = object->AddComponent<game::MonitorVariables>();
    watcher->check = {{"$mood", "calm", "", false},
                      {"$seen", std::string(Memory::UNDEFINED_STRING), "yes", false}};
    Memory::Set("$mood", "calm");
    frames.Step();
    // Drops what was logged while setting up, so only changes from the next frames are counted.
    log.lines.clear();

    Memory::Set("$mood", "angry");
    // Two frames for one change: the second would log it again if the watcher did not store the
    // new text in the entry's Value, as checked below.
    frames.Step(2);
    std::vector<std::string> changes;
    for (const auto& line : log.lines) {
        if (line.second.find("changed from") != std::string::npos) {
            changes.push_back(line.second);
        }
    }
    EXPECT_EQ(changes, std::vector<std::string>{"$mood changed from calm to angry"});
    EXPECT_EQ(watcher->check[0].Value, "angry");
    // Get returns the given fallback for an unset variable, so "none" shows that the prepared
    // "yes" has not been written.
    EXPECT_EQ(Memory::Get("$seen", "none").Text(), "none") << "nothing is written until asked";

    // Set is a one-time request: the next frame writes the prepared value and clears the flag.
    watcher->check[1].Set = true;
    frames.Step();
    EXPECT_EQ(Memory::Get("$seen", "none").Text(), "yes");
    EXPECT_FALSE(watcher->check[1].Set);
}

} // namespace
