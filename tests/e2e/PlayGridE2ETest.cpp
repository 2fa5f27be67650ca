// Chapter 3's shooting grid played to its other outcomes, in English: the beam left alone until the
// drones' shots make the lamp fail (the signal goes out weak and the story still reaches the dawn),
// and the two waves that Fennick's warning to the Office brings, the heavy drones taking two hits
// each, cleared after a hit on the lens (so the steady hand is not earned); and the beam fired at
// empty glass until the lens runs dry. The main path's single wave is PlayChapter3E2ETest's.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2etest::ExpectStore;
using e2etest::Play;
using e2etest::Playthrough;
using e2etest::StoryStore;
using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;
using testsupport::ExpectShotsMatch;
using testsupport::LogShot;

constexpr const char* kGridHit = "--- dialogue request SignalHouse node GridHit";
constexpr const char* kGridKill = "--- dialogue request SignalHouse node GridKill";
constexpr const char* kGridClear = "--- dialogue request SignalHouse node GridClear";
constexpr const char* kGridFire = "--- dialogue request SignalHouse node GridFire";

// The log line of the charge meter showing `charge`, with its line end (so 1 is not 10).
std::string ChargeShown(int charge) {
    return "--- shooting grid: the charge meter shows " + std::to_string(charge) + "\n";
}

