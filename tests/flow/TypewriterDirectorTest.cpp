// What the scene director does with the printer's requests: every row bound after start-up, showing
// and hiding set objects, the set
// menu brought up, the set root scrolled, the cutscenes' finish actions and the slot files a save
// writes (the requests themselves: tests/dialogue/TypewriterCommandsTest.cpp).
#include "tests/flow/DirectorCommandFixture.h"

#include "src/input/InputManager.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace commandtest {
namespace {

using game::Memory;

std::string Name(const char* name) {
    return name;
}

// Start-up binds the screens' tags too: every row of the printer's table then has its handler.
TEST_F(DirectorCommandFixture, EveryRowButSayHasABoundHandler) {
    ASSERT_EQ(printer->tags.size(), 82u);
    for (const auto& row : printer->tags) {
        const auto caseNumber = game::HandlerDispatch::CaseOf(game::FixedTable::Typewriter, row->OnOpen);
        if (row->OnOpen == "Say") {
            EXPECT_FALSE(caseNumber);
            continue;
        }
        ASSERT_TRUE(caseNumber) << row->OnOpen;
        EXPECT_NE(game::HandlerDispatch::Bound(game::FixedTable::Typewriter, *caseNumber), nullptr)
            << row->OnOpen;
    }
}

TEST_F(DirectorCommandFixture, ShowAndHideSetObjects) {
    engine::Object* lamp = SetObject("Lamp");
    engine::Object* bulb = SetObject("Bulb", lamp);
    lamp->SetActive(false);
    bulb->SetActive(false);
    Run("<show target=Lamp>");
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_TRUE(bulb->ActiveSelf());
    Run("<hide target=Lamp>");
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_FALSE(bulb->ActiveSelf());
    Run("<show target=Lamp self>");
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_FALSE(bulb->ActiveSelf());
    Run("<show target=Lamp noChildren>");
    EXPECT_FALSE(bulb->ActiveSelf());
    // A name the set does not have changes nothing.
    Run("<hide target=Nobody refresh>");
    EXPECT_TRUE(lamp->ActiveSelf());
}

TEST_F(DirectorCommandFixture, RefreshAndPushBringUpTheSetMenu) {
    Run("<refresh push>");
    stepper.Step(2);
    ASSERT_TRUE(director->setMenu);
    EXPECT_TRUE(director->setMenu->GetObject().ActiveInHierarchy());
}

TEST_F(DirectorCommandFixture, ScrollMovesTheSetRoot) {
    Run("<scroll x=8 y=2 instant>");
    EXPECT_FLOAT_EQ(setRoot->LocalPosition().x, 8);
    EXPECT_FALSE(game::InputManager::Blocked());
    Run("<scroll x=-8 time=0.5>");
    EXPECT_TRUE(game::InputManager::Blocked());
    Seconds(0.7);
    EXPECT_FLOAT_EQ(setRoot->LocalPosition().x, 0);
    EXPECT_FALSE(game::InputManager::Blocked());
}

TEST_F(DirectorCommandFixture, CutsceneFinishActions) {
    Run("<runCutscene name=Credits>");
    EXPECT_FALSE(director->cutsceneInputBlock);
    stepper.Step(2);
    EXPECT_TRUE(log.Contains("======CREDITS SKIP TO MAINMENU"));
    // The fade to the main menu has begun: input is blocked, and its first step clears the mark.
    EXPECT_TRUE(game::InputManager::Blocked());
    EXPECT_FALSE(director->cutsceneSkipping);
    // A finish action already under way: the next one does nothing.
    director->cutsceneSkipping = true;
    log.Clear();
    Run("<runCutscene name=Credits EX>");
    stepper.Step(2);
    EXPECT_FALSE(log.Contains("CREDITS SKIP"));

    director->cutsceneSkipping = false;
    Memory::Set("$after", "\"<set $done=yes>\"");
    Run("<gameOver name=Ending macro=$after>");
    EXPECT_TRUE(director->cutsceneInputBlock);
    stepper.Step(2);
    EXPECT_EQ(Var("$done"), "yes");
    EXPECT_FALSE(director->gameOver);
}

// ---- Saves ------------------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    std::string tag;
    std::vector<std::string> files; // written
    std::vector<std::string> absent;
};

class SaveTags : public DirectorCommandFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTags, WriteTheSlotFiles) {
    const SaveCase& c = GetParam();
    Memory::SetSaveSlot(2);
    Memory::Set("$progress", "7");
    Run(c.tag);
    Seconds(1.0);
    for (const std::string& file : c.files) {
        EXPECT_TRUE(data.Has(file)) << file;
    }
    for (const std::string& file : c.absent) {
        EXPECT_FALSE(data.Has(file)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveTags,
    ::testing::Values(
        SaveCase{"NamedSlot", "<save name=Chapter slot=1>", {"Slot1.vyn", "Slot1.meta"}, {}},
        SaveCase{"CurrentSlot", "<save name=Chapter>", {"Slot2.vyn", "Slot2.meta"}, {}},
        SaveCase{"AutoSave", "<auto-save>", {"AUTO_SAVE.vyn", "AUTO_SAVE.meta"}, {}},
        SaveCase{"NeedsAName", "<save slot=1>", {}, {"Slot1.vyn", "Slot2.vyn"}},
        // A slot that is no whole number goes nowhere, not to a slot nobody chose.
        SaveCase{"FractionalSlot", "<save name=X slot=1.5>", {}, {"Slot1.vyn", "Slot2.vyn", "Slot0.vyn"}},
        SaveCase{"WordSlot", "<save name=X slot=two>", {}, {"Slot0.vyn", "Slot2.vyn"}}),
    [](const auto& info) { return Name(info.param.name); });

} // namespace
} // namespace commandtest
