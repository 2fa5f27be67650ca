// The store reaches the scene director only through the StoreDirector installed for it: a fake one
// stands in here, so what a save records and what a slot load asks for are the fake's.
#include "src/state/StoreDirector.h"
#include "src/state/Configuration.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/detail/StateStorage.h"
#include "tests/support/FakeStoreDirector.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Memory;

// The fake is declared before the install that holds its address. Members are destroyed in reverse
// order, so the install goes first and never points at a dead director.
class StoreDirectorTest : public testsupport::StateFixture {
protected:
    testsupport::FakeStoreDirector director;
    game::ScopedInstall<game::StoreDirector> installed{&director};
    test::FrameStepper frames;
};

TEST_F(StoreDirectorTest, ASaveRecordsTheObjectsTheDirectorCallsActive) {
    // This object is in the scene but not in the fake's list, so a save that searched the scene
    // itself would break the equality at the end.
    frames.Scene().CreateObject("NotAsked");
    director.objects = {"Bar", "Lamp"};
    ASSERT_TRUE(Memory::SaveGameNow("Slot2", "Night"));
    auto info = game::detail::StateStorage::ReadDisplayInfo("Slot2.meta");
    ASSERT_TRUE(info.Ok()) << info.error;
    EXPECT_EQ(info.value->ActiveObjects, director.objects);
}

TEST_F(StoreDirectorTest, TheSettingsMarkTheExpoDemoOnlyWhenTheDirectorRunsOne) {
    game::Configuration::UpdateManagers("", "");
    EXPECT_NE(Memory::Get("$expodemo", "").Text(), "true");
    director.expoDemo = true;
    game::Configuration::UpdateManagers("", "");
    EXPECT_EQ(Memory::Get("$expodemo", "").Text(), "true");
}

TEST_F(StoreDirectorTest, ASlotLoadHoldsInputPausesRerunsTheSetupAndLoadsTheSavedSet) {
    Memory::Set("currentSet", "Bar");
    Memory::Set("currDialog", "Dialogs/intro");
    Memory::Set("currNode", "n1");
    Memory::Set("scrollSet", true);
    Memory::Set("currX", 12);
    Memory::Set("currY", -4);
    ASSERT_TRUE(Memory::SaveGameNow("Slot1", "Night"));
    // With the store emptied, the set, position and dialogue the fake is later given must come
    // from the slot file.
    Memory::ClearAll(false);

    auto routine = Memory::LoadGame(game::SaveSlotType::STANDARD, 1, nullptr);
    // The routine advances one frame per step. The guard stops it after 1000 steps, so a load that
    // never finishes ends in a failed comparison instead of a hang.
    for (int guard = 0; routine.MoveNext() && guard < 1000; ++guard) {
        frames.Step();
    }
    // The order is part of the check. The saved values arrive joined: 12 and -4 as "12,-4",
    // "Dialogs/intro" and "n1" as "intro:n1".
    EXPECT_EQ(director.calls, (std::vector<std::string>{"block", "pause", "defaults", "date", "setup",
                                                        "set Bar 12,-4 intro:n1"}));
    ASSERT_TRUE(director.onSetLoaded);
    director.onSetLoaded();
    EXPECT_EQ(director.calls.back(), "unblock") << "input comes back when the set load completes";
}

} // namespace