// How often `text` occurs in `log`.
std::size_t Count(const std::string& log, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

// The built content with Chapter 3's defaults in every language also setting $warnedOffice, as
// Fennick's warning in Chapter 1 leaves it: `--act 3` then brings the second wave without playing
// the acts before. Play copies its content from VYN_TEST_CONTENT, so the run points it here.
class OfficeWarnedContent {
public:
    explicit OfficeWarnedContent(const fs::path& where) : folder(where) {
        const char* built = std::getenv("VYN_TEST_CONTENT");
        if (built == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT is not set";
            return;
        }
        previous = built;
        fs::remove_all(folder);
        fs::create_directories(folder.parent_path());
        fs::copy(built, folder, fs::copy_options::recursive);
        for (const char* language : {"en", "jp", "es"}) {
            const fs::path defaults = folder / "Dialogs" / language / "Setup/default.txt";
            std::string text = testsupport::ReadWholeFile(defaults);
            const std::string node = ":: Chapter 3\n";
            const std::size_t at = text.find(node);
            if (at == std::string::npos) {
                ADD_FAILURE() << defaults << " has no node \"Chapter 3\"";
                continue;
            }
            text.insert(at + node.size(), "<<set $warnedOffice = true>>");
            std::ofstream(defaults, std::ios::binary | std::ios::trunc) << text;
        }
        setenv("VYN_TEST_CONTENT", folder.c_str(), 1);
    }
    ~OfficeWarnedContent() {
        if (!previous.empty()) {
            setenv("VYN_TEST_CONTENT", previous.c_str(), 1);
        }
        fs::remove_all(folder);
    }
    OfficeWarnedContent(const OfficeWarnedContent&) = delete;
    OfficeWarnedContent& operator=(const OfficeWarnedContent&) = delete;

private:
    fs::path folder;
    std::string previous;
};

TEST(PlayGridE2ETest, TheDronesLeftAloneMakeTheLampFailAndTheWeakSignalStillReachesTheDawn) {
    const std::vector<LogShot> shots = {
        // The lens cracked, the drones gone from the windows.
        {"--- shooting grid closed", "play-ch3-grid-lost-en.png", 20},
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter3GridLost";
    const testsupport::GameRun run = Play(out, Playthrough{"3",
                                                           {"ch3-lamp-lit.input", "ch3-grid-lost.input"},
                                                           "",
                                                           "--- time card 22_clear_dawn done",
                                                           shots});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- set object Lens: use", "--- sidebar Sidebar shows SideBlank", kGridHit, kGridHit,
                        "--- shooting grid closed", "--- advance to act Epilogue",
                        "--- time card 22_clear_dawn done"});
    // Every point of the lamp's health went to a shot of a drone (two drones may shoot in one frame,
    // and a shot at the failed lamp takes nothing), and no shot was fired back.
    EXPECT_GE(Count(run.log, kGridHit), 10u) << run.log;
    EXPECT_EQ(run.log.find("node GridFire"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find(kGridClear), std::string::npos) << run.log;
    const nlohmann::json store = StoryStore(out);
    ExpectStore(store,
                {{"$chapter", "7"}, {"$lampHealth", "0"}, {"$signalWeak", "true"}, {"$hasWave", "false"}},
                "chapter 3, the grid lost");
    EXPECT_NE(store.value("$signalSent", std::string()), "true");
    EXPECT_NE(store.value("$ach_steadyHand", std::string()), "true");
    ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

TEST(PlayGridE2ETest, TheOfficeWarnedSendsAHeavyWaveThatTakesTwoHitsADroneAndAHitCostsTheSteadyHand) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter3GridTwoWaves";
    const OfficeWarnedContent content(fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter3GridTwoWaves-content");
    const std::vector<LogShot> shots = {
        // The heavy wave at the windows.
        {kGridClear, "play-ch3-heavy-wave-en.png", 30},
    };
    const testsupport::GameRun run = Play(out, Playthrough{"3",
                                                           {"ch3-lamp-lit.input", "ch3-grid-two-waves.input"},
                                                           "",
                                                           "--- time card 22_clear_dawn done",
                                                           shots});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- set object Lens: use", kGridKill, kGridClear, kGridHit, kGridKill, kGridKill,
                        kGridClear, "--- advance to act Epilogue", "--- time card 22_clear_dawn done"});
    EXPECT_EQ(Count(run.log, kGridClear), 2u) << run.log;
    const nlohmann::json store = StoryStore(out);
    ExpectStore(store,
                {{"$chapter", "7"},
                 {"$warnedOffice", "true"},
                 {"$secondWave", "true"},
                 {"$hasWave", "false"},
                 {"$signalSent", "true"},
                 {"$signalWeak", "false"}},
                "chapter 3, two waves");
    EXPECT_NE(store.value("$ach_steadyHand", std::string()), "true");
    EXPECT_NE(store.value("$lampHealth", std::string()), "10");
    ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

TEST(PlayGridE2ETest, ShotsAtEmptyGlassSpendTheChargeAndAtNoneTheBeamOnlyFlickersUntilTheLensRecharges) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter3GridSpammed";
    const testsupport::GameRun run = Play(
        out, Playthrough{
                 "3", {"ch3-lamp-lit.input", "ch3-grid-spammed.input"}, "", "vyn: Main heard the quit", {}});
    ExpectRunWithoutFaults(run);
    // Each miss costs a point of charge, from the full meter down to none.
    std::vector<std::string> drained = {"--- set object Lens: use"};
    for (int charge = 10; charge >= 0; --charge) {
        drained.push_back(ChargeShown(charge));
    }
    ExpectInOrder(run, drained);
    // At none a shot still counts as fired but only flickers; the second flicker brings the lens
    // back to half its charge.
    const std::size_t dry = run.log.rfind(ChargeShown(0));
    const std::size_t recharged = run.log.find(ChargeShown(5), dry);
    ASSERT_NE(recharged, std::string::npos) << run.log;
    EXPECT_EQ(Count(run.log.substr(dry, recharged - dry), kGridFire), 2u) << run.log;
    ExpectInOrder(run, {ChargeShown(5), kGridFire, ChargeShown(4), kGridFire, ChargeShown(3)});
    EXPECT_EQ(run.log.find("--- shooting grid closed"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out), {{"$lampCharge", "3"}, {"$lampFlickers", "0"}, {"$signalSent", "false"}},
                "chapter 3, the lens run dry");
}

} // namespace
