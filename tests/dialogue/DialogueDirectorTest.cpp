// The printer asks the scene director through the interface its folder declares: with a fake director
// installed, the director's tags hand it exactly what they read.
#include "tests/dialogue/PrinterFixture.h"

#include "src/dialogue/DialogueDirector.h"
#include "src/state/Installed.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace printertest {
namespace {

struct SetLoad {
    std::string set;
    bool fromTitleCard = true;
    bool clearLocals = false;
    float x = 0;
    float y = 0;
    std::string setupPath;
    std::string setupNode;
    std::string additionalSetup;
    bool skipFadeOut = false;
};

struct DialogLoad {
    std::string file;
    std::string node;
    std::string prepend;
    bool pushMenu = true;
    bool noUpdate = true;
    bool rollover = true;
};

class FakeDirector final : public game::DialogueDirector {
public:
    std::vector<SetLoad> setLoads;
    std::vector<DialogLoad> dialogLoads;
    std::vector<std::string> timeCards;
    std::vector<std::string> saves;

    bool Paused() const override { return false; }
    bool WordwrapEnabled() const override { return false; }
    bool ExpoDemo() const override { return false; }
    game::ProfileBox* PortraitBox() override { return nullptr; }
    void LoadDialog(const std::string& file, const std::string& node, const std::string& prepend,
                    bool pushMenu, bool noUpdate, bool rollover) override {
        dialogLoads.push_back({file, node, prepend, pushMenu, noUpdate, rollover});
    }
    void LoadSet(const std::string& set, bool fromTitleCard, bool clearLocals, float x, float y,
                 const std::string& setupPath, const std::string& setupNode,
                 const std::string& additionalSetup, bool skipFadeOut) override {
        setLoads.push_back(
            {set, fromTitleCard, clearLocals, x, y, setupPath, setupNode, additionalSetup, skipFadeOut});
    }
    void ParseString(const std::string&) override {}
    std::vector<engine::Object*> SetObjects(std::string_view) override { return {}; }
    void SetObjectActive(const std::string&, bool, bool, bool, bool) override {}
    void RefreshSetMenu(bool) override {}
    void PushSetMenu() override {}
    void ScrollScene(engine::Vector3, bool, float) override {}
    game::ScreenShaker* GetScreenShaker() override { return nullptr; }
    void AdvanceAct() override {}
    void LoadTitleCardThenSet(const std::string&, const std::string&, float) override {}
    void ShowTimeCard(const std::string& timeCard) override { timeCards.push_back(timeCard); }
    void FadeToMainMenu(const std::string&, bool, bool, bool, bool) override {}
    void FadeToSplashIntro() override {}
    void SetCutsceneInputBlock(bool) override {}
    void SetNoSkipPauseBlock(bool) override {}
    void LaunchCutscene(const std::string&, std::function<void()>) override {}
    void FinishCutscene(bool) override {}
    void SetGameOver() override {}
    void SaveGame(game::SaveSlotType slotType, const std::string& name, int slot) override {
        saves.push_back(std::to_string(static_cast<int>(slotType)) + " " + name + " " + std::to_string(slot));
    }
    bool GameplayMenuActive(const game::InputEvent&) override { return false; }
    void PauseGame() override {}
    void CloseRingOrInventory() override {}
};

class DialogueDirectorTest : public PrinterFixture {
protected:
    FakeDirector fake;
    game::ScopedInstall<game::DialogueDirector> installed{&fake};
};

TEST_F(DialogueDirectorTest, LoadSetHandsTheFakeTheSetItsShiftAndItsContinuation) {
    printer->ParseBlock("<loadSet path=Harbour x=2 y=-1.5 continuePath=intro continueNode=Door "
                        "additionalSetup=[set|$lamp|on]>");
    ASSERT_EQ(fake.setLoads.size(), 1u);
    const SetLoad& load = fake.setLoads.front();
    EXPECT_EQ(load.set, "Harbour");
    EXPECT_FALSE(load.fromTitleCard);
    EXPECT_TRUE(load.clearLocals);
    EXPECT_FLOAT_EQ(load.x, 2);
    EXPECT_FLOAT_EQ(load.y, -1.5f);
    EXPECT_EQ(load.setupPath, "intro");
    EXPECT_EQ(load.setupNode, "Door");
    EXPECT_EQ(load.additionalSetup, "<set=$lamp=on>");
    EXPECT_FALSE(load.skipFadeOut);
    EXPECT_TRUE(fake.timeCards.empty());
}

TEST_F(DialogueDirectorTest, ATimeCardShowsFirstAndTheSetThenSkipsItsFadeOut) {
    printer->ParseBlock("<loadSet path=Harbour cardName=night>");
    EXPECT_EQ(fake.timeCards, std::vector<std::string>{"night"});
    ASSERT_EQ(fake.setLoads.size(), 1u);
    EXPECT_TRUE(fake.setLoads.front().skipFadeOut);
}

TEST_F(DialogueDirectorTest, ASetOutsideTheContentReachesTheFakeNot) {
    printer->ParseBlock("<loadSet path=../../etc>");
    EXPECT_TRUE(fake.setLoads.empty());
}

TEST_F(DialogueDirectorTest, GotoDialogAndSaveAskTheFakeWithTheirArguments) {
    printer->ParseBlock("<gotoDialog path=Harbour/dock><save name=Dock slot=2><auto-save>");
    ASSERT_EQ(fake.dialogLoads.size(), 1u);
    const DialogLoad& load = fake.dialogLoads.front();
    EXPECT_EQ(load.file, "Harbour/dock");
    EXPECT_EQ(load.node, "Root");
    EXPECT_EQ(load.prepend, "");
    EXPECT_FALSE(load.pushMenu);
    EXPECT_FALSE(load.noUpdate);
    EXPECT_FALSE(load.rollover);
    EXPECT_EQ(fake.saves, (std::vector<std::string>{"4 Dock 2", "1  -2"}));
}

} // namespace
} // namespace printertest
