// The by-name dispatcher: the four fixed tables, their aliases, and registry look-ups by visibility.
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Tag.h"
#include "src/state/Utils.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Stands in for the typewriter: public handlers reached only through its fixed table.
class FakeTypewriter : public engine::Component {
public:
    // Builds the registry on the first call and shares it between all instances. Only Hidden is
    // registered, so the public handlers below can be reached by name only after
    // HandlerDispatch::Bind. The table has to be built in a member, because the address of the
    // private Hidden cannot be taken outside the class.
    static const engine::MessageTable& Messages() {
        static const engine::MessageTable table = engine::MessageTable::For<FakeTypewriter>().NonPublic(
            "Hidden", TagOperation(&FakeTypewriter::Hidden));
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

    void PlaySound(const TagCheckResult& result) { calls.push_back("PlaySound " + result.TagString); }
    void JPKeyboard(const TagCheckResult& result) { calls.push_back("JPKeyboard " + result.TagString); }
    // Takes no tag result, unlike PlaySound, so binding it shows that the dispatcher accepts both
    // handler shapes. It sets a flag instead of adding to calls, which lets the alias test check
    // the state after each call.
    void EnableTalkBits() { talkBits = true; }
    void DisableTalkBits() { talkBits = false; }
    void End() { calls.push_back("End"); }

    std::vector<std::string> calls;
    bool talkBits = false;

private:
    void Hidden(const TagCheckResult& result) { calls.push_back("Hidden " + result.TagString); }
};

// Stands in for the menu base and a text menu built on it.
class FakeMenu : public engine::Component {
public:
    static const engine::MessageTable& Messages() {
        // Registers "Quit" for a method with a different name, so a call that did reach this entry
        // would leave "QuitFromBase" in calls. The text menu test relies on that to notice a
        // fall-through from the fixed table to the registry.
        static const engine::MessageTable table =
            engine::MessageTable::For<FakeMenu>()
                .Public("Show", &FakeMenu::Show)
                .NonPublic("LoadAndPushMenu", TagOperation(&FakeMenu::LoadAndPushMenu))
                .NonPublic("Quit", &FakeMenu::QuitFromBase);
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

    void Show(const std::optional<std::string>& message) {
        calls.push_back("Show " + message.value_or("<none>"));
    }

    std::vector<std::string> calls;

protected:
    void LoadAndPushMenu(const TagCheckResult& result) {
        // Records both the raw tag and its parsed name field, so a test can tell that the fields
        // were read from the tag text: "<loadAndPushMenu name=Options>" ends in " Options".
        calls.push_back("LoadAndPushMenu " + result.TagString + " " + result.Fields().Text("name"));
    }
    void QuitFromBase() { calls.push_back("QuitFromBase"); }
};

// Declares no message table of its own and inherits GetMessageTable from FakeMenu. Registry
// look-ups on a text menu therefore search the operations of the base, while the binding of Select
// ties the fixed table to this derived class.
class FakeTextMenu : public FakeMenu {
public:
    void Select(const TagCheckResult&) { calls.push_back("Select"); }
};

class DispatchTest : public testsupport::StateFixture {
protected:
    // Bindings are static state that outlives a test, so the constructor clears them before
    // binding and the destructor clears them again. Without the first reset, a class left bound to
    // a table would make these calls fail, since a table refuses handlers of a second class.
    DispatchTest() {
        HandlerDispatch::ResetBindingsForTests();
        HandlerDispatch::Bind(FixedTable::Typewriter, "PlaySound", &FakeTypewriter::PlaySound);
        HandlerDispatch::Bind(FixedTable::Typewriter, "JPKeyboard", &FakeTypewriter::JPKeyboard);
        HandlerDispatch::Bind(FixedTable::Typewriter, "EnableTalkBits", &FakeTypewriter::EnableTalkBits);
        HandlerDispatch::Bind(FixedTable::Typewriter, "DisableTalkBits", &FakeTypewriter::DisableTalkBits);
        HandlerDispatch::Bind(FixedTable::Typewriter, "End", &FakeTypewriter::End);
        HandlerDispatch::Bind(FixedTable::TextMenu, "Select", &FakeTextMenu::Select);
    }
    ~DispatchTest() override { HandlerDispatch::ResetBindingsForTests(); }

