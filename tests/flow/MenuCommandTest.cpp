// The shared menu commands that menu lines, buttons and the inventory reach through their tags.
#include "tests/ui/MenuFixture.h"
#include "tests/support/SetStage.h"

#include "src/flow/SceneManager.h"
#include "src/minigames/DrinkManager.h"
#include "src/render/AnimationManager.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"

#include "engine/core/Messages.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

using game::Memory;
using game::Menu;
using game::MenuManager;
using game::SceneManager;
using game::TagCheckResult;
using menutest::Names;

// The result the matcher gives a menu command for a tag text such as "<set a=1>".
TagCheckResult Tagged(const std::string& tagText) {
    // The search starts at 1 to step over the "<", and the name ends at the first space or ">".
    // "<set a=1>" gives end 4 and the name "set"; "<pause>" has no space, so the ">" at 6 ends it
    // and the name is "pause".
    const std::size_t end = tagText.find_first_of(" >", 1);
    TagCheckResult result;
    result.TagString = tagText;
    result.CheckedTag =
        std::make_shared<game::Tag>(tagText.substr(1, end - 1), "", "", game::TagValidation::PARAMETERIZED);
    // The response is set by hand because no matcher runs here; the commands get their fields from
    // TagString through Fields().
    result.Response = game::TagResponse::VALID;
    return result;
}

// Lets the static parsers of Menu be tested on tag text alone, with no menu object and no scene.
game::TagFieldResult FieldsOf(const std::string& tagText) {
    return Tagged(tagText).Fields();
}

