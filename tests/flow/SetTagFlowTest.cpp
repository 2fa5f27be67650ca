// Set-object tags that start something over several frames: scrolls with the arrows and view
// actions that follow them, the warp to a chapter, the act advance and a new story.
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/input/InputManager.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::InputManager;
using game::Memory;
using game::SceneManager;
using game::SetTag;

class SetTagFlowTest : public testsupport::StateFixture {
protected:
    SetTagFlowTest() {
        setRoot = frames.Scene().CreateObject("Set");
        SceneManager::Instance()._setRoot = setRoot;
    }

    SetTag* Make(const std::string& name, std::map<std::string, std::vector<std::string>> actions,
                 engine::Object* parent) {
        auto* tag = frames.Scene().CreateObject(name, parent)->AddComponent<SetTag>();
        tag->ActionList = std::move(actions);
        return tag;
    }
    // A GUI whose four navigation arrows start hidden.
    game::GUIObjects* MakeGui() {
        engine::Object* root = frames.Scene().CreateObject("GUI");
        root->SetActive(false);
        auto* gui = root->AddComponent<game::GUIObjects>();
        for (auto [name, arrow] : {std::pair{"Left", &gui->navigation.left},
                                   {"Right", &gui->navigation.right},
                                   {"Up", &gui->navigation.up},
                                   {"Down", &gui->navigation.down}}) {
            SetTag* tag = Make(name, {}, root);
            tag->GetObject().SetActive(false);
            *arrow = tag;
        }
        root->SetActive(true);
        SceneManager::Instance().TakeGuiPieces(gui);
        return gui;
    }
    // The one scroll line of a shown arrow, "hidden" for a hidden one.
    static std::string ArrowLine(const engine::Ref<SetTag>& arrow) {
        if (!arrow->GetObject().ActiveSelf()) {
            return "hidden";
        }
        return arrow->ActionList.at("scroll").at(0);
    }

    testsupport::ServiceFrames frames;
    engine::Object* setRoot = nullptr;
};

TEST_F(SetTagFlowTest, AScrollMovesTheSetInWholeUnitsOverASecondAndRecordsWhereItEnded) {
    setRoot->SetLocalPosition({10, 0, 0});
    SetTag* arrow = Make("Arrow", {{"scroll", {"<scroll x=-60>"}}}, setRoot);
    arrow->Trigger("scroll");
    EXPECT_TRUE(InputManager::Blocked());
    bool whole = true;
    for (int frame = 0; frame < 70; ++frame) {
        frames.Step();
        const float x = setRoot->LocalPosition().x;
        whole = whole && x == std::trunc(x);
    }
    EXPECT_TRUE(whole);
    EXPECT_FLOAT_EQ(setRoot->LocalPosition().x, -50);
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_EQ(Memory::Get("currX", "").Text(), "-50");
    EXPECT_EQ(Memory::Get("$scrollSet", "").Text(), "true");

    // Back home: the set is no longer scrolled, and the last position stays recorded.
    SceneManager::Instance().ScrollScene({50, 0, 0}, true, 0);
    EXPECT_EQ(Memory::Get("scrollSet", "").Text(), "false");
    EXPECT_EQ(Memory::Get("currX", "").Text(), "-50");
}

TEST_F(SetTagFlowTest, ScrollValuesShowTheArrowsAndTheObjectsInViewSetThemAfterAScroll) {
    game::GUIObjects* gui = MakeGui();
    SetTag* sign = Make("Sign",
                        {{"values", {"<setScrollValues left=100 right=0>"}},
                         {"setScrolling", {"<setScrollValues right=40 down=8>"}},
                         {"scrollComplete", {"<set $arrived=true>"}}},
                        setRoot);
    sign->Trigger("values");
    const game::GUIObjects::NavArrows& arrows = gui->navigation;
    EXPECT_EQ(ArrowLine(arrows.left), "<scroll x=100>");
    EXPECT_EQ(ArrowLine(arrows.right), "hidden");
    EXPECT_EQ(ArrowLine(arrows.up), "hidden");

    // A scroll hides the arrows until the objects in view ask for theirs again.
    arrows.left->Trigger("scroll");
    EXPECT_EQ(ArrowLine(arrows.left), "hidden");
    frames.StepSeconds(1.1);
    EXPECT_EQ(Memory::Get("$arrived", "").Text(), "true");
    frames.Step();
    EXPECT_FLOAT_EQ(setRoot->LocalPosition().x, 100);
    EXPECT_EQ(ArrowLine(arrows.left), "hidden");
    EXPECT_EQ(ArrowLine(arrows.right), "<scroll x=-40>");
    EXPECT_EQ(ArrowLine(arrows.down), "<scroll y=8>");
}