    // Fills in only the tag text and a VALID response, and leaves the other members at their
    // defaults. No tag check runs here, so the text is not compared with any known tag.
    static TagCheckResult Result(std::string text) {
        TagCheckResult result;
        result.TagString = std::move(text);
        result.Response = TagResponse::VALID;
        return result;
    }
    // Passes on the pointer that InvokeToTarget returns, so tests can check whether they get back
    // the very object they handed in. The default flags are the ones used for tags; a test of
    // public look-ups has to ask for them itself.
    static const TagCheckResult* Invoke(std::string_view name, engine::Component& target,
                                        const TagCheckResult* result,
                                        BindingFlags flags = BindingFlags::NonPublic) {
        InvokeArguments arguments;
        arguments.tagResult = result;
        return Utils::InvokeToTarget(name, target, arguments, flags);
    }
};

TEST_F(DispatchTest, FixedTablesHoldEveryHandlerNameInCaseOrder) {
    struct Case {
        FixedTable table;
        std::size_t count;
        std::string_view first;
        std::string_view last;
    };
    // Each row pins the size and both ends of a table. The loop below then ties every name to its
    // zero-based position, so inserting a name in the middle of a table shifts the case number of
    // all names after it.
    const std::vector<Case> cases = {
        {FixedTable::TazzleText, 9, "AddColor", "Split"},
        {FixedTable::TextMenu, 17, "GoToMainMenu", "PrintVariable"},
        {FixedTable::SetTag, 17, "LoadDialog", "Warp"},
        {FixedTable::Typewriter, 82, "AddTextTag", "SaveAuto"},
    };
    for (const Case& c : cases) {
        const auto names = HandlerDispatch::Names(c.table);
        // Has to be an ASSERT: the counts are all above zero, so passing it guarantees that
        // front() and back() are not called on an empty list.
        ASSERT_EQ(names.size(), c.count);
        EXPECT_EQ(names.front(), c.first);
        EXPECT_EQ(names.back(), c.last);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(HandlerDispatch::CaseOf(c.table, names[i]), static_cast<int>(i)) << names[i];
        }
    }
    // Case numbers start at 0, so 38 means the 39th of the 82 typewriter names. A name missing
    // from the table gives nullopt, not a negative number.
    EXPECT_EQ(HandlerDispatch::CaseOf(FixedTable::Typewriter, "Keyboard"), 38);
    EXPECT_EQ(HandlerDispatch::CaseOf(FixedTable::Typewriter, "Say"), std::nullopt);
    EXPECT_EQ(HandlerDispatch::CaseOf(FixedTable::Typewriter, "playSound"), std::nullopt); // case-sensitive
}

TEST_F(DispatchTest, FixedTableNamesCallTheirBoundHandlersWithTheTagResult) {
    FakeTypewriter typewriter;
    const TagCheckResult result = Result("<playSound name=door>");
    EXPECT_EQ(Invoke("PlaySound", typewriter, &result), &result);
    EXPECT_EQ(Invoke("End", typewriter, &result), &result);
    EXPECT_EQ(typewriter.calls, (std::vector<std::string>{"PlaySound <playSound name=door>", "End"}));
}

TEST_F(DispatchTest, TypewriterAliasesRunTheirTargetOperations) {
    FakeTypewriter typewriter;
    const TagCheckResult result = Result("<keyboard>");
    // "Keyboard" is never bound in the fixture, yet the call arrives at the handler bound as
    // "JPKeyboard". In the same way the two BleepBloops names arrive at EnableTalkBits and
    // DisableTalkBits.
    Invoke("Keyboard", typewriter, &result);
    EXPECT_EQ(typewriter.calls, (std::vector<std::string>{"JPKeyboard <keyboard>"}));
    Invoke("EnableBleepBloops", typewriter, &result);
    EXPECT_TRUE(typewriter.talkBits);
    // A null tag result is fine here, because the handler behind the alias takes no parameter.
    Invoke("DisableBleepBloops", typewriter, nullptr);
    EXPECT_FALSE(typewriter.talkBits);
    // The alias names themselves cannot be bound to anything else.
    EXPECT_FALSE(HandlerDispatch::Bind(FixedTable::Typewriter, "Keyboard", &FakeTypewriter::End));
}

TEST_F(DispatchTest, NamesThatResolveToNothingDoNothingQuietly) {
    FakeTypewriter typewriter;
    const TagCheckResult result = Result("<say>");
    EXPECT_EQ(Invoke("Say", typewriter, &result), &result);       // in no table and no operation
    EXPECT_EQ(Invoke("StopSound", typewriter, &result), &result); // in the table, not bound yet
    // An empty name answers null, while an unknown or unbound name hands the caller's result back.
    // Callers can thus tell "nothing was asked for" from "nothing was found", although none of the
    // three writes a log line.
    EXPECT_EQ(Invoke("", typewriter, &result), nullptr);
    EXPECT_TRUE(typewriter.calls.empty());
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(DispatchTest, OtherNamesOfAFixedClassUseItsNonPublicRegistry) {
    FakeTypewriter typewriter;
    const TagCheckResult result = Result("<hidden>");
    Invoke("Hidden", typewriter, &result);
    EXPECT_EQ(typewriter.calls, (std::vector<std::string>{"Hidden <hidden>"}));
}

TEST_F(DispatchTest, TextMenuReachesTheProtectedOperationsOfItsBase) {
    FakeTextMenu menu;
    const TagCheckResult result = Result("<loadAndPushMenu name=Options>");
    Invoke("LoadAndPushMenu", menu, &result);
    Invoke("Select", menu, &result);
    // "Quit" is a name of the text menu's table: unbound, it does nothing, and never falls through.
    Invoke("Quit", menu, &result);
    // LoadAndPushMenu was never bound, so its entry can only come from the registry of the base.
    // The missing "QuitFromBase" shows that a name owned by the fixed table stops there even when
    // the registry has an operation of that name.
    EXPECT_EQ(menu.calls,
              (std::vector<std::string>{"LoadAndPushMenu <loadAndPushMenu name=Options> Options", "Select"}));
}

TEST_F(DispatchTest, VisibilityDecidesWhatACallerCanReach) {
    FakeMenu menu;
    const TagCheckResult result = Result("<show>");
    // Tags use the non-public flags: a public operation is never reachable from tag text.
    Invoke("Show", menu, &result);
    EXPECT_TRUE(menu.calls.empty());

    // A menu object with its public switch on passes its message text, or nothing.
    InvokeArguments message;
    message.text = "hello";
    Utils::InvokeToTarget("Show", menu, message, BindingFlags::Public);
    Utils::InvokeToTarget("Show", menu, InvokeArguments{}, BindingFlags::Public);
    // Public look-ups do not see non-public operations either.
    Utils::InvokeToTarget("LoadAndPushMenu", menu, InvokeArguments{}, BindingFlags::Public);
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Show hello", "Show <none>"}));
}

TEST_F(DispatchTest, TagOpenAndCloseCallTheRowHandlers) {
    FakeTypewriter typewriter;
    // The second argument names the handler for Open and the third the one for Close. Open passes
    // the tag result along, Close has none to pass, and an empty third name makes Close do
    // nothing. That is why three calls leave two entries.
    const Tag row("playSound", "PlaySound", "End", TagValidation::PARAMETERIZED);
    const Tag noClose("playSound", "PlaySound", "", TagValidation::PARAMETERIZED);
    const TagCheckResult result = Result("<playSound name=x>");
    row.Open(typewriter, result, BindingFlags::NonPublic);
    row.Close(typewriter, BindingFlags::NonPublic);
    noClose.Close(typewriter, BindingFlags::NonPublic);
    EXPECT_EQ(typewriter.calls, (std::vector<std::string>{"PlaySound <playSound name=x>", "End"}));
}

TEST_F(DispatchTest, BindingRefusesNamesOutsideTheTableAndASecondClass) {
    EXPECT_FALSE(HandlerDispatch::Bind(FixedTable::Typewriter, "Say", &FakeTypewriter::End));
    EXPECT_FALSE(HandlerDispatch::Bind(FixedTable::Typewriter, "StopSound", &FakeTextMenu::Select));
    // Each refused Bind writes one error line: one for a name outside the table, one for a listed
    // name offered with a handler of another class. "StopSound" is a valid typewriter name, so
    // only the class can be the reason there.
    EXPECT_EQ(testsupport::ErrorLines(log), 2);
    FakeTypewriter typewriter;
    EXPECT_EQ(HandlerDispatch::TableOf(typewriter), FixedTable::Typewriter);
    FakeMenu menu;
    EXPECT_EQ(HandlerDispatch::TableOf(menu), std::nullopt); // only the exact class counts
}

TEST_F(DispatchTest, ATagOperationCalledByMessageGetsTheTextAsItsTag) {
    FakeMenu menu;
    // Takes the operation straight from the registry and calls it with a plain string, bypassing
    // InvokeToTarget. The wrapper made by TagOperation has to turn that string into a tag result,
    // including the name field "Map".
    const engine::MessageTable::Operation* operation =
        FakeMenu::Messages().Find("LoadAndPushMenu", engine::Visibility::NonPublic);
    ASSERT_NE(operation, nullptr);
    (*operation)(menu, std::string("<menu name=Map>"));
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"LoadAndPushMenu <menu name=Map> Map"}));
}

