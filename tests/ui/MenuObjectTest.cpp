// The menu object: a selection calls a named operation of its target, public or not as switched.
#include "tests/ui/ButtonFixture.h"

#include "src/ui/MenuObject.h"

#include "engine/core/Messages.h"

#include <gtest/gtest.h>

namespace {

using menutest::Names;

// Sets up a menu object against the fixture's receiver and compares the calls the receiver
// recorded with an expected list. The parameterised test fills in target, function, message and
// the public switch, then calls OnSelection directly, so one body serves every row. The plain test
// reaches the same operation through engine::SendMessage and then selects again once the target is
// destroyed. Both end by requiring a log without errors, so a selection that reaches nothing has
// to be silent.
struct SelectionCase {
    const char* name;
    const char* function;
    const char* message;
    bool publicFunction;
    Names calls;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name when it fails.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

using MenuObjectMessageTest = buttontest::ButtonFixture;

class MenuObjectTest : public buttontest::ButtonFixture,
                       public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(MenuObjectTest, CallsTheNamedOperationOfItsTarget) {
    auto* menuObject = stepper.Scene().CreateObject("Choice")->AddComponent<game::MenuObject>();
    menuObject->target = &receiver->GetObject();
    menuObject->function = GetParam().function;
    menuObject->message = GetParam().message;
    menuObject->publicFunction = GetParam().publicFunction;
    menuObject->OnSelection();
    // The whole list is compared, so a call made twice fails as surely as a missing one.
    EXPECT_EQ(receiver->calls, GetParam().calls);
    EXPECT_EQ(log.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, MenuObjectTest,
    ::testing::Values(
        SelectionCase{"public with a message", "Ping", "hello", true, {"hello"}},
        SelectionCase{"public without a message", "Ping", "", true, {"(none)"}},
        SelectionCase{"non-public", "Secret", "x", false, {"secret x"}},
        SelectionCase{"a public operation is not reached as non-public", "Ping", "x", false, {}},
        SelectionCase{"a non-public operation is not reached as public", "Secret", "x", true, {}},
        SelectionCase{"an unknown name", "Wave", "x", true, {}},
        SelectionCase{"no name", "", "x", true, {}}));

TEST_F(MenuObjectMessageTest, AMenuObjectIsReachedByMessageAndOutlivesItsTarget) {
    auto* menuObject = stepper.Scene().CreateObject("Choice")->AddComponent<game::MenuObject>();
    menuObject->target = &receiver->GetObject();
    menuObject->function = "Ping";
    menuObject->message = "sent";
    menuObject->publicFunction = true;
    engine::SendMessage(menuObject->GetObject(), "OnSelection", std::nullopt, engine::Visibility::Public);
    EXPECT_EQ(receiver->calls, Names{"sent"});

    // The frame after Destroy completes the destruction, so the second selection runs with its
    // target already gone.
    stepper.Scene().Destroy(&receiver->GetObject());
    Frames(1);
    menuObject->OnSelection();
    EXPECT_EQ(log.Errors(), 0);
}

} // namespace