// A scene object that answers one message, for sendMessage.
class Receiver : public engine::Component {
public:
    // Calls are kept in the order they arrive, so one comparison checks both which messages came
    // through and their sequence.
    std::vector<std::string> calls;
    // A message sent without text is recorded as "(none)", which keeps it apart from one sent with
    // an empty string.
    void Ping(const std::optional<std::string>& text) { calls.push_back(text.value_or("(none)")); }
    // Leaves a trace on purpose: if a menu line did reach this operation, "secret" would show up
    // in calls and break the comparison.
    void Secret(const std::optional<std::string>&) { calls.push_back("secret"); }
    static const engine::MessageTable& Messages() {
        // Built on the first call and shared by all receivers after that. Ping is published to
        // script text while Secret is registered as non-public, and
        // SendMessageCallsTheNamedOperationOnTheNamedObject relies on that difference.
        static const auto table = engine::MessageTable::For<Receiver>()
                                      .Public("Ping", &Receiver::Ping)
                                      .NonPublic("Secret", &Receiver::Secret);
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
};

class MenuCommandTest : public menutest::MenuFixture {
protected:
    // GoogleTest makes a new fixture for each test, so each case starts with its own "Commands"
    // menu.
    MenuCommandTest() { menu = MakeMenu("Commands"); }
    menutest::JournalMenu* menu = nullptr;
};

TEST_F(MenuCommandTest, SetStoresEveryFieldAsWritten) {
    // The "$" is part of the stored name, so "a" and "$b" are kept exactly as spelled. The quotes
    // around the third value only hold its spaces together and are not stored.
    menu->SetVariable(Tagged("<set a=1 $b=two $c=\"three words\">"));
    EXPECT_EQ(Var("a"), "1");
    EXPECT_EQ(Var("$b"), "two");
    EXPECT_EQ(Var("$c"), "three words");
}

// The flag is needed beside the bounds: an absent key and "random=x" both give 0 and 0, but only
// the second one turns the range on.
struct RandomCase {
    const char* name;
    const char* tag;
    bool on;
    float lower;
    float upper;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << c.name;
}

// ParseRandom is static and works on the fields alone, so these cases need no menu fixture.
class MenuRandomTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(MenuRandomTest, TheRandomKeyGivesItsBounds) {
    const RandomCase& c = GetParam();
    // A single number is the upper bound with 0 below it, so "random=2" gives 0 to 2. Two numbers
    // are lower and upper, and a third part is dropped: "0.5,1.5,9" gives 0.5 to 1.5.
    const Menu::RandomRange range = Menu::ParseRandom(FieldsOf(c.tag));
    EXPECT_EQ(range.on, c.on);
    EXPECT_FLOAT_EQ(range.lower, c.lower);
    EXPECT_FLOAT_EQ(range.upper, c.upper);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuRandomTest,
                         ::testing::Values(RandomCase{"Absent", "<playSound name=a>", false, 0, 0},
                                           RandomCase{"UpperOnly", "<playSound name=a random=2>", true, 0, 2},
                                           RandomCase{"Both", "<playSound name=a random=1,3>", true, 1, 3},
                                           RandomCase{"NoNumber", "<playSound name=a random=x>", true, 0, 0},
                                           RandomCase{"ExtraPartsIgnored",
                                                      "<playSound name=a random=0.5,1.5,9>", true, 0.5f,
                                                      1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuAnimationModeTest, TheFirstModeWordInTheirOrderWins) {
    // The word written first in the tag does not decide. "once loop" gives 2, so loop is preferred
    // to once, and "reverse pingPong" gives 4 where "reverse" alone gives 1. "reverseLoop" counts
    // as a word of its own, 3, and no mode word at all gives -1.
    const std::pair<const char*, int> cases[] = {
        {"<playAnim target=t name=n>", -1},
        {"<playAnim target=t name=n once loop>", 2},
        {"<playAnim target=t name=n reverse>", 1},
        {"<playAnim target=t name=n reverse pingPong>", 4},
        {"<playAnim target=t name=n reverseLoop>", 3},
        {"<playAnim target=t name=n once sync>", 0},
    };
    for (const auto& [tag, mode] : cases) {
        EXPECT_EQ(Menu::AnimationModeOf(FieldsOf(tag)), mode) << tag;
    }
}

TEST_F(MenuCommandTest, PlayAnimStartsTheAnimationThroughTheAnimationService) {
    game::AnimationManager& animations = game::AnimationManager::Instance();
    // Each of these two tags lacks one of the required keys. Both carry random=4, so a command
    // that went ahead anyway would show up among the repeating sprites.
    menu->PlayAnimation(Tagged("<playAnim name=spin random=4>"));
    menu->PlayAnimation(Tagged("<playAnim target=Fan random=4>"));
    EXPECT_TRUE(animations.repeatingSprites.empty()) << "target and name are both required";
    menu->PlayAnimation(Tagged("<playAnim target=Fan name=spin random=4 loop>"));
    EXPECT_EQ(animations.repeatingSprites, Names{"Fan"});
    // The manager is reached through one shared instance, so the repeat this case started is ended
    // here.
    animations.StopRepeat("Fan");
}

TEST_F(MenuCommandTest, SendMessageCallsTheNamedOperationOnTheNamedObject) {
    // The object's name matters: target=Radio is looked up by name in the scene.
    auto* receiver = stepper.Scene().CreateObject("Radio")->AddComponent<Receiver>();
    menu->SendMessageToTarget(Tagged("<sendMessage target=Radio message=Ping messageString=hello>"));
    // With no messageString the operation still runs and gets an empty optional, recorded as
    // "(none)".
    menu->SendMessageToTarget(Tagged("<sendMessage target=Radio message=Ping>"));
    // Missing keys and unknown objects do nothing.
    menu->SendMessageToTarget(Tagged("<sendMessage target=Radio>"));
    menu->SendMessageToTarget(Tagged("<sendMessage message=Ping>"));
    menu->SendMessageToTarget(Tagged("<sendMessage target=Nobody message=Ping>"));
    // Menu text is script text: it reaches only the operations published for messages.
    menu->SendMessageToTarget(Tagged("<sendMessage target=Radio message=Secret>"));
    // Six sends but two entries: the missing message, the missing target, the unknown object and
    // the non-public operation must each leave nothing behind.
    EXPECT_EQ(receiver->calls, (Names{"hello", "(none)"}));
}

TEST_F(MenuCommandTest, LoadDialogAsksTheDirectorWithThePushedDialogueMenu) {
    // A node alone is not enough. This check has to come before the valid command, since the last
    // request stays readable afterwards.
    menu->LoadDialog(Tagged("<loadDialog node=Start>"));
    EXPECT_FALSE(SceneManager::Instance().LastDialogRequest().has_value()) << "no path, no request";
    menu->LoadDialog(Tagged("<loadDialog path=intro node=Start>"));
    const auto& request = SceneManager::Instance().LastDialogRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->file, "intro");
    EXPECT_EQ(request->node, "Start");
    EXPECT_EQ(request->prepend, "");
    // Nothing in the tag asks for this; the menu command itself chooses to push the dialogue menu
    // and leaves noUpdate and rollover off.
    EXPECT_TRUE(request->pushMenu);
    EXPECT_FALSE(request->noUpdate);
    EXPECT_FALSE(request->rollover);
}

TEST_F(MenuCommandTest, LoadSetAfterATimeCardSkipsTheFadeOutAndClearsTheMenus) {
    // The stage and its two sets have to exist before the commands run, so that "Bar" and "Street"
    // can be found as sets.
    test::SetStage stage(stepper.Scene());
    stage.WriteSet("Bar", "");
    stage.WriteSet("Street", "");
    menu->LoadSet(Tagged("<loadSet path=Bar cardName=Night>"));
    const auto& load = SceneManager::Instance().LastSetLoad();
    ASSERT_TRUE(load.has_value());
    EXPECT_EQ(load->set, "Bar");
    // The tag names only a path and a card, so skipFadeOut follows from cardName being there. The
    // second load, without a card, shows the opposite.
    EXPECT_TRUE(load->skipFadeOut);
    EXPECT_TRUE(load->clearLocals);
    EXPECT_FALSE(load->fromTitleCard);
    // The time card holds the stage at once; the set load waits for it.
    EXPECT_EQ(SceneManager::Instance().LastTimeCard(), "Night");
    EXPECT_TRUE(SceneManager::Instance().playingTransition);
    EXPECT_FALSE(menu->registeredAsMenu) << "a set load unregisters every menu";

    menu->LoadSet(Tagged("<loadSet path=Street>"));
    // Same command without cardName: there is no card covering the stage, so the fade-out is kept.
    EXPECT_FALSE(SceneManager::Instance().LastSetLoad()->skipFadeOut);
}

TEST_F(MenuCommandTest, PlayMusicRecordsTheTrackAndItsVolume) {
    menu->PlayMusic(Tagged("<playMusic name=TrackA volume=0.5>"));
    EXPECT_EQ(Var("currMusic"), "TrackA");
    EXPECT_EQ(Var("currMusicVolume"), "0.5");
    // "loud" cannot be read as a number, so the volume falls back to 1 instead of keeping the 0.5
    // of the track before.
    menu->PlayMusic(Tagged("<playMusic name=TrackB volume=loud>"));
    EXPECT_EQ(Var("currMusicVolume"), "1") << "an unreadable number keeps its default";
    // Without a name the command does not touch the recorded track, so TrackB from the line above
    // must still stand.
    menu->PlayMusic(Tagged("<playMusic volume=0.2>"));
    EXPECT_EQ(Var("currMusic"), "TrackB");
}

TEST_F(MenuCommandTest, PlaySoundPlaysTheNamedEffect) {
    menu->PlaySound(Tagged("<playSound volume=0.5>"));
    EXPECT_EQ(Playing(), Names{});
    menu->PlaySound(Tagged("<playSound name=confirm volume=0.5>"));
    EXPECT_EQ(Playing(), Names{"confirm"});
    // The level is the product of the tag's volume and the player's effects volume, so the
    // expected value is computed from the setting instead of being fixed.
    EXPECT_FLOAT_EQ(Level(audio->LastChannel()), 0.5f * game::AudioManager::SFXVolume());
}

TEST_F(MenuCommandTest, SetDrinkPublishesTheDrinkAndReadsANonNumberAsTheFirst) {
    game::DrinkManager& drinks = game::DrinkManager::Instance();
    // Rows are separated by newlines and columns by tabs, and the index in setDrink counts rows
    // from 0: Fizz is 0 and Stout is 1. The "1,000" is there to show that the thousands comma is
    // dropped, giving "1000".
    drinks.LoadTable("Fizz\tfizz\ticonA\t1\t0\t0\t0\t0\t0\t1\t1\t1\t1\t1\tBubbly\n"
                     "Stout\tstout\ticonB\t0\t2.5\t0\t0\t0\t1,000\t0\t1\t1\t1\t0\tDark\n");
    menu->SetDrink(Tagged("<setDrink setDrink=1>"));
    EXPECT_EQ(Var("$drink_name"), "Stout");
    EXPECT_EQ(Var("$drink_bitter"), "2.5");
    EXPECT_EQ(Var("$drink_boozy"), "1000");
    EXPECT_EQ(Var("$drink_description"), "Dark");
    // "many" is no number and reads as 0, which selects the first row, Fizz.
    menu->SetDrink(Tagged("<setDrink setDrink=many>"));
    EXPECT_EQ(Var("$drink_name"), "Fizz");
    // The table has two rows, so 7 selects nothing and the variables published by the command
    // before remain.
    menu->SetDrink(Tagged("<setDrink setDrink=7>"));
    EXPECT_EQ(Var("$drink_name"), "Fizz") << "an index outside the table selects nothing";
}

TEST_F(MenuCommandTest, InventoryCommandsStoreTheItemEvenWithoutAGui) {
    menu->AddInventory(Tagged("<addInventory id=$inventory_key>"));
    EXPECT_EQ(Var("$inventory_key"), "true");
    // Removing writes "false" under the item's id; the variable is not erased.
    menu->RemoveInventory(Tagged("<removeInventory id=$inventory_key>"));
    EXPECT_EQ(Var("$inventory_key"), "false");
}

TEST_F(MenuCommandTest, PauseOnlyWhenNotPausedAndRemoveDestroysTheMenu) {
    menu->Pause(Tagged("<pause>"));
    EXPECT_TRUE(SceneManager::Instance().Paused);
    EXPECT_EQ(log.Count("--- pausing"), 1);
    // The second pause must leave the log count at 1, which shows that the command checks the
    // paused state first.
    menu->Pause(Tagged("<pause>"));
    EXPECT_EQ(log.Count("--- pausing"), 1);

    MenuManager::PushMenu(menu);
    menu->Remove(Tagged("<remove>"));
    // The menu's removal is checked after a frame has run, once the destruction has been carried
    // out.
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), nullptr);
    EXPECT_TRUE(MenuManager::RegisteredMenus().empty());
}

