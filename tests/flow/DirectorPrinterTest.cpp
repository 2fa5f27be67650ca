// The scene director runs tags through a printer of its own. (A set load emptying the dialogue cache:
// SetLoadTest.)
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

} // namespace
