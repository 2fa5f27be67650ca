#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/state/Memory.h"
#include "src/state/detail/StateStorage.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::InputManager;
using game::Memory;
using game::SaveSlotType;
using game::SceneManager;
using game::detail::StateStorage;

class SaveRoutinesTest : public testsupport::StateFixture {
protected:
    // The game's services start with the fixture unless a test starts what it needs itself.
    explicit SaveRoutinesTest(bool startServices = true) {
        InputManager::SetBlocked(false);
        if (startServices) {
            services.emplace(scene);
        }
    }
    ~SaveRoutinesTest() override {
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
    }

    // Steps a routine as the scene director does: one step at the end of each frame.
    void RunToEnd(engine::Routine routine) {
        for (int guard = 0; routine.MoveNext() && guard < 1000; ++guard) {
            frames.Step();
        }
    }

    // A saved game in "Slot1" made through the slot save, then a different current game.
    void MakeSlotOneAndPlayOn() {
        Memory::Set("currentSet", "Bar");
        Memory::Set("currDialog", "Dialogs/intro");
        Memory::Set("currNode", "n1");
        Memory::Set("currMusic", "Theme");
        Memory::Set("currMusicVolume", 0.8f);
        Memory::Set("currProfile", "<profile name=Ivy>");
        Memory::Set("scrollSet", true);
        Memory::Set("currX", 12);
        Memory::Set("currY", -4.5f);
        Memory::Set("$chapter", 2);
        RunToEnd(Memory::SaveGame("Slot1", "Night at the bar"));
        ASSERT_TRUE(data.Has("Slot1.vyn"));
        Memory::ClearAll(false);
        Memory::Set("$current", "game");
        Memory::Set("currentSet", "Street");
        ASSERT_TRUE(Memory::FlushToStorage(false, false));
    }

    test::FrameStepper frames;
    engine::Scene& scene = frames.Scene();
    std::optional<testsupport::RunningServices> services;
};

// The save records the scene's active objects in scene order: the set's objects, then the director
// that the test starts after them, alone, so that the record shows the services' root and object.
class SaveRecordTest : public SaveRoutinesTest {
protected:
    SaveRecordTest() : SaveRoutinesTest(false) {}
};

TEST_F(SaveRecordTest, SlotSaveFlushesThenWritesTheSlotInTwoSteps) {
    scene.CreateObject("Lamp");
    engine::Object* hidden = scene.CreateObject("Hidden");
    scene.CreateObject("UnderHidden", hidden);
    hidden->SetActive(false);
    game::Manager::Start<SceneManager>(scene);
    Memory::Set("currentSet", "Bar");
    auto routine = Memory::SaveGame("Slot0", "First");
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_TRUE(data.Has("Core_Memory.vyn"));
    EXPECT_FALSE(data.Has("Slot0.vyn"));
    EXPECT_FALSE(routine.MoveNext());
    auto info = StateStorage::ReadDisplayInfo("Slot0.meta");
    ASSERT_TRUE(info.Ok()) << info.error;
    // The slot is the working state with the record's date as its stamp.
    auto slot = StateStorage::ReadTable("Slot0.vyn");
    auto working = StateStorage::ReadTable("Core_Memory.vyn");
    ASSERT_TRUE(slot.Ok() && working.Ok()) << slot.error << working.error;
    EXPECT_EQ(slot.value->at("saveStamp"), std::to_string(info.value->Date.ticks));
    slot.value->erase("saveStamp");
    // It also carries its record, to write it again should a save stop between the two files.
    EXPECT_EQ(slot.value->at("saveRecord").size(), 2 * StateStorage::EncodeDisplayInfo(*info.value).size());
    slot.value->erase("saveRecord");
    EXPECT_EQ(*slot.value, *working.value);
    EXPECT_EQ(info.value->Set, "Bar");
    EXPECT_EQ(info.value->Chapter, "[Memory Value Not Defined]");
    // The director's object and its parent are part of the scene too.
    EXPECT_EQ(info.value->ActiveObjects, (std::vector<std::string>{"Lamp", "Managers", "SceneManager"}));
}

