// The menus reach the folders above them only through the MenuDirector installed for them: a fake
// one stands in here, so each menu command's request is the fake's to record.
#include "tests/ui/ButtonFixture.h"
#include "tests/ui/MenuFixture.h"

#include "src/state/Installed.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"
#include "src/state/TagFieldResult.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/SetMenu.h"
#include "src/ui/SingleButton.h"
#include "src/ui/TextMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using menutest::Names;

// Sends menu commands, set-mode rules and front-end buttons through real menus and compares what
// reaches the director as one ordered journal. Tagged builds the command by hand, the menu acts on
// it, and FakeMenuDirector appends a short text for the request. Where the dialogue box matters, a
// fake box writes into the same journal, so the order between box and director is checked as well.
// The fake director has to be installed, and the box pointer set, before a command runs.
game::TagCheckResult Tagged(const std::string& tagText) {
    // The name ends at the first space or closing bracket: in "<loadDialog path=intro node=Start>"
    // the space is at 11, giving the ten letters of loadDialog; in "<pause>" the bracket is at 6,
    // giving pause.
    const std::size_t end = tagText.find_first_of(" >", 1);
    game::TagCheckResult result;
    result.TagString = tagText;
    // The keys are not split here; they travel inside TagString.
    result.CheckedTag =
        std::make_shared<game::Tag>(tagText.substr(1, end - 1), "", "", game::TagValidation::PARAMETERIZED);
    result.Response = game::TagResponse::VALID;
    return result;
}

// Requests that change something are journalled; the two questions, Paused and HasDialogNode,
// answer without leaving an entry, so a test sees no trace of how often they are asked.
class FakeMenuDirector : public game::MenuDirector {
public:
    // PauseGame and UnpauseGame do not touch this; a test sets it by hand.
    bool paused = false;
    // What SetMenuMode answers, and the nodes the "default" dialogue holds.
    bool setHasObjects = true;
    Names defaultNodes;
    Names calls;

    bool Paused() override { return paused; }
    void PauseGame() override { calls.push_back("pause"); }
    void UnpauseGame() override { calls.push_back("unpause"); }
    void LoadDialog(const std::string& path, const std::string& node) override {
        calls.push_back("dialog " + path + ":" + node);
    }
    // The journal entry is made whatever the answer, so a mode that finds no objects still shows
    // up.
    bool SetMenuMode(const std::string& action, bool fromInventory) override {
        calls.push_back("mode " + action + (fromInventory ? " inv" : ""));
        return setHasObjects;
    }
    void FinishDialog() override { calls.push_back("end dialogue"); }
    // A node asked for in a file other than "default" does not exist, whatever defaultNodes holds.
    bool HasDialogNode(const std::string& file, const std::string& node) override {
        return file == "default" &&
               std::find(defaultNodes.begin(), defaultNodes.end(), node) != defaultNodes.end();
    }
    void AdvanceAct() override { calls.push_back("act"); }
    void LoadTitleCardThenSet(const std::string& set) override { calls.push_back("title card " + set); }
    void ShowTimeCard(const std::string& timeCard) override { calls.push_back("time card " + timeCard); }
    void LoadSet(const std::string& set, bool skipFadeOut) override {
        calls.push_back("set " + set + (skipFadeOut ? " skip" : ""));
    }
    void FadeToMainMenu() override { calls.push_back("main menu"); }
    // The slot type is left out of the entry; a test can tell loads apart by slot number alone.
    void LoadGame(game::SaveSlotType, int slot) override { calls.push_back("load " + std::to_string(slot)); }
    void FadeToSplashIntro() override { calls.push_back("splash"); }
    void CallAchievements() override { calls.push_back("achievements"); }
    void LoadWarp() override { calls.push_back("warp"); }
    void AddItem(const game::TagFieldResult& itemTag) override {
        calls.push_back("add " + itemTag.Text("id"));
    }
    void RemoveItem(const game::TagFieldResult& itemTag) override {
        calls.push_back("remove " + itemTag.Text("id"));
    }
    void SetDrink(int index) override { calls.push_back("drink " + std::to_string(index)); }
};

// director is declared before installed, so it exists when its address is taken and is destroyed
// after the installation.
class MenuDirectorTest : public buttontest::ButtonFixture {
protected:
    FakeMenuDirector director;
    game::ScopedInstall<game::MenuDirector> installed{&director};
};

TEST_F(MenuDirectorTest, MenuCommandsAskTheInstalledDirector) {
    menutest::JournalMenu* menu = MakeMenu("Commands");
    menu->LoadDialog(Tagged("<loadDialog path=intro node=Start>"));
    menu->SetMode(Tagged("<setMode setMode=look inv>"));
    menu->AdvanceAct(Tagged("<advanceAct set=Bar>"));
    // With a cardName the time card comes first and the set then skips its fade-out; the Roof line
    // has no card and loads without the skip.
    menu->LoadSet(Tagged("<loadSet path=Street cardName=Night>"));
    menu->LoadSet(Tagged("<loadSet path=Roof>"));
    // The id arrives as written, dollar sign included, not replaced by a variable's value.
    menu->AddInventory(Tagged("<addInventory id=$inventory_key>"));
    menu->RemoveInventory(Tagged("<removeInventory id=$inventory_key>"));
    menu->SetDrink(Tagged("<setDrink setDrink=2>"));
    menu->Pause(Tagged("<pause>"));
    // Stands for the game having paused, since the fake's PauseGame leaves the flag alone.
    director.paused = true;
    menu->Pause(Tagged("<pause>"));
    EXPECT_EQ(director.calls, (Names{"dialog intro:Start", "mode look inv", "act", "title card Bar",
                                     "time card Night", "set Street skip", "set Roof", "add $inventory_key",
                                     "remove $inventory_key", "drink 2", "pause"}))
        << "a second pause while paused asks nothing";
}

