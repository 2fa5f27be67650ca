#include "src/state/Manager.h"
#include "src/state/Tuple.h"
#include "tests/support/FrameStepper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CounterService : public game::Manager {
public:
    static constexpr std::string_view ObjectName = "CounterService";
    static CounterService& Instance() { return GetInstance<CounterService>(instance); }
    void Init() override { ++inits; }
    int inits = 0;

private:
    static inline engine::Ref<CounterService> instance;
};

class OtherService : public game::Manager {
public:
    static constexpr std::string_view ObjectName = "OtherService";
    static OtherService& Instance() { return GetInstance<OtherService>(instance); }
    void Init() override {}

private:
    static inline engine::Ref<OtherService> instance;
};

TEST(ManagerTest, FirstReadCreatesTheServiceUnderManagersOnce) {
    engine::Scene scene;
    CounterService& first = CounterService::Instance();
    CounterService& second = CounterService::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.inits, 1);
    engine::Object* managers = scene.Find("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(first.GetObject().Name(), "CounterService");
    EXPECT_EQ(first.GetObject().Parent(), managers);
    OtherService& other = OtherService::Instance();
    EXPECT_EQ(other.GetObject().Parent(), managers);
    EXPECT_EQ(managers->ChildCount(), 2u);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(ManagerTest, DestroyedServiceIsMadeAgainAndInitRunsAgain) {
    test::FrameStepper frames;
    engine::Scene& scene = frames.Scene();
    CounterService& first = CounterService::Instance();
    scene.Destroy(&first.GetObject());
    frames.Step();
    CounterService& second = CounterService::Instance();
    EXPECT_EQ(second.inits, 1);
    EXPECT_EQ(scene.Find("Managers")->ChildCount(), 1u);
}

TEST(ManagerTest, AServiceObjectPlacedInTheSceneIsFoundAndUsed) {
    engine::Scene scene;
    engine::Object* placed = scene.CreateObject("Level");
    engine::Object* serviceObject = scene.CreateObject("CounterService", placed);
    auto* placedService = serviceObject->AddComponent<CounterService>();
    EXPECT_EQ(&CounterService::Instance(), placedService);
    EXPECT_EQ(placedService->inits, 1);
    EXPECT_EQ(scene.Find("Managers"), nullptr);
}

TEST(ManagerTest, ServiceObjectWithoutTheComponentGetsOneAdded) {
    engine::Scene scene;
    engine::Object* bare = scene.CreateObject("OtherService");
    OtherService& service = OtherService::Instance();
    EXPECT_EQ(&service.GetObject(), bare);
}

TEST(TupleTest, ItemsByName) {
    auto pair = game::CreateTuple(std::string("SET"), std::string("$a = 1"));
    EXPECT_EQ(pair.Item1, "SET");
    EXPECT_EQ(pair.Item2, "$a = 1");
    game::Tuple<std::string>& base = pair;
    base.Item1 = "IF";
    EXPECT_EQ(pair.Item1, "IF");
    auto triple = game::CreateTuple(1, 2.5f, std::string("x"));
    EXPECT_EQ(triple.Item3, "x");
    EXPECT_EQ(game::CreateTuple(7).Item1, 7);
}

} // namespace
