// The overworld map on a small stage of the test's own: where the goal signs and the character
// markers go, which locations are linked for directions, and travelling from the map to a set and
// back, which must leave one set, one GUI and nothing of the map behind.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/menus/CharacterMapMarker.h"
#include "src/menus/MapMarker.h"
#include "src/menus/MapMenu.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::InputManager;
using game::MapMenu;
using game::Memory;
using game::SceneManager;

struct Place {
    std::string set;
    float x = 0;
    float y = 0;
};

class OverworldMapTest : public testsupport::StateFixture {
protected:
    OverworldMapTest() {
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        frames.Step();
        director().TransitionsFadeTime = 0;
        WriteMap({{"Bar", 0, 0}, {"Street", 40, 0}, {"Dock", 80, 20}});
    }
    ~OverworldMapTest() override {
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
    }

    static SceneManager& director() { return SceneManager::Instance(); }

    // The map screen with a location per place (each a "map" action loading its set and a marker whose
    // preview is "MapPreviews/" + set), two goal signs and the characters Zarvo ($zarvo_set) and Dekker
    // ($dekker_set); each set and its preview too.
    void WriteMap(const std::vector<Place>& places) {
        std::string locations;
        for (const Place& place : places) {
            locations += std::string(locations.empty() ? "" : ",") + R"({"name": ")" + place.set +
                         R"(", "position": [)" + std::to_string(place.x) + "," + std::to_string(place.y) +
                         R"(, 4], "components": [{"type": "TazzleSprite"},
                {"type": "SetTag", "descriptiveName": ")" +
                         place.set + R"(", "ActionList": {"map": ["<loadSet path=)" + place.set +
                         R"(>"]}}, {"type": "MapMarker", "set": "MapPreviews/)" + place.set +
                         R"(", "displayName": ")" + place.set + R"( place", "displayOffset": [1, 2, 0]}]})";
            stage->WriteSet(place.set, R"({"name": "Chair", "components": [{"type": "SetTag"}]})");
            stage->content.Write("MapPreviews/" + place.set + ".json",
                                 R"({"name": ")" + place.set + R"(", "children": [{"name": "Backdrop"}]})");
        }
        stage->content.Write("Menus/OverworldMap.json",
                             R"({"name": "OverworldMap", "components": [{"type": "MapMenu",
            "mapLabel": "Label", "mapDisplayRoot": "Display", "goalMarkerParent": "Goals",
            "characterMarkerParent": "Characters", "goMarker": "Go", "previewSnow": "Snow"}],
          "children": [
            {"name": "Locations", "children": [)" +
                                 locations + R"(]},
            {"name": "Goals", "children": [{"name": "Goal1", "components": [{"type": "TazzleSprite"}]},
                                           {"name": "Goal2", "components": [{"type": "TazzleSprite"}]}]},
            {"name": "Characters", "children": [
              {"name": "Zarvo", "active": false, "position": [0, 0, 7], "components": [{"type": "TazzleSprite"},
                {"type": "CharacterMapMarker", "setVariable": "$zarvo_set", "sprite": "Characters/Zarvo"}]},
              {"name": "Dekker", "active": false, "position": [0, 0, 7], "components": [{"type": "TazzleSprite"},
                {"type": "CharacterMapMarker", "setVariable": "$dekker_set", "sprite": "Characters/Dekker"}]}]},
            {"name": "Display", "components": [{"type": "ClippingWidget", "clipping": [0, 0, 50, 30]}]},
            {"name": "Label", "components": [{"type": "TazzleText", "text": ""}]},
            {"name": "Snow", "active": false, "components": [{"type": "TazzleSprite"}]},
            {"name": "Go", "active": false, "position": [0, 0, -5],
             "components": [{"type": "TazzleSprite", "pixelSizeX": 16}]}]})");
        // A map written anew is read anew.
        stage->content.Resources().ClearCache();
    }

    // Steps frames until input is released (a load or the map has ended); the frames it took.
    int RunUntilReleased(int limit = 300) {
        int steps = 0;
        do {
            stage->content.Resources().WaitForPending();
            frames.Step();
        } while (InputManager::Blocked() && ++steps < limit);
        return steps;
    }
    MapMenu* OpenMap() {
        director().LoadMap();
        RunUntilReleased();
        frames.Step();
        engine::Object* map = frames.Scene().FindIncludingInactive("OverworldMap(Clone)");
        if (map == nullptr) {
            map = frames.Scene().FindIncludingInactive("OverworldMap");
        }
        return map != nullptr ? map->GetComponent<MapMenu>() : nullptr;
    }
    engine::Object* Location(MapMenu& map, const std::string& set) const {
        const auto found = map.locationDict.find(set);
        return found == map.locationDict.end() ? nullptr : found->second->Item();
    }
    std::vector<std::string> StageNames() const {
        std::vector<std::string> names;
        for (const engine::Object* child : stage->sceneRoot->Children()) {
            if (!child->IsDestroyed()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }

    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

TEST_F(OverworldMapTest, GoalSignsAndCharactersStandAtTheirLocations) {
    Memory::Set("currentSet", "Bar");
    Memory::Set("$Street_goal", true);
    Memory::Set("$zarvo_set", "\"Dock\"");
    // Dekker is at the goal: a goal location takes no character.
    Memory::Set("$dekker_set", "Street");
    MapMenu* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->menuItems.size(), 3u);

    engine::Object* street = Location(*map, "Street");
    ASSERT_NE(street, nullptr);
    auto* streetMarker = street->GetComponent<game::MapMarker>();
    EXPECT_TRUE(streetMarker->isGoal);
    ASSERT_TRUE(streetMarker->marker);
    engine::Object* sign = streetMarker->marker.Get();
    EXPECT_EQ(sign->Name(), "Goal1");
    EXPECT_TRUE(sign->ActiveSelf());
    EXPECT_EQ(sign->Position().x, street->Position().x - 3);
    EXPECT_EQ(sign->Position().y, street->Position().y + 9);
    EXPECT_EQ(sign->Parent()->Name(), "Goals");
    EXPECT_FALSE(map->_goalMarkers[1]->ActiveSelf());

    engine::Object* dock = Location(*map, "Dock");
    auto* dockMarker = dock->GetComponent<game::MapMarker>();
    EXPECT_FALSE(dockMarker->isGoal);
    ASSERT_TRUE(dockMarker->marker);
    engine::Object* zarvo = dockMarker->marker.Get();
    EXPECT_EQ(zarvo->Name(), "Zarvo");
    EXPECT_TRUE(zarvo->ActiveSelf());
    EXPECT_EQ(zarvo->Position().x, dock->Position().x + 2);
    EXPECT_EQ(zarvo->Position().y, dock->Position().y + 9);
    EXPECT_EQ(zarvo->Position().z, 7);

    engine::Object* dekker = frames.Scene().FindIncludingInactive("Dekker");
    ASSERT_NE(dekker, nullptr);
    EXPECT_FALSE(dekker->ActiveSelf());
    EXPECT_EQ(Memory::Get("$companion_set", "").Text(), "Bar");
    // The current set is previewed: its name, its preview in the window and the go button beside it.
    ASSERT_NE(map->Selected(), nullptr);
    EXPECT_EQ(map->Selected()->Item()->Name(), "Bar");
    EXPECT_TRUE(map->Selected()->triggered);
    EXPECT_EQ(map->mapLabel->Text(), "Bar place");
    ASSERT_EQ(map->mapDisplayRoot->ChildCount(), 1u);
    EXPECT_TRUE(map->goMarker->ActiveSelf());
}

// The go button stands beside the previewed location, except by the screen's right edge, where it
// moves left until it ends at the edge (it ran off the screen beside the chart's right-most place).
TEST_F(OverworldMapTest, TheGoButtonBesideALocationByTheRightEdgeStaysOnTheScreen) {
    // A 640 x 360 screen under a camera that shows 320 x 180 units around its centre.
    auto renderer = engine::Renderer::Create({.headless = true, .width = 640, .height = 360});
    ASSERT_TRUE(renderer) << renderer.Error();
    engine::Object* eye = frames.Scene().Find("Main Camera");
    ASSERT_NE(eye, nullptr);
    eye->GetComponent<engine::Camera>()->orthographicSize = 90;
    WriteMap({{"Bar", 0, 0}, {"Street", 112, 0}, {"Dock", 140, 0}});
    Memory::Set("currentSet", "Bar");
    MapMenu* map = OpenMap();
    ASSERT_NE(map, nullptr);
    struct Case {
        const char* set;
        float goX;
    };
    // Beside the first two (the second ends at the edge); the third would end 12 units past it.
    for (const Case c : {Case{"Bar", 32}, Case{"Street", 144}, Case{"Dock", 160 - 16}}) {
        map->SetSelected(map->locationDict.at(c.set));
        map->HighlightSelection(false);
        ASSERT_TRUE(map->goMarker->ActiveSelf()) << c.set;
        EXPECT_FLOAT_EQ(map->goMarker->Position().x, c.goX) << c.set;
        EXPECT_FLOAT_EQ(map->goMarker->Position().y, 28) << c.set;
    }
}

struct NeighbourCase {
    float dx;
    float dy;
    bool leftRight;
    bool upDown;
};

TEST_F(OverworldMapTest, LocationsNearADiagonalAreLinkedBothWays) {
    const NeighbourCase cases[] = {
        {30, 25, true, true}, {30, 15, true, false}, {15, 30, false, true}, {-30, -21, true, true}};
    for (const NeighbourCase& c : cases) {
        WriteMap({{"Bar", 0, 0}, {"Street", c.dx, c.dy}});
        Memory::Set("currentSet", "Bar");
        MapMenu* map = OpenMap();
        ASSERT_NE(map, nullptr);
        const game::SetMenu::SetMenuItem* bar = map->locationDict.at("Bar");
        const game::SetMenu::SetMenuItem* street = map->locationDict.at("Street");
        const auto* horizontal = c.dx > 0 ? bar->right : bar->left;
        const auto* vertical = c.dy > 0 ? bar->up : bar->down;
        EXPECT_EQ(horizontal == street, c.leftRight) << c.dx << "," << c.dy;
        EXPECT_EQ(vertical == street, c.upDown) << c.dx << "," << c.dy;
        EXPECT_NE(bar->neighbors.find("Street"), std::string::npos) << bar->neighbors;
    }
}

TEST_F(OverworldMapTest, ShouldersFollowTheLocationsFromLeftToRight) {
    WriteMap({{"Dock", 80, 0}, {"Bar", 0, 0}, {"Street", 40, 0}});
    Memory::Set("currentSet", "Bar");
    MapMenu* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->menuItems.size(), 3u);
    EXPECT_EQ(map->menuItems[0]->Item()->Name(), "Bar");
    EXPECT_EQ(map->menuItems[2]->Item()->Name(), "Dock");
    map->HandleInput(game::InputEvent(game::InputFlag::RIGHT_SHOULDER));
    EXPECT_EQ(map->Selected()->Item()->Name(), "Street");
    EXPECT_EQ(map->mapLabel->Text(), "Street place");
    map->HandleInput(game::InputEvent(game::InputFlag::RIGHT_SHOULDER));
    map->HandleInput(game::InputEvent(game::InputFlag::RIGHT_SHOULDER));
    // Nothing beyond the rightmost location and no menu link: the selection stays.
    EXPECT_EQ(map->Selected()->Item()->Name(), "Dock");
}