// A command whose required key is missing asks nothing.
TEST_F(MenuDirectorTest, ACommandWithoutItsRequiredKeyAsksNothing) {
    menutest::JournalMenu* menu = MakeMenu("Commands");
    // The lines below carry other keys or flags, so it is the missing id, path, setMode or
    // setDrink that stops them, not an empty tag.
    menu->AddInventory(Tagged("<addInventory clip=Happy message=Found>"));
    menu->RemoveInventory(Tagged("<removeInventory clip=LoseItem>"));
    menu->LoadDialog(Tagged("<loadDialog node=Start>"));
    menu->SetMode(Tagged("<setMode inv>"));
    menu->SetDrink(Tagged("<setDrink>"));
    menu->LoadSet(Tagged("<loadSet x=1>"));
    EXPECT_EQ(director.calls, Names{});
}

// The dialogue box as the set menu sees it, journalling the clears.
class FakeDialogBox : public game::DialogTypewriterView {
public:
    // Keeps a reference, not a copy: the box writes into the caller's list, which must outlive it.
    explicit FakeDialogBox(Names& calls) : calls(calls) {}
    bool typing() const override { return false; }
    bool isRollover() const override { return false; }
    std::string Text() const override { return {}; }
    bool CanDisplayRollover() const override { return true; }
    void ClearIgnoreNextSet() override {}
    void ClearText() override { calls.push_back("clear text"); }
    void PrintText(const std::string&, bool, bool) override {}

private:
    Names& calls;
};

// name doubles as the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SetModeCase {
    const char* name;
    const char* tag;
    bool setHasObjects;
    Names calls;
};

void PrintTo(const SetModeCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuSetModeTest : public MenuDirectorTest, public ::testing::WithParamInterface<SetModeCase> {
protected:
    // dialogTypewriter is static and outlives the fixture, so the destructor clears it before box
    // is gone.
    MenuSetModeTest() { game::SetMenu::dialogTypewriter = &box; }
    ~MenuSetModeTest() override { game::SetMenu::dialogTypewriter = nullptr; }
    // director belongs to the base class and is therefore already built when its journal is handed
    // over here.
    FakeDialogBox box{director.calls};
};

TEST_P(MenuSetModeTest, SwitchesTheSetMenuOrEndsTheDialogueWithTheDefaultNodes) {
    const SetModeCase& c = GetParam();
    director.setHasObjects = c.setHasObjects;
    // "look" is left out on purpose of the cases below, and the empty name is present, so the
    // empty rule's silence cannot come from a missing node.
    director.defaultNodes = {"use", "talk", ""};
    MakeMenu("Commands")->SetMode(Tagged(c.tag));
    EXPECT_EQ(director.calls, c.calls);
}

// Only the first action of the list is put to SetMenuMode: "use,talk" asks for use and stops when
// objects answer. When nothing answers, the dialogue ends and the whole list is tried against the
// default nodes: "look,use,talk" passes over look, which has no node, and loads use and then talk.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuSetModeTest,
    ::testing::Values(SetModeCase{"ObjectsForTheAction", "<setMode setMode=use,talk>", true, {"mode use"}},
                      SetModeCase{"FromTheInventoryTheCaptionGoesFirst",
                                  "<setMode setMode=use inv>",
                                  true,
                                  {"clear text", "mode use inv"}},
                      SetModeCase{"NothingAnswersSoTheDefaultNodesSpeak",
                                  "<setMode setMode=look,use,talk>",
                                  false,
                                  {"mode look", "end dialogue", "dialog default:use", "dialog default:talk"}},
                      SetModeCase{"TheEmptyRuleOnlyEndsTheDialogue",
                                  "<setMode setMode=\"\">",
                                  false,
                                  {"mode ", "end dialogue"}},
                      SetModeCase{"WithoutTheKeyNothingHappens", "<setMode inv>", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuDirectorTest, TheTextMenuAndButtonFrontEndRequestsAskTheInstalledDirector) {
    auto* text = stepper.Scene().CreateObject("PauseText")->AddComponent<game::TextMenu>();
    text->GoToMainMenu();
    text->UnPause();
    // The automatic save is slot 0, hence "load 0" below.
    text->LoadAuto();
    for (const char* script : {"<splashIntro>", "<loadEX>", "<warpMenu>"}) {
        MakeButton(script, script)->Trigger();
        // Lets the triggered script run before the next button is made, so the journal follows the
        // order of the list.
        Frames(2);
    }
    EXPECT_EQ(director.calls, (Names{"main menu", "unpause", "load 0", "splash", "achievements", "warp"}));
}

} // namespace
