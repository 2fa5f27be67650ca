// The shipped overworld map opens its locations as the story goes: the map screen and the default
// options are the game's own files, copied onto a small stage, and each case builds the map from the
// store the story would have at that point.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/menus/MapMarker.h"
#include "src/menus/MapMenu.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using game::InputManager;
using game::MapMenu;
using game::Memory;
using game::SceneManager;

using Names = std::set<std::string>;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadSource(const std::string& relative) {
    return ReadAll(fs::path(VYN_SOURCE_CONTENT) / relative);
}

class MapOpeningTest : public testsupport::StateFixture {
protected:
    MapOpeningTest() {
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        frames.Step();
        SceneManager::Instance().TransitionsFadeTime = 0;
        std::vector<std::string> templates{"Menus/OverworldMap.json"};
        for (const char* set :
             {"SunsetApartment", "BrineStreet", "LowLantern", "PumpStation", "SignalHouse"}) {
            templates.push_back(std::string("MapPreviews/") + set + ".json");
        }
        stage->content.Write("Dialogs/en/Setup/default.txt", ReadSource("Dialogs/en/Setup/default.txt"));
        // The templates and the built sheets and font they draw with.
        std::set<std::string> sheets;
        for (const std::string& file : templates) {
            const std::string text = ReadSource(file);
            stage->content.Write(file, text);
            for (std::size_t at = text.find("\"spriteSheet\": \""); at != std::string::npos;
                 at = text.find("\"spriteSheet\": \"", at + 1)) {
                const std::size_t from = at + 16;
                sheets.insert(text.substr(from, text.find('"', from) - from));
            }
        }
        const char* built = std::getenv("VYN_TEST_CONTENT");
        if (built == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        for (const std::string& sheet : sheets) {
            for (const char* extension : {".json", ".png"}) {
                stage->content.Write(sheet + extension, ReadAll(fs::path(built) / (sheet + extension)));
            }
        }
    }
    ~MapOpeningTest() override {
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
    }

    void Run(engine::Routine routine) {
        for (int guard = 0; routine.MoveNext() && guard < 1000; ++guard) {
            stage->content.Resources().WaitForPending();
            frames.Step();
        }
    }

    // The map built anew from the store as it stands.
    MapMenu* OpenMap() {
        SceneManager::Instance().LoadMap();
        for (int guard = 0; guard < 300; ++guard) {
            stage->content.Resources().WaitForPending();
            frames.Step();
            if (!InputManager::Blocked()) {
                break;
            }
        }
        frames.Step();
        engine::Object* map = frames.Scene().FindIncludingInactive("OverworldMap(Clone)");
        if (map == nullptr) {
            map = frames.Scene().FindIncludingInactive("OverworldMap");
        }
        return map != nullptr ? map->GetComponent<MapMenu>() : nullptr;
    }

    // The locations the map shows: those it made items of.
    static Names Shown(const MapMenu& map) {
        Names names;
        for (const auto& [set, item] : map.locationDict) {
            (void)item;
            names.insert(set);
        }
        return names;
    }

    test::LogCapture log;
    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

struct OpeningCase {
    const char* story;
    std::vector<std::pair<const char*, const char*>> store;
    Names shown;
};

TEST_F(MapOpeningTest, EachLocationOpensWithTheStoryVariablesItWaitsFor) {
    const Names apartment{"SunsetApartment"};
    const Names chapterOne{"SunsetApartment", "BrineStreet", "LowLantern"};
    const Names chapterTwo{"SunsetApartment", "BrineStreet", "LowLantern", "PumpStation"};
    const Names everywhere{"SunsetApartment", "BrineStreet", "LowLantern", "PumpStation", "SignalHouse"};
    const OpeningCase cases[] = {
        {"nothing stored", {}, apartment},
        {"a new game", {{"$chapter", "0"}, {"$signalHouseOpen", "false"}}, apartment},
        {"Chapter 1", {{"$chapter", "1"}}, chapterOne},
        // Fennick's goal comes before the act that opens the Pump Station: no sign stands for it yet.
        {"Fennick's goal",
         {{"$chapter", "1"}, {"$PumpStation_goal", "true"}, {"$LowLantern_goal", "true"}},
         chapterOne},
        {"Chapter 2", {{"$chapter", "2"}, {"$signalHouseOpen", "false"}}, chapterTwo},
        {"the tunnel chase ended", {{"$chapter", "2"}, {"$signalHouseOpen", "true"}}, everywhere},
        {"Endless", {{"$chapter", "8"}, {"$signalHouseOpen", "true"}}, everywhere},
        // The TRELL start opens the Signal House but names no act.
        {"the TRELL start", {{"$signalHouseOpen", "true"}}, {"SunsetApartment", "SignalHouse"}},
    };
    for (const OpeningCase& c : cases) {
        Memory::ClearAll(false);
        Memory::Set("currentSet", "SunsetApartment");
        for (const auto& [key, value] : c.store) {
            Memory::Set(key, value);
        }
        log.Clear();
        MapMenu* map = OpenMap();
        ASSERT_NE(map, nullptr) << c.story << log.All();
        EXPECT_EQ(Shown(*map), c.shown) << c.story;
        // The count the log gives is the jewels on the chart, not the menu's items.
        const std::size_t n = c.shown.size();
        EXPECT_EQ(
            log.Count("--- map built with " + std::to_string(n) + (n == 1 ? " location" : " locations")), 1)
            << c.story << log.All();
        // Only the open locations answer the directions and the shoulders (the arc selector is the
        // one item that is no location).
        EXPECT_EQ(map->menuItems.size(), c.shown.size() + 1) << c.story;
        EXPECT_EQ(SceneManager::Instance().GetObjectsForAction("map").size(), c.shown.size() + 1) << c.story;
        // A goal sign for each open location whose goal is set, and none for a closed one.
        std::size_t goals = 0;
        for (const std::string& set : c.shown) {
            goals += Memory::Get("$" + set + "_goal", false).Text() == "true" ? 1 : 0;
        }
        std::size_t signs = 0;
        for (const auto& sign : map->_goalMarkers) {
            signs += sign && sign->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(signs, goals) << c.story;
    }
}

// Every open location's plate on the chart, and the label under the phone, name the place in the
// player's language: no plate is left blank or shows its sheet key.
TEST_F(MapOpeningTest, EachPlateAndThePreviewLabelNameTheLocationInThePlayersLanguage) {
    game::LanguageManager::LoadSheet(ReadSource("Dialogs/LanguageSheet.txt"));
    struct LanguageCase {
        game::LocalizationCode code;
        std::map<std::string, std::string> names;
    };
    const LanguageCase cases[] = {
        {game::LocalizationCode::EN,
         {{"SunsetApartment", "Sunset Apartment"},
          {"BrineStreet", "Brine Street"},
          {"LowLantern", "Low Lantern"},
          {"PumpStation", "Pump Station"},
          {"SignalHouse", "Signal House"}}},
        {game::LocalizationCode::ES,
         {{"SunsetApartment", "Apto. Ocaso"},
          {"BrineStreet", "Calle Salmuera"},
          {"LowLantern", "Linterna Baja"},
          {"PumpStation", "Estación de bombeo"},
          {"SignalHouse", "Casa de Señales"}}},
    };
    for (const LanguageCase& c : cases) {
        game::LanguageManager::SetLocalization(c.code);
        Memory::ClearAll(false);
        Memory::Set("currentSet", "BrineStreet");
        Memory::Set("$chapter", "2");
        Memory::Set("$signalHouseOpen", "true");
        MapMenu* map = OpenMap();
        ASSERT_NE(map, nullptr) << log.All();
        ASSERT_EQ(Shown(*map).size(), c.names.size());
        for (const auto& [set, item] : map->locationDict) {
            const engine::Object* plate = item->Item()->FindChild("NamePlate");
            ASSERT_NE(plate, nullptr) << set;
            const auto* text = plate->GetComponent<game::TazzleText>();
            ASSERT_NE(text, nullptr) << set;
            EXPECT_EQ(text->Text(), c.names.at(set)) << set;
        }
        // The current set is previewed at once, its name under the phone.
        ASSERT_NE(map->mapLabel, nullptr);
        EXPECT_EQ(map->mapLabel->Text(), c.names.at("BrineStreet"));
    }
}

TEST_F(MapOpeningTest, TheMapOfANewGameAndOfChapterThreeShowDifferentPlaces) {
    SceneManager& director = SceneManager::Instance();
    Memory::ClearAll(false);
    Run(director.LoadAndParse("Setup/default", "setup"));
    MapMenu* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Shown(*map), Names{"SunsetApartment"});
    // Zarvo is at the door: on the apartment, which is the goal, so his marker stays hidden.
    EXPECT_TRUE(map->locationDict.at("SunsetApartment")->Item()->GetComponent<game::MapMarker>()->isGoal);
    EXPECT_FALSE(frames.Scene().FindIncludingInactive("Zarvo")->ActiveSelf());

    // Each act as the warp reaches it on the way to Chapter 3: the act, then its defaults.
    for (int act = 1; act <= 3; ++act) {
        SceneManager::SetAct(act);
        Run(director.LoadDefaultOptions(act, false));
    }
    Memory::Set("currentSet", "SignalHouse");
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Shown(*map),
              (Names{"SunsetApartment", "BrineStreet", "LowLantern", "PumpStation", "SignalHouse"}));
    auto* signalHouse = map->locationDict.at("SignalHouse")->Item()->GetComponent<game::MapMarker>();
    EXPECT_TRUE(signalHouse->isGoal);
    // Zarvo waits on Brine Street; Dekker is at the goal, which takes no character.
    auto* street = map->locationDict.at("BrineStreet")->Item()->GetComponent<game::MapMarker>();
    ASSERT_TRUE(street->marker);
    EXPECT_EQ(street->marker->Name(), "Zarvo");
    EXPECT_EQ(map->Selected()->Item()->Name(), "SignalHouse");
}

} // namespace
