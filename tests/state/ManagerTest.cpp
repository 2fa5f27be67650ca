/*
 * Exercises the life of a service under game::Manager: Start binds one instance to a scene object,
 * Instance returns that same one, and StopAll takes the services down in reverse order of their
 * start. Two small services write to a shared departure list as they leave, and the tests compare
 * that list to see the order. The fixture empties the list before each test and stops the services
 * after it, since both outlast a single test. The tuple test at the end stands apart and needs no
 * scene.
 */
#include "src/state/Manager.h"
#include "src/state/Tuple.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Notes the order in which services leave.
std::vector<std::string>& Departures() {
    static std::vector<std::string> departures;
    return departures;
}

class CounterService : public game::Manager {
public:
    // Start looks for a scene object of this name and gives it to an object it makes itself; the
    // log and abort messages carry it too.
    static constexpr std::string_view ObjectName = "CounterService";
    static CounterService& Instance() { return GetInstance<CounterService>(); }
    void Init() override { ++inits; }
    void OnDestroy() override { Departures().push_back("CounterService"); }
    // Yields null where Instance would abort, so it can be asked during a teardown.
    static CounterService* Running() { return GetInstanceOrNull<CounterService>(); }
    int inits = 0;
};

class OtherService : public game::Manager {
public:
    static constexpr std::string_view ObjectName = "OtherService";
    static OtherService& Instance() { return GetInstance<OtherService>(); }
    void Init() override {}
    // The service started before this one still answers while this one leaves.
    void OnDestroy() override {
        // Had the counter left first, this would be null and the note would end in "gone" instead
        // of the count.
        CounterService* counter = CounterService::Running();
        Departures().push_back("OtherService, counter " +
                               (counter ? std::to_string(counter->inits) : "gone"));
    }
};

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() { Departures().clear(); }
    // Runs after the test body has returned, also when a failed ASSERT ended it early, so no
    // service stays running into the next test.
    ~ManagerTest() override { game::Manager::StopAll(); }
};

TEST_F(ManagerTest, StartBindsEachServiceOnceUnderManagersAndStopGoesInReverseInOnePass) {
    engine::Scene scene;
    CounterService& first = game::Manager::Start<CounterService>(scene);
    OtherService& other = game::Manager::Start<OtherService>(scene);
    EXPECT_EQ(&CounterService::Instance(), &first);
    EXPECT_EQ(&OtherService::Instance(), &other);
    EXPECT_EQ(first.inits, 1);
    engine::Object* managers = scene.Find("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(first.GetObject().Name(), "CounterService");
    EXPECT_EQ(first.GetObject().Parent(), managers);
    EXPECT_EQ(other.GetObject().Parent(), managers);
    EXPECT_EQ(managers->ChildCount(), 2u);
    // Both services hang under the one "Managers" object, so it is the only root.
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(game::Manager::RunningNames(),
              (std::vector<std::string_view>{"CounterService", "OtherService"}));

    game::Manager::StopAll();
    EXPECT_EQ(Departures(), (std::vector<std::string>{"OtherService, counter 1", "CounterService"}));
    // The shared parent goes too, and without a frame being stepped.
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_TRUE(game::Manager::RunningNames().empty());
}

TEST_F(ManagerTest, StartingARunningServiceKeepsItAndSaysSo) {
    test::LogCapture log;
    engine::Scene scene;
    CounterService& first = game::Manager::Start<CounterService>(scene);
    EXPECT_EQ(&game::Manager::Start<CounterService>(scene), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(log.Count("service CounterService started twice"), 1);
    EXPECT_EQ(scene.Find("Managers")->ChildCount(), 1u);
}

TEST_F(ManagerTest, AServiceObjectPlacedInTheSceneIsBoundAtTheStart) {
    engine::Scene scene;
    engine::Object* placed = scene.CreateObject("Level");
    // Placed below "Level", which shows that the search by name reaches past the roots.
    engine::Object* serviceObject = scene.CreateObject("CounterService", placed);
    auto* placedService = serviceObject->AddComponent<CounterService>();
    // This object has the right name but no component; Start adds the service to it rather than
    // making a second object.
    engine::Object* bare = scene.CreateObject("OtherService");
    EXPECT_EQ(&game::Manager::Start<CounterService>(scene), placedService);
    EXPECT_EQ(placedService->inits, 1);
    EXPECT_EQ(&game::Manager::Start<OtherService>(scene).GetObject(), bare);
    // The parent is made only when a service needs a new object; here both were found.
    EXPECT_EQ(scene.Find("Managers"), nullptr);
}

using ManagerDeathTest = ManagerTest;

TEST_F(ManagerDeathTest, AServiceAskedForBeforeItsStartOrAfterTheStopAbortsNamingIt) {
    // EXPECT_DEATH runs its statement in a child process, so the abort doesn't end this test.
    EXPECT_DEATH(CounterService::Instance(), "service CounterService asked for while it is not running");
    engine::Scene scene;
    game::Manager::Start<CounterService>(scene);
    game::Manager::StopAll();
    EXPECT_DEATH(CounterService::Instance(), "service CounterService asked for while it is not running");
    // Nothing was made on the way.
    EXPECT_EQ(scene.Find("CounterService"), nullptr);
}

TEST_F(ManagerDeathTest, AServiceWhoseObjectWasDestroyedIsNotMadeAgain) {
    test::FrameStepper frames;
    engine::Scene& scene = frames.Scene();
    CounterService& first = game::Manager::Start<CounterService>(scene);
    // The service is lost through its object here, not through StopAll, and the lookup must notice
    // that as well.
    scene.Destroy(&first.GetObject());
    frames.Step();
    EXPECT_DEATH(CounterService::Instance(), "service CounterService asked for while it is not running");
    EXPECT_EQ(scene.Find("Managers")->ChildCount(), 0u);
}

TEST(TupleTest, ItemsByName) {
    auto pair = game::CreateTuple(std::string("SET"), std::string("$a = 1"));
    EXPECT_EQ(pair.Item1, "SET");
    EXPECT_EQ(pair.Item2, "$a = 1");
    // The pair derives from the one-item tuple and has no second Item1 of its own, so a write
    // through the base shows in the pair.
    game::Tuple<std::string>& base = pair;
    base.Item1 = "IF";
    EXPECT_EQ(pair.Item1, "IF");
    auto triple = game::CreateTuple(1, 2.5f, std::string("x"));
    EXPECT_EQ(triple.Item3, "x");
    EXPECT_EQ(game::CreateTuple(7).Item1, 7);
}

} // namespace
