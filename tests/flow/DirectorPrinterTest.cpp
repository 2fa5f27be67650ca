// What the scene director does with the dialogue folder's pieces: it runs tags through a printer of
// its own, and a set load empties the dialogue cache.
#include "tests/dialogue/DialogFixture.h"
#include "tests/dialogue/PrinterFixture.h"

#include "src/dialogue/Typewriter.h"
#include "src/flow/SceneManager.h"

#include <gtest/gtest.h>

namespace {

class DirectorPrinterTest : public printertest::PrinterFixtureBase {};

TEST_F(DirectorPrinterTest, SceneDirectorParsesThroughItsOwnPrinter) {
    game::SceneManager& director = game::SceneManager::Instance();
    director.ParseString("<enableVODelay>");
    EXPECT_EQ(game::Memory::Get("VODelay", "").Text(), "true");
    const game::Typewriter* parser = director.GetObject().GetComponent<game::Typewriter>();
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(parser->decorative); // it takes no presses beside the dialogue printer
}

// The requests go to the running director itself, not to the fixture's stand-in.
class DirectorDialogTest : public dialoguetest::DialogFixture {
protected:
    game::SceneManager& director() { return game::SceneManager::Instance(); }
};

TEST_F(DirectorDialogTest, ASetLoadEmptiesTheCache) {
    WriteDialog("Phone", ":: Root\nThe phone rings.<end>\n");
    director().LoadDialog("Phone");
    EXPECT_EQ(manager().CachedFileCount(), 1u);
    director().LoadSet("Street", false, true, {}, {});
    EXPECT_EQ(manager().CachedFileCount(), 0u);
}

} // namespace
