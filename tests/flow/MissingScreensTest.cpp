// The printer's tags that open a tunnel or chase screen, with the screen's template or a required key
// missing: each is logged, nothing opens and the dialogue goes on.
#include "tests/flow/ScreenFixture.h"

#include "src/minigames/ChaseWidget.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/state/Memory.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include <string>

namespace commandtest {
namespace {

using game::MaintenanceChase;
using game::Memory;
using game::MenuManager;

struct MissingCase {
    // Ends the test's name, as in Tags/MissingScreens.LogAndTheDialogueGoesOn/BoardTemplate, so
    // gtest needs it unique in the list and made of letters, digits or underscores.
    const char* name;
    std::string tags;
    std::string logged;
};

class MissingScreens : public ScreenFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingScreens, LogAndTheDialogueGoesOn) {
    const MissingCase& c = GetParam();
    // Nothing is written to this content, so the templates are missing in the failResume case too,
    // which still has to report the key.
    test::TempContent empty;
    // The set tag follows the failing one in the same run, so it takes effect only if the failure
    // does not stop the tags after it.
    Run(c.tags + "<set $after=yes>");
    EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    // The default is empty, so "yes" can come only from the set tag.
    EXPECT_EQ(Memory::Get("$after", "").Text(), "yes");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    EXPECT_EQ(MenuManager::NameToMenu("ChaseWidget(Clone)"), nullptr);
}

// The two chase cases differ only in failResume: with all five keys given the template is
// reported, without that one the key is.
INSTANTIATE_TEST_SUITE_P(
    Tags, MissingScreens,
    ::testing::Values(
        MissingCase{"BoardTemplate", "<maintenancePuzzle>",
                    "--- maintenancePuzzle: no screen template Menus/MaintenanceWidget"},
        MissingCase{"MinimapCellTemplate", "<maze draw=1,1>",
                    "--- maze: no minimap cell template Menus/TunnelMazeCell"},
        MissingCase{"ChaseTemplate",
                    "<chasePuzzle win=Won trap=Caught escape=Gone fail=Slipped failResume=Back>",
                    "--- chasePuzzle: no screen template Menus/ChaseWidget"},
        MissingCase{"ChaseOutcomeNode", "<chasePuzzle win=Won trap=Caught escape=Gone fail=Slipped>",
                    "--- chasePuzzle: the required key failResume is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace commandtest