// A printer whose handlers run over frames: bound members that answer a routine start as routines.
class SlowPrinter : public engine::Component {
public:
    static const engine::MessageTable& Messages() {
        static const engine::MessageTable table =
            engine::MessageTable::For<SlowPrinter>().NonPublic("Fade", TagOperation(&SlowPrinter::Fade));
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

    // Reads the result only before the first co_await. A coroutine keeps a reference parameter as
    // a reference, so the caller's object may be gone by the time the next frame resumes it.
    engine::Routine Shake(const TagCheckResult& result) {
        heard.push_back("Shake begins " + result.TagString);
        co_await engine::NextFrame();
        heard.push_back("Shake ends");
    }
    std::vector<std::string> heard;

private:
    engine::Routine Fade(const TagCheckResult& result) {
        heard.push_back("Fade begins " + result.TagString);
        co_await engine::NextFrame();
        heard.push_back("Fade ends");
    }
};

TEST_F(DispatchTest, HandlersThatAnswerARoutineRunAsRoutinesOfTheTarget) {
    // The fixture has already tied the typewriter table to FakeTypewriter, so without this reset
    // the Bind of a SlowPrinter handler would be refused.
    HandlerDispatch::ResetBindingsForTests();
    ASSERT_TRUE(HandlerDispatch::Bind(FixedTable::Typewriter, "Shake", &SlowPrinter::Shake));
    testsupport::ServiceFrames stepper;
    auto* printer = engine::Object::Create("Printer")->AddComponent<SlowPrinter>();
    const TagCheckResult shake = Result("<shake>");
    const TagCheckResult fade = Result("<fade>");
    Invoke("Shake", *printer, &shake);
    Invoke("Fade", *printer, &fade);
    // Both handlers run up to their first co_await inside Invoke, before any frame passes. One
    // Step then resumes them in the order they were started, whether they came from the fixed
    // table (Shake) or the registry (Fade).
    EXPECT_EQ(printer->heard, (std::vector<std::string>{"Shake begins <shake>", "Fade begins <fade>"}));
    stepper.Step();
    EXPECT_EQ(printer->heard, (std::vector<std::string>{"Shake begins <shake>", "Fade begins <fade>",
                                                        "Shake ends", "Fade ends"}));
}

} // namespace
} // namespace game
