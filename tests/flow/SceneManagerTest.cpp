#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "engine/render/Camera.h"
#include "src/render/ScreenShaker.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::Memory;
using game::SceneManager;

class SceneManagerTest : public testsupport::StateFixture {
protected:
    // The game's services start with the fixture unless a test starts what it needs itself.
    explicit SceneManagerTest(bool startServices = true) {
        if (startServices) {
            services.emplace(scene);
        }
    }
    ~SceneManagerTest() override {
        services.reset();
        game::StopServices();
    }

    test::FrameStepper frames;
    engine::Scene& scene = frames.Scene();
    std::optional<testsupport::RunningServices> services;
};

// The director alone, started after the set's objects, so that the list shows where its own
// object and root stand.
class ActiveObjectsTest : public SceneManagerTest {
protected:
    ActiveObjectsTest() : SceneManagerTest(false) {}
};

TEST_F(ActiveObjectsTest, ActiveObjectsAreListedInTreeOrderWithoutInactiveSubtrees) {
    engine::Object* set = scene.CreateObject("Set");
    scene.CreateObject("Lamp", set);
    engine::Object* drawer = scene.CreateObject("Drawer", set);
    scene.CreateObject("Key", drawer);
    drawer->SetActive(false);
    scene.CreateObject("GUI");
    game::Manager::Start<SceneManager>(scene);
    EXPECT_EQ(SceneManager::Instance().GetActiveObjects(),
              (std::vector<std::string>{"Set", "Lamp", "GUI", "Managers", "SceneManager"}));
}

TEST_F(SceneManagerTest, DefaultOptionsStoreTheDataVersion) {
    SceneManager& director = SceneManager::Instance();
    director.VersionValue = 3;
    auto routine = director.LoadDefaultOptions(-1, false);
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(Memory::Get("version", "").Text(), "3");
    // An act's own options run its passage only.
    Memory::Set("version", "1");
    auto act = director.LoadDefaultOptions(2, false);
    while (act.MoveNext()) {
    }
    EXPECT_EQ(Memory::Get("version", "").Text(), "1");
}

} // namespace

namespace {

// The option loading runs each setup script's passage against the store, skipping what is missing.
TEST_F(SceneManagerTest, DefaultOptionsRunTheSetupPassagesAndSkipWhatIsMissing) {
    test::TempContent content;
    content.Write("Setup/default.txt", ":: setup\n<<set $coins = 3>>\n:: Chapter 2\n<<set $act = 2>>\n");
    content.Write("Setup/var.txt", ":: setup\n<<set $coins = $coins + 1>>\n");
    content.Write("Setup/text.txt", ":: other\n<<set $never = 1>>\n");
    content.Write("Setup/speech.txt", ":: setup\n<<if $coins >>\n");
    auto routine = SceneManager::Instance().LoadDefaultOptions(-1, false);
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(Memory::Get("$coins", "").Text(), "4");
    EXPECT_TRUE(Memory::IsUndefined("$never"));
    EXPECT_EQ(log.Count("Setup/speech"), 1) << log.All();
    auto act = SceneManager::Instance().LoadDefaultOptions(2, false);
    while (act.MoveNext()) {
    }
    EXPECT_EQ(Memory::Get("$act", "").Text(), "2");
}

TEST_F(SceneManagerTest, TheScreenShakerIsMadeOnceAndSetUpOnTheRootsAtEveryCall) {
    engine::Object* camera = scene.CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>();
    engine::Object* root = scene.CreateObject("SceneRoot", camera);
    root->SetPosition({0, 0, 0});
    SceneManager& director = SceneManager::Instance();
    game::ScreenShaker* shaker = director.GetScreenShaker();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker, director.GetObject().GetComponent<game::ScreenShaker>());
    EXPECT_EQ(shaker->_sceneRoot.Get(), root);
    EXPECT_EQ(shaker->_setRoot.Get(), nullptr);
    // A new set: the next call sets up on it and reads the rest positions again.
    engine::Object* set = scene.CreateObject("Set", root);
    set->SetPosition({40, 8, 0});
    director._setRoot = set;
    EXPECT_EQ(director.GetScreenShaker(), shaker);
    EXPECT_EQ(shaker->_setRoot.Get(), set);
    EXPECT_EQ(shaker->_setRootPos, (engine::Vector3{40, 8, 0}));
    EXPECT_TRUE(shaker->_setup);
}

} // namespace
