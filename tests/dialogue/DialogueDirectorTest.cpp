// The printer asks the scene director through the interface its folder declares: with a fake director
// installed, the director's tags hand it exactly what they read.
#include "tests/dialogue/PrinterFixture.h"

#include "tests/dialogue/RecordingDialogueDirector.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace printertest {
namespace {

using dialoguetest::RecordedDialogLoad;
using dialoguetest::RecordedSetLoad;

// Feeds tags straight to the printer's ParseBlock and compares what the recording director was
// asked for. Set and dialogue loads are read from lists of records, time cards and saves as
// strings picked by request name. No frame is stepped, so the checks rely on the director being
// asked within the ParseBlock call.
class DialogueDirectorTest : public PrinterFixture {
protected:
    dialoguetest::RecordingDialogueDirector fake;
    // Declared after the fake, so it is built second and destroyed first.
    game::ScopedInstall<game::DialogueDirector> installed{&fake};
};

TEST_F(DialogueDirectorTest, LoadSetHandsTheFakeTheSetItsShiftAndItsContinuation) {
    printer->ParseBlock("<loadSet path=Harbour x=2 y=-1.5 continuePath=intro continueNode=Door "
                        "additionalSetup=[set|$lamp|on]>");
    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_EQ(fake.setLoads.size(), 1u);
    const RecordedSetLoad& load = fake.setLoads.front();
    EXPECT_EQ(load.set, "Harbour");
    EXPECT_FALSE(load.fromTitleCard);
    EXPECT_TRUE(load.clearLocals);
    EXPECT_FLOAT_EQ(load.x, 2);
    EXPECT_FLOAT_EQ(load.y, -1.5f);
    EXPECT_EQ(load.setupPath, "intro");
    EXPECT_EQ(load.setupNode, "Door");
    // The square brackets arrive as angle brackets and the bars as equals signs.
    EXPECT_EQ(load.additionalSetup, "<set=$lamp=on>");
    EXPECT_FALSE(load.skipFadeOut);
    EXPECT_TRUE(fake.Requests("ShowTimeCard").empty());
}

TEST_F(DialogueDirectorTest, ATimeCardShowsFirstAndTheSetThenSkipsItsFadeOut) {
    printer->ParseBlock("<loadSet path=Harbour cardName=night>");
    EXPECT_EQ(fake.Requests("ShowTimeCard"), std::vector<std::string>{"ShowTimeCard night"});
    ASSERT_EQ(fake.setLoads.size(), 1u);
    // The card makes the difference: the load without cardName above expects false.
    EXPECT_TRUE(fake.setLoads.front().skipFadeOut);
}

TEST_F(DialogueDirectorTest, ASetOutsideTheContentReachesTheFakeNot) {
    printer->ParseBlock("<loadSet path=../../etc>");
    EXPECT_TRUE(fake.setLoads.empty());
}

TEST_F(DialogueDirectorTest, GotoDialogAndSaveAskTheFakeWithTheirArguments) {
    // The tags after gotoDialog still run, and with no node given Root is expected.
    printer->ParseBlock("<gotoDialog path=Harbour/dock><save name=Dock slot=2><auto-save>");
    ASSERT_EQ(fake.dialogLoads.size(), 1u);
    const RecordedDialogLoad& load = fake.dialogLoads.front();
    EXPECT_EQ(load.file, "Harbour/dock");
    EXPECT_EQ(load.node, "Root");
    EXPECT_EQ(load.prepend, "");
    EXPECT_FALSE(load.pushMenu);
    EXPECT_FALSE(load.noUpdate);
    EXPECT_FALSE(load.rollover);
    // The double blank in the second entry encloses an empty name, as auto-save is given no
    // attributes.
    EXPECT_EQ(fake.Requests("SaveGame"), (std::vector<std::string>{"SaveGame 4 Dock 2", "SaveGame 1  -2"}));
}

} // namespace
} // namespace printertest
