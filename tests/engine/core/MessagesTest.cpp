/*
 * Calls component operations by name and checks who hears them. A component class lists its
 * operations in a MessageTable, and a virtual GetMessageTable hands that table to SendMessage and
 * Invoke, which look the name up and call the matching member. The operations here append to a
 * heard list, so the tests can compare what each receiver got, in order. Routines and delayed
 * calls need the FrameStepper to move time on.
 */
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::MessageTable;
using engine::Visibility;

// Has one operation for each shape a message can take: no argument, a required string, an optional
// string, a routine and one that throws.
class Receiver : public engine::Component {
public:
    std::vector<std::string> heard;

    static const MessageTable& Messages() {
        // Built on the first call and then shared by all instances. The table is made inside the
        // class because it takes the addresses of private members.
        static const MessageTable table = MessageTable::For<Receiver>()
                                              .Public("UpdateVariables", &Receiver::UpdateVariables)
                                              .Public("Say", &Receiver::Say)
                                              .NonPublic("Maybe", &Receiver::Maybe)
                                              .NonPublic("Later", &Receiver::Later)
                                              .NonPublic("Fail", &Receiver::Fail);
        return table;
    }
    // Callers hold a plain Component, so this override is what leads them to the table of the
    // actual class.
    const MessageTable* GetMessageTable() const override { return &Messages(); }

    void UpdateVariables() { heard.push_back("UpdateVariables"); }
    void Say(const std::string& text) { heard.push_back("Say " + text); }

private:
    // The argument is empty when the message is sent without one, which is heard as "Maybe none".
    void Maybe(const std::optional<std::string>& arg) {
        heard.push_back(arg ? "Maybe " + *arg : "Maybe none");
    }
    engine::Routine Later() {
        heard.push_back("Later begins");
        co_await engine::NextFrame();
        heard.push_back("Later ends");
    }
    void Fail() { throw std::runtime_error("refused"); }
};

class DerivedReceiver : public Receiver {
public:
    static const MessageTable& Messages() {
        // Passing the base table lets names missing here, such as "Say", be found there, so the
        // inherited operations are not listed again.
        static const MessageTable table = MessageTable::For<DerivedReceiver>(&Receiver::Messages())
                                              .Public("Extra", &DerivedReceiver::Extra);
        return table;
    }
    // Needed again in the derived class: the inherited override would return the table of
    // Receiver, and "Extra" would not be found.
    const MessageTable* GetMessageTable() const override { return &Messages(); }
    void Extra() { heard.push_back("Extra"); }
};

// Supplies no table of its own and sits between two receivers, to show that sending goes on past
// it.
class Deaf : public engine::Component {};

TEST(MessagesTest, SendMessageCallsEveryReceiverOfTheObjectButNotItsChildren) {
    test::FrameStepper stepper;
    auto* object = engine::Object::Create("Target");
    auto* first = object->AddComponent<Receiver>();
    object->AddComponent<Deaf>();
    auto* second = object->AddComponent<DerivedReceiver>();
    auto* child = stepper.Scene().CreateObject("Child", object)->AddComponent<Receiver>();

    engine::SendMessage(*object, "UpdateVariables");
    engine::SendMessage(*object, "Say", std::string("hi"));
    engine::SendMessage(*object, "Maybe");
    engine::SendMessage(*object, "Extra");
    EXPECT_THAT(first->heard, ::testing::ElementsAre("UpdateVariables", "Say hi", "Maybe none"));
    EXPECT_THAT(second->heard, ::testing::ElementsAre("UpdateVariables", "Say hi", "Maybe none", "Extra"));
    EXPECT_TRUE(child->heard.empty());
}

TEST(MessagesTest, NoReceiverOrInactiveObjectDoesNothing) {
    test::FrameStepper stepper;
    test::LogCapture log;
    auto* object = engine::Object::Create("Target");
    auto* receiver = object->AddComponent<Receiver>();
    engine::SendMessage(*object, "Nobody");
    EXPECT_TRUE(log.lines.empty());
    // The final argument asks for a receiver, so a name nobody answers is logged; the call above
    // leaves it out and stays silent.
    engine::SendMessage(*object, "Nobody", std::nullopt, true);
    EXPECT_TRUE(log.Contains("SendMessage Nobody has no receiver on Target"));
    object->SetActive(false);
    engine::SendMessage(*object, "UpdateVariables");
    EXPECT_TRUE(receiver->heard.empty());
}

TEST(MessagesTest, LookUpByClassAndVisibility) {
    const MessageTable& table = DerivedReceiver::Messages();
    EXPECT_NE(table.Find("Say", Visibility::Public), nullptr);
    // The visibility has to match exactly: asking for non-public operations does not turn up
    // public ones as well.
    EXPECT_EQ(table.Find("Say", Visibility::NonPublic), nullptr);
    EXPECT_NE(table.Find("Maybe", Visibility::NonPublic), nullptr) << "found through the base table";
    EXPECT_EQ(table.Find("Maybe", Visibility::Public), nullptr);
    // Lookup goes from the derived table to its base, not the other way.
    EXPECT_EQ(Receiver::Messages().Find("Extra"), nullptr);
}

TEST(MessagesTest, RoutineOperationsStartAsRoutinesAndThrowingOnesAreLogged) {
    test::FrameStepper stepper;
    test::LogCapture log;
    auto* object = engine::Object::Create("Target");
    auto* a = object->AddComponent<Receiver>();
    auto* b = object->AddComponent<Receiver>();
    engine::SendMessage(*object, "Later");
    // The routine runs up to its first wait inside SendMessage, so this line is heard before any
    // step.
    EXPECT_THAT(a->heard, ::testing::ElementsAre("Later begins"));
    stepper.Step();
    EXPECT_THAT(a->heard, ::testing::ElementsAre("Later begins", "Later ends"));

    engine::SendMessage(*object, "Fail");
    EXPECT_EQ(log.Count("exception in Fail of Target/Receiver: refused"), 2) << "the second still ran";
    // Both entries come from Later; Fail throws without writing one.
    EXPECT_EQ(b->heard.size(), 2u);
}

TEST(MessagesTest, InvokeCallsTheOperationAfterTheDelayInGameTime) {
    test::FrameStepper stepper;
    auto* receiver = engine::Object::Create("Target")->AddComponent<Receiver>();
    receiver->Invoke("UpdateVariables", 0.5);
    // At 1/60 s a frame, 0.5 s takes 30 steps, so after 29 (about 0.483 s) the call is still due.
    stepper.Step(29);
    EXPECT_TRUE(receiver->heard.empty());
    stepper.Step();
    EXPECT_THAT(receiver->heard, ::testing::ElementsAre("UpdateVariables"));

    receiver->Invoke("UpdateVariables", 0.1);
    receiver->CancelInvoke();
    // The cancelled call would have come after 6 steps (0.1 s), so 10 steps are enough to show
    // that it does not.
    stepper.Step(10);
    EXPECT_EQ(receiver->heard.size(), 1u);
}

} // namespace