TEST_F(OverworldMapTest, TravellingToASetAndBackLeavesOneSetAndOneGui) {
    Memory::Set("currentSet", "Bar");
    director().LoadSet("Bar", false, false, {}, {});
    RunUntilReleased();
    for (const char* destination : {"Street", "Bar"}) {
        MapMenu* map = OpenMap();
        ASSERT_NE(map, nullptr) << destination;
        EXPECT_EQ(StageNames(), std::vector<std::string>{"OverworldMap"}) << destination;
        // The first choice previews the location, the second travels there.
        map->SetSelected(map->locationDict.at(destination));
        map->TriggerSelected();
        EXPECT_FALSE(InputManager::Blocked());
        EXPECT_EQ(map->mapLabel->Text(), std::string(destination) + " place");
        map->TriggerSelected();
        RunUntilReleased();
        frames.Step();
        EXPECT_EQ(Memory::Get("currentSet", "").Text(), destination);
        // The GUI, the set and the set menu: nothing of the map and nothing of the set before.
        const std::vector<std::string> names = StageNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(destination)), 1) << destination;
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string("DefaultGUILeft")), 1) << destination;
        EXPECT_EQ(names.size(), 3u) << destination;
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string("SetMenu")), 1) << destination;
        EXPECT_EQ(frames.Scene().FindIncludingInactive("OverworldMap"), nullptr);
        EXPECT_EQ(director().GetObjectsForAction("map").size(), 0u);
    }
}