class SetTagStoryTest : public SetTagFlowTest {
protected:
    SetTagStoryTest() {
        content.Write("Dialogs/en/Setup/default.txt", ":: setup\n<<set $defaults = $defaults + 1>>\n"
                                           ":: Chapter 1\n<<set $read1 = true>>\n"
                                           ":: Chapter 2\n<<set $read2 = true>>\n"
                                           ":: Chapter 3\n<<set $read3 = true>>\n");
        content.Write("Dialogs/en/Setup/date.txt", ":: date\n<<set $dated = true>>\n");
    }
    void Run(const std::string& line) {
        Make("Trigger", {{"use", {line}}}, setRoot)->Trigger("use");
        // The setup scripts load in the background: each frame waits for them to be read.
        for (int frame = 0; frame < 60; ++frame) {
            content.Resources().WaitForPending();
            frames.Step();
        }
    }

    test::TempContent content;
};

TEST_F(SetTagStoryTest, AWarpBackClearsTheStoryAndReadsEachActUpToTheChapter) {
    Memory::Set("$chapter", 5);
    Memory::Set("$marker", "kept?");
    Run("<warp ch=2>");
    EXPECT_TRUE(Memory::IsUndefined("$marker"));
    EXPECT_EQ(Memory::Get("$chapter", "").Text(), "2");
    EXPECT_EQ(Memory::Get("$defaults", "").Text(), "1");
    EXPECT_EQ(Memory::Get("$read1", "").Text(), "true");
    EXPECT_EQ(Memory::Get("$read2", "").Text(), "true");
    EXPECT_TRUE(Memory::IsUndefined("$read3"));
    EXPECT_EQ(Memory::Get("$use_warp", "").Text(), "true");
    EXPECT_EQ(Memory::Get("$dated", "").Text(), "true");
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "SunsetApartment");
    // The warp goes on to the map screen (none in this content: the load says so).
    EXPECT_TRUE(log.Contains("Menus/OverworldMap"));
}

TEST_F(SetTagStoryTest, AWarpForwardKeepsTheStoryAndEndsAtTheChapter) {
    Memory::Set("$chapter", 1);
    Memory::Set("$marker", "kept");
    Run("<warp ch=3>");
    EXPECT_EQ(Memory::Get("$marker", "").Text(), "kept");
    EXPECT_EQ(Memory::Get("$chapter", "").Text(), "3");
    EXPECT_TRUE(Memory::IsUndefined("$read1"));
    EXPECT_EQ(Memory::Get("$read3", "").Text(), "true");
}

TEST_F(SetTagStoryTest, AdvanceActMovesOnOneActAndOpensTheWarp) {
    Memory::Set("$chapter", 1);
    Run("<advanceAct>");
    EXPECT_EQ(Memory::Get("$chapter", "").Text(), "2");
    EXPECT_EQ(Memory::Get("$read2", "").Text(), "true");
    EXPECT_TRUE(log.Contains("Menus/OverworldMap"));
}

TEST_F(SetTagStoryTest, ANewGameClearsTheStoreAndLoadsTheFirstSetBehindItsCards) {
    Memory::Set("$marker", "old story");
    Memory::Set("currentSet", "");
    SceneManager& director = SceneManager::Instance();
    director.TitleCardFadeTime = 0;
    director.TimeCardFadeTime = 0;
    director.WaitBeforeMenuTime = 0;
    Run("<continue>");
    // The cards take their time: the title card, its jingle, then the evening's time card.
    for (int frame = 0; frame < 1200 && Memory::IsUndefined("$achPersist_ironman_failed"); ++frame) {
        content.Resources().WaitForPending();
        frames.Step();
    }
    EXPECT_TRUE(Memory::IsUndefined("$marker"));
    EXPECT_EQ(Memory::Get("$defaults", "").Text(), "1");
    EXPECT_EQ(Memory::Get("$dated", "").Text(), "true");
    ASSERT_TRUE(SceneManager::Instance().LastSetLoad().has_value());
    EXPECT_EQ(SceneManager::Instance().LastSetLoad()->set, "SunsetApartment");
    // The evening's time card took the stage before the set and has given it back.
    EXPECT_EQ(director.LastTimeCard(), "20_sunset_night");
    EXPECT_FALSE(director.playingTransition);
    EXPECT_EQ(Memory::Get("started_game", "").Text(), "true");
    EXPECT_EQ(Memory::Get("$achPersist_ironman_failed", "").Text(), "false");
    // The set load releases the input the new game blocked.
    EXPECT_FALSE(InputManager::Blocked());
}

} // namespace