TEST_F(SaveRoutinesTest, SlotLoadRestoresTheGameAndReloadsItsSet) {
    game::RegisterComponents();
    test::SetStage stage(scene);
    stage.WriteSet("Bar", "");
    MakeSlotOneAndPlayOn();
    bool finished = false;
    auto routine = Memory::LoadGame(SaveSlotType::STANDARD, 1, [&] { finished = true; });
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_TRUE(InputManager::Blocked());
    RunToEnd(std::move(routine));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Memory::IsUndefined("$current"));
    EXPECT_EQ(Memory::Get("$chapter", "").Text(), "2");
    EXPECT_EQ(Memory::Get("$achPersist_ironman_failed", "").Text(), "true");
    EXPECT_EQ(data.Read("Core_Memory.vyn").empty(), false);

    const auto& request = SceneManager::Instance().LastSetLoad();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->set, "Bar");
    EXPECT_FALSE(request->fromTitleCard);
    EXPECT_FALSE(request->clearLocals);
    EXPECT_TRUE(request->skipFadeOut);
    EXPECT_EQ(request->scroll, (engine::Vector3{12, -4.5f, 0}));
    EXPECT_EQ(request->setupPath, "intro");
    EXPECT_EQ(request->setupNode, "n1");
    EXPECT_EQ(request->additionalSetup, "<playMusic name=\"Theme\" volume=0.8 force><profile name=Ivy>");
    // Input comes back when the set load completes.
    EXPECT_TRUE(InputManager::Blocked());
    for (int guard = 0; InputManager::Blocked() && guard < 100; ++guard) {
        stage.content.Resources().WaitForPending();
        frames.Step();
    }
    EXPECT_FALSE(InputManager::Blocked());
    // The set load ends the pause that the slot load began.
    EXPECT_FALSE(SceneManager::Instance().Paused);
    EXPECT_EQ(Memory::Get("lastSet", "").Text(), "Bar");
}

TEST_F(SaveRoutinesTest, DamagedSlotIsRefusedBeforeAnythingChanges) {
    MakeSlotOneAndPlayOn();
    auto bytes = data.Read("Slot1.vyn");
    bytes.resize(bytes.size() - 3);
    data.Write("Slot1.vyn", bytes);
    const auto workingState = data.Read("Core_Memory.vyn");
    log.Clear();
    bool finished = false;
    std::string refusal;
    RunToEnd(Memory::LoadGame(
        SaveSlotType::STANDARD, 1, [&] { finished = true; }, false,
        [&](const std::string& why) { refusal = why; }));
    EXPECT_FALSE(finished);
    EXPECT_NE(refusal.find("Slot1.vyn"), std::string::npos) << refusal;
    EXPECT_EQ(log.Count("Slot1.vyn"), 1);
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_FALSE(SceneManager::Instance().Paused);
    EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Street");
    EXPECT_EQ(data.Read("Core_Memory.vyn"), workingState);
    EXPECT_EQ(data.Read("Slot1.vyn"), bytes);
    EXPECT_FALSE(SceneManager::Instance().LastSetLoad().has_value());
}

TEST_F(SaveRoutinesTest, MissingSlotKeepsTheGameAndReloadsItsSet) {
    Memory::Set("currentSet", "Street");
    Memory::Set("$current", "game");
    bool finished = false;
    RunToEnd(Memory::LoadGame(SaveSlotType::STANDARD, 3, [&] { finished = true; }));
    EXPECT_TRUE(finished);
    EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
    ASSERT_TRUE(SceneManager::Instance().LastSetLoad().has_value());
    EXPECT_EQ(SceneManager::Instance().LastSetLoad()->set, "Street");
}

TEST_F(SaveRoutinesTest, SlotWithoutASetLeavesInputBlockedButFinishes) {
    ASSERT_TRUE(StateStorage::CreateFolder().Ok());
    ASSERT_TRUE(StateStorage::WriteTable("QUICK_SAVE.vyn", {{"$x", "1"}}).Ok());
    bool finished = false;
    RunToEnd(Memory::LoadGame(SaveSlotType::QUICK, 0, [&] { finished = true; }));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(InputManager::Blocked());
    EXPECT_FALSE(SceneManager::Instance().LastSetLoad().has_value());
}

TEST_F(SaveRoutinesTest, OlderSaveRunsTheDefaultOptionsAndGetsTheNewVersion) {
    SceneManager::Instance().VersionValue = 7;
    ASSERT_TRUE(StateStorage::CreateFolder().Ok());
    // A value of the wrong form does not stop the load.
    ASSERT_TRUE(
        StateStorage::WriteTable("AUTO_SAVE.vyn", {{"currentSet", "Bar"}, {"scrollSet", "sideways"}}).Ok());
    Memory::Set("changedLanguage", true);
    RunToEnd(Memory::LoadGame(SaveSlotType::AUTO, 0, {}));
    EXPECT_EQ(Memory::Get("version", "").Text(), "7");
    EXPECT_EQ(Memory::Get("changedLanguage", "").Text(), "false");
    EXPECT_EQ(log.Count("sideways"), 1);
    ASSERT_TRUE(SceneManager::Instance().LastSetLoad().has_value());
    EXPECT_EQ(SceneManager::Instance().LastSetLoad()->scroll, (engine::Vector3{0, 0, 0}));
}

} // namespace
