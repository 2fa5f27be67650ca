// The screens' handlers in the printer's tag table: each folder's list names handlers the table has,
// start-up binds them all, a misspelt name is refused, and a row left unbound runs nothing.
#include "tests/dialogue/PrinterFixture.h"

#include "src/dialogue/PrinterTagBinding.h"
#include "src/flow/FlowPrinterTags.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/menus/MenuPrinterTags.h"
#include "src/minigames/MiniGamePrinterTags.h"
#include "src/puzzles/PuzzlePrinterTags.h"
#include "src/state/HandlerDispatch.h"
#include "src/ui/TextMenu.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace printertest {
namespace {

using game::FixedTable;
using game::HandlerDispatch;
using game::PrinterTagBinding;

bool Bound(std::string_view handler) {
    const auto caseNumber = HandlerDispatch::CaseOf(FixedTable::Typewriter, handler);
    return caseNumber && HandlerDispatch::Bound(FixedTable::Typewriter, *caseNumber) != nullptr;
}

void Nothing(game::Typewriter&, const game::TagCheckResult&) {}

class PrinterTagBindingTest : public PrinterFixtureBase {
protected:
    bool RowNames(std::string_view handler) const {
        return std::any_of(printer->tags.begin(), printer->tags.end(), [&](const auto& row) {
            return row->OnOpen == handler || row->OnClose == handler;
        });
    }
};

TEST_F(PrinterTagBindingTest, EveryScreenHandlerIsARowsHandlerBoundOnceAtStartUp) {
    const std::pair<const char*, std::span<const PrinterTagBinding>> folders[] = {
        {"menus", game::MenuPrinterTags()},
        {"puzzles", game::PuzzlePrinterTags()},
        {"minigames", game::MiniGamePrinterTags()},
        {"flow", game::FlowPrinterTags()},
    };
    std::set<std::string_view> seen;
    for (const auto& [folder, bindings] : folders) {
        EXPECT_FALSE(bindings.empty()) << folder;
        for (const PrinterTagBinding& binding : bindings) {
            const std::string where = std::string(folder) + ": " + std::string(binding.handler);
            EXPECT_TRUE(seen.insert(binding.handler).second) << where << " is bound by two folders";
            EXPECT_TRUE(HandlerDispatch::CaseOf(FixedTable::Typewriter, binding.handler))
                << where << " is no handler name of the printer's table";
            EXPECT_TRUE(RowNames(binding.handler)) << where << " is named by no row of the printer's table";
            EXPECT_NE(binding.call, nullptr) << where;
            EXPECT_TRUE(Bound(binding.handler)) << where << " is not bound after start-up";
        }
    }
}

// Every name of the four fixed tables reaches an operation of its class once the game's classes
// have bound them (the first object of each does), so a name misspelt in a table or in a binding
// leaves that name unbound and shows here.
TEST_F(PrinterTagBindingTest, EveryNameOfTheFixedTablesIsBoundToAnOperationOfItsClass) {
    engine::Component* made[] = {
        text,
        stepper.Scene().CreateObject("Menu")->AddComponent<game::TextMenu>(),
        stepper.Scene().CreateObject("Lamp")->AddComponent<game::SetTag>(),
        printer,
    };
    const FixedTable tables[] = {FixedTable::TazzleText, FixedTable::TextMenu, FixedTable::SetTag,
                                 FixedTable::Typewriter};
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        const FixedTable table = tables[i];
        EXPECT_EQ(HandlerDispatch::TableOf(*made[i]), table) << "table " << i;
        for (std::string_view name : HandlerDispatch::Names(table)) {
            const auto caseNumber = HandlerDispatch::CaseOf(table, name);
            ASSERT_TRUE(caseNumber) << name;
            EXPECT_NE(HandlerDispatch::Bound(table, *caseNumber), nullptr)
                << "table " << i << ": " << name << " runs nothing";
        }
    }
}

TEST_F(PrinterTagBindingTest, StartUpLeavesNoRowOfThePrinterWithoutItsHandler) {
    // "say" never had a handler; every other row runs one, so a handler dropped on its way to a
    // screen folder shows here.
    for (const auto& row : printer->tags) {
        if (row->OnOpen != "Say") {
            EXPECT_TRUE(Bound(row->OnOpen)) << row->Identifier << " -> " << row->OnOpen;
        }
        if (!row->OnClose.empty()) {
            EXPECT_TRUE(Bound(row->OnClose)) << row->Identifier << " -> " << row->OnClose;
        }
    }
}

TEST_F(PrinterTagBindingTest, AMisspeltHandlerNameIsRefusedAndLogged) {
    test::LogCapture log;
    EXPECT_FALSE(game::BindPrinterTag("MaintainancePuzzle", &Nothing));
    EXPECT_TRUE(log.Contains("--- handler MaintainancePuzzle is not a name of its fixed table")) << log.All();
    // One slip in a folder's list fails the whole bind; the good names are bound all the same.
    const PrinterTagBinding slipped[] = {{"Maze", &Nothing}, {"Mazes", &Nothing}};
    EXPECT_FALSE(game::BindPrinterTags(slipped));
    EXPECT_TRUE(Bound("Maze"));
    // An alias runs another handler and is not bound on its own.
    EXPECT_FALSE(game::BindPrinterTag("Keyboard", &Nothing));
}

TEST_F(PrinterTagBindingTest, AScreenTagWithoutItsHandlerRunsNothingAsARowWithoutAHandlerDoes) {
    // Unbind the maze's handler, as when no screen folder bound it.
    ASSERT_TRUE(
        HandlerDispatch::BindHandler(FixedTable::Typewriter, typeid(game::Typewriter), "Maze", nullptr));
    test::LogCapture log;
    printer->ParseBlock("<maze width=7 name=deep><set $afterMaze=yes><say hello><set $afterSay=yes>");
    EXPECT_EQ(game::Memory::Get("$afterMaze", "").Text(), "yes");
    EXPECT_EQ(game::Memory::Get("$afterSay", "").Text(), "yes");
    EXPECT_EQ(game::SceneManager::Instance().mg, nullptr) << "no maze was built";
    EXPECT_EQ(log.All(), "") << "neither tag says anything";
}

} // namespace
} // namespace printertest
