// The menus reach the folders above them only through the MenuDirector installed for them: a fake
// one stands in here, so each menu command's request is the fake's to record.
#include "tests/ui/ButtonFixture.h"
#include "tests/ui/MenuFixture.h"

#include "src/state/Installed.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"
#include "src/state/TagFieldResult.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/SingleButton.h"
#include "src/ui/TextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using menutest::Names;

game::TagCheckResult Tagged(const std::string& tagText) {
    const std::size_t end = tagText.find_first_of(" >", 1);
    game::TagCheckResult result;
    result.TagString = tagText;
    result.CheckedTag =
        std::make_shared<game::Tag>(tagText.substr(1, end - 1), "", "", game::TagValidation::PARAMETERIZED);
    result.Response = game::TagResponse::VALID;
    return result;
}

class FakeMenuDirector : public game::MenuDirector {
public:
    bool paused = false;
    Names calls;

    bool Paused() override { return paused; }
    void PauseGame() override { calls.push_back("pause"); }
    void UnpauseGame() override { calls.push_back("unpause"); }
    void LoadDialog(const std::string& path, const std::string& node) override {
        calls.push_back("dialog " + path + ":" + node);
    }
    void SetMenuMode(const std::string& action, bool fromInventory) override {
        calls.push_back("mode " + action + (fromInventory ? " inv" : ""));
    }
    void AdvanceAct() override { calls.push_back("act"); }
    void LoadTitleCardThenSet(const std::string& set) override { calls.push_back("title card " + set); }
    void ShowTimeCard(const std::string& timeCard) override { calls.push_back("time card " + timeCard); }
    void LoadSet(const std::string& set, bool skipFadeOut) override {
        calls.push_back("set " + set + (skipFadeOut ? " skip" : ""));
    }
    void FadeToMainMenu() override { calls.push_back("main menu"); }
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
    menu->LoadSet(Tagged("<loadSet path=Street cardName=Night>"));
    menu->LoadSet(Tagged("<loadSet path=Roof>"));
    menu->AddInventory(Tagged("<addInventory id=$inventory_key>"));
    menu->RemoveInventory(Tagged("<removeInventory id=$inventory_key>"));
    menu->SetDrink(Tagged("<setDrink setDrink=2>"));
    menu->Pause(Tagged("<pause>"));
    director.paused = true;
    menu->Pause(Tagged("<pause>"));
    EXPECT_EQ(director.calls, (Names{"dialog intro:Start", "mode look inv", "act", "title card Bar",
                                     "time card Night", "set Street skip", "set Roof", "add $inventory_key",
                                     "remove $inventory_key", "drink 2", "pause"}))
        << "a second pause while paused asks nothing";
}

TEST_F(MenuDirectorTest, TheTextMenuAndButtonFrontEndRequestsAskTheInstalledDirector) {
    auto* text = stepper.Scene().CreateObject("PauseText")->AddComponent<game::TextMenu>();
    text->GoToMainMenu();
    text->UnPause();
    text->LoadAuto();
    for (const char* script : {"<splashIntro>", "<loadEX>", "<warpMenu>"}) {
        MakeButton(script, script)->Trigger();
        Frames(2);
    }
    EXPECT_EQ(director.calls, (Names{"main menu", "unpause", "load 0", "splash", "achievements", "warp"}));
}

} // namespace