TEST_F(MenuCommandTest, LoadAndPushPlacesTheCopyUnderTheMenusParentAndPushesIt) {
    engine::Object* panel = stepper.Scene().CreateObject("Panel");
    panel->SetLocalPosition({100, 50, 0});
    // Owner sits under Panel, so the copy made by its menu is expected beside Owner as another
    // child of Panel, not below Owner itself.
    engine::Object* owner = stepper.Scene().CreateObject("Owner", panel);
    auto* source = owner->AddComponent<menutest::JournalMenu>();
    content.Write("Menus/Sub.json",
                  R"({"name": "Sub", "position": [3, 4, 0], "components": [{"type": "Menu"}]})");
    // This template has no Menu component, which gives the case where a copy is made but cannot be
    // pushed.
    content.Write("Menus/Plain.json", R"({"name": "Plain"})");

    source->LoadAndPushMenu(Tagged("<loadAndPush path=Menus/Plain>"));
    source->LoadAndPushMenu(Tagged("<loadAndPush path=Menus/Sub>"));
    engine::Object* copy = panel->FindChild("Sub(Clone)");
    ASSERT_NE(copy, nullptr);
    // The template's own position is kept as a local one under Panel: 100 + 3 is 103, and 50 + 4
    // is 54.
    EXPECT_EQ(copy->Position().x, 103);
    EXPECT_EQ(copy->Position().y, 54);
    EXPECT_NE(panel->FindChild("Plain(Clone)"), nullptr) << "made, but nothing to push";
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), copy->GetComponent<Menu>());

    // A path that climbs out with ".." loads nothing, so the menu pushed before stays the active
    // one.
    source->LoadAndPushMenu(Tagged("<loadAndPush path=../outside>"));
    EXPECT_EQ(MenuManager::ActiveMenu(), copy->GetComponent<Menu>());
}

} // namespace