// The same round trip with a goal sign and a character on the map, leaving each time while the
// preview's half-second reset is still pending: the markers go with the map, and once a load has
// settled the routines running are as many as after the first load, before any trip.
TEST_F(OverworldMapTest, ARoundTripLeavesNoMarkersOrRoutinesBehind) {
    // Two seconds of frames: past the load's own fades and the preview's reset.
    const auto settle = [this] {
        RunUntilReleased();
        for (int frame = 0; frame < 120; ++frame) {
            frames.Step();
        }
    };
    Memory::Set("currentSet", "Bar");
    Memory::Set("$Dock_goal", true);
    Memory::Set("$zarvo_set", "Street");
    director().LoadSet("Bar", false, false, {}, {});
    settle();
    const std::size_t settled = frames.Scene().Routines().RunningCount();
    for (const char* destination : {"Street", "Bar"}) {
        MapMenu* map = OpenMap();
        ASSERT_NE(map, nullptr) << destination;
        ASSERT_NE(frames.Scene().FindIncludingInactive("Goal1"), nullptr) << destination;
        map->SetSelected(map->locationDict.at(destination));
        map->TriggerSelected();
        map->TriggerSelected();
        settle();
        EXPECT_EQ(Memory::Get("currentSet", "").Text(), destination);
        for (const char* left : {"OverworldMap", "Goal1", "Goal2", "Zarvo", "Dekker", "Go"}) {
            EXPECT_EQ(frames.Scene().FindIncludingInactive(left), nullptr) << left << " after " << destination;
        }
        EXPECT_EQ(frames.Scene().Routines().RunningCount(), settled) << destination;
    }
}

TEST_F(OverworldMapTest, BackTravelsToTheCurrentSet) {
    Memory::Set("currentSet", "Street");
    MapMenu* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->HandleInput(game::InputEvent(game::InputFlag::LEFT));
    EXPECT_EQ(map->Selected()->Item()->Name(), "Bar");
    map->HandleInput(game::InputEvent(game::InputFlag::BACK));
    RunUntilReleased();
    EXPECT_EQ(director().LastSetLoad()->set, "Street");
}

} // namespace
