// The scene director's new game, continue, slot save and slot load, played frame by frame on a small
// stage: the order of their steps and waits, the slot files they touch, the refusals that leave the
// game where it was, the by-name operations, and the application's focus, pause and quit.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/state/ArgumentError.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/detail/StateStorage.h"
#include "src/ui/TextMenu.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::InputManager;
using game::Memory;
using game::SaveSlotType;
using game::SceneManager;
using game::detail::StateStorage;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Base for the suites below. Each test gets its own frame stepper, running services and stage with
// the two sets "Bar" and "Street", while `data` and `log` are inherited. The director, the input
// block and the platform state are reached through static calls, so the constructor and destructor
// put the latter two back to a known state for the next test.
class SaveLoadDirectorTest : public testsupport::StateFixture {
protected:
    // Services and stage are optionals so that they can be built here in the body, after the
    // components are registered and the platform is reset; as plain members they would be built
    // before both.
    SaveLoadDirectorTest() {
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        engine::Platform::Reset();
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        stage->WriteSet("Bar", "");
        stage->WriteSet("Street", "");
        // The game on screen: the overlay clear.
        stage->overlay->SetTintColor({0, 0, 0, 0});
        frames.Step();
        // Set after the first frame, so nothing that frame runs can overwrite them. The fade stays
        // above zero so that tests can catch the overlay half way, while the zero card times keep
        // title and time cards from adding frames to a wait.
        director().TransitionsFadeTime = 0.25f;
        director().TitleCardFadeTime = 0;
        director().TimeCardFadeTime = 0;
        director().TimeCardReadTime = 0;
    }
    // The services go first, while the scene they were given still exists. The stage and then the
    // frame stepper follow on their own after this body, in reverse order of their declaration.
    ~SaveLoadDirectorTest() override {
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
        engine::Platform::Reset();
    }

    // Being static, this can be called from lambdas that capture nothing, as several StepUntil
    // conditions do.
    static SceneManager& director() { return SceneManager::Instance(); }

    // Frames until the condition holds (background loads finished before each); false after the limit.
    bool StepUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // a test that waits for a change must make sure the old state does not satisfy it. With
        // the default limit there are at most 400 steps and a last check after them.
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            // Finishing the loads here ties the number of frames to the game's own waits and not
            // to how fast a background load happens to run.
            stage->content.Resources().WaitForPending();
            frames.Step();
        }
        return done();
    }

    // Every file of the data folder with its bytes.
    Files AllFiles() const {
        // Names and bytes are both kept, so comparing two of these maps with == shows a file that
        // was added, removed or altered.
        Files files;
        for (const std::string& name : data.Files()) {
            files[name] = data.Read(name);
        }
        return files;
    }

    // "Slot1" holds a game at the bar, saved through the store; the current game is on the street.
    void MakeSlotOneAndPlayOn() {
        // `$saved` goes into the slot and `$current` into the game played on afterwards. Tests
        // tell from these two which state the store holds: `$saved` present means the slot was
        // loaded, `$current` present means the running game was left alone.
        Memory::Set("currentSet", "Bar");
        Memory::Set("currDialog", "Dialogs/intro");
        Memory::Set("currNode", "n1");
        Memory::Set("$chapter", 2);
        Memory::Set("$saved", "at the bar");
        ASSERT_TRUE(Memory::SaveGameNow("Slot1", "Night at the bar"));
        Memory::ClearAll(false);
        Memory::Set("$current", "game");
        Memory::Set("currentSet", "Street");
        // The running game is written out too, so that tests start with working files on disk that
        // a refused load could damage. ASSERT_TRUE returns from the function it stands in, which
        // is why this helper has to return void.
        ASSERT_TRUE(Memory::FlushToStorage(false, false));
    }

    // 0 is a clear screen and 1 a fully covered one; values between them mean that a fade is under
    // way.
    float OverlayAlpha() const { return stage->overlay->tintColor.a; }

    // Declared before the services and the stage because both are given its scene; members are
    // destroyed in reverse order, so the scene outlives them.
    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

// ---- The slot save -------------------------------------------------------------------------------

TEST_F(SaveLoadDirectorTest, SaveWaitsHalfASecondThenWritesTheStateAndTheSlotAtTwoFrameEnds) {
    // The call passes slot -1, which stands for the current slot, so setting 2 here is what makes
    // the files "Slot2.vyn" and "Slot2.meta".
    Memory::Set("currentSet", "Bar");
    Memory::SetSaveSlot(2);
    int calls = 0;
    bool recordWasThere = false;
    director().SaveGame(
        SaveSlotType::STANDARD, "Evening",
        [&] {
            ++calls;
            // Sampled inside the callback, because a check made after the frame would also pass if
            // the record were written later in that same frame.
            recordWasThere = data.Has("Slot2.meta");
        },
        -1);
    // One line per frame: the working state, the slot's state, its record, the callback.
    std::vector<std::string> frameLog;
    // Stops at the frame in which the callback runs, so the last log entry belongs to that frame
    // and the size of the log is the length of the wait. Thirty-one entries for half a second fit
    // a step of about a sixtieth of a second; 40 leaves some room before giving up.
    for (int frame = 0; frame < 40 && calls == 0; ++frame) {
        frames.Step();
        frameLog.push_back(std::string(data.Has("Core_Memory.vyn") ? "W" : "-") +
                           (data.Has("Slot2.vyn") ? "S" : "-") + (data.Has("Slot2.meta") ? "M" : "-") +
                           (calls > 0 ? "F" : "-"));
    }
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(recordWasThere) << "the callback runs after the record is written";
    // Half a second of nothing; then, at the end of the frame in which the wait ends, the working
    // state, the slot's state, its record and the callback, in this order.
    EXPECT_NEAR(static_cast<double>(frameLog.size()), 31, 1);
    EXPECT_EQ(frameLog[frameLog.size() - 2], "----");
    EXPECT_EQ(frameLog.back(), "WSMF");
    const std::string all = log.All();
    ASSERT_NE(all.find("--- Saved Game to"), std::string::npos) << all;
    // All files turn up within one frame, so the frame log cannot tell which came first. The
    // positions of the two messages in the captured log can.
    EXPECT_LT(all.find("--- Saved Game to"), all.find("--- save Slot2 written")) << all;
    frames.Step(5);
    EXPECT_EQ(calls, 1);
}

// `slot` is the argument of the save call and `currentSlot` is what the store is set to
// beforehand. `base` is the expected file name without its extension, and `storedName` the name
// expected in the record, which may differ from the `displayName` passed in.
struct SaveCase {
    const char* name;
    SaveSlotType type;
    int slot;
    int currentSlot;
    const char* displayName;
    const char* base;
    const char* storedName;
};

class SaveNamesTest : public SaveLoadDirectorTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveNamesTest, WritesTheSlotOfItsTypeWithItsDisplayName) {
    const SaveCase& save = GetParam();
    Memory::SetSaveSlot(save.currentSlot);
    Memory::Set("currentSet", "Bar");
    Memory::Set("$kept", "yes");
    // Written and unchanged since: the slot still gets the working state.
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    // Makes sure the case really starts from an unchanged table. Otherwise the save could pass
    // merely because there was something new to write.
    ASSERT_FALSE(Memory::MemoryTableChanged());
    bool done = false;
    director().SaveGame(
        save.type, save.displayName, [&] { done = true; }, save.slot);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    auto info = StateStorage::ReadDisplayInfo(std::string(save.base) + ".meta");
    ASSERT_TRUE(info.Ok()) << info.error;
    EXPECT_EQ(info.value->DescriptiveName, save.storedName);
    EXPECT_EQ(info.value->Set, "Bar");
    auto slot = StateStorage::ReadTable(std::string(save.base) + ".vyn");
    ASSERT_TRUE(slot.Ok()) << slot.error;
    EXPECT_EQ(slot.value->at("$kept"), "yes");
}

// In the second case slot -1 with current slot 4 gives "Slot4". The automatic save drops the name
// "ignored" and records "AUTO_SAVE", and the quick save records "QUICK_SAVE" for an empty name.
// Its slot 0 does not lead to "Slot0", since the type picks the file.
INSTANTIATE_TEST_SUITE_P(
    Types, SaveNamesTest,
    ::testing::Values(SaveCase{"StandardInItsSlot", SaveSlotType::STANDARD, 3, 0, "Dock", "Slot3", "Dock"},
                      SaveCase{"StandardInTheCurrentSlot", SaveSlotType::STANDARD, -1, 4, "Home", "Slot4",
                               "Home"},
                      SaveCase{"AutoShownByItsName", SaveSlotType::AUTO, Memory::AUTO_SAVE_SLOT, 0, "ignored",
                               "AUTO_SAVE", "AUTO_SAVE"},
                      SaveCase{"Quick", SaveSlotType::QUICK, 0, 0, "", "QUICK_SAVE", "QUICK_SAVE"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(SaveLoadDirectorTest, ASaveOfAnUnknownTypeIsRefusedBeforeAnythingStarts) {
    EXPECT_THROW(director().SaveGame(static_cast<SaveSlotType>(5), "x", {}, 0), game::ArgumentError);
    EXPECT_THROW(director().LoadGame(static_cast<SaveSlotType>(5), 0, {}), game::ArgumentError);
    // Sixty frames outlast the half-second wait of a save, so a routine started in spite of the
    // exception would have written its files by now.
    frames.Step(60);
    EXPECT_TRUE(data.Files().empty());
    EXPECT_FALSE(InputManager::Blocked());
}

// ---- The slot load -------------------------------------------------------------------------------

TEST_F(SaveLoadDirectorTest, LoadFadesOutBesideTheStoreRoutineAndResumesTheSavedSet) {
    MakeSlotOneAndPlayOn();
    // Raised first so that the check after the call shows the load itself lowering it, at once and
    // before any frame has run.
    director().inMainMenu = true;
    int finished = 0;
    director().LoadGame(SaveSlotType::STANDARD, 1, [&] { ++finished; });
    EXPECT_FALSE(director().inMainMenu);
    EXPECT_TRUE(InputManager::Blocked()) << "the store's first step holds input";
    frames.Step();
    // At the first frame's end the store's half-second pause is over: the slot is read while the
    // fade out has only begun; its set is asked for once the screen is covered.
    EXPECT_EQ(Memory::Get("$saved", "").Text(), "at the bar");
    EXPECT_TRUE(director().Paused);
    EXPECT_LT(OverlayAlpha(), 1.0f);
    // The callback reports that the slot was read, not that the game is back on screen: it has
    // already run here, with the fade still in progress and no set asked for. Code that needs the
    // set in place must not rely on it.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(director().LastSetLoad().has_value());
    ASSERT_TRUE(StepUntil([] { return director().LastSetLoad().has_value(); }));
    // The set is requested under full cover, so the player does not see the old set being swapped
    // out.
    EXPECT_EQ(OverlayAlpha(), 1.0f);
    EXPECT_EQ(director().LastSetLoad()->set, "Bar");
    // The slot holds "Dialogs/intro" in `currDialog`; the folder is dropped on the way to the set
    // load, which gets "intro".
    EXPECT_EQ(director().LastSetLoad()->setupPath, "intro");
    EXPECT_EQ(director().LastSetLoad()->setupNode, "n1");
    // The load has already covered the screen, so the set load is told not to fade out a second
    // time.
    EXPECT_TRUE(director().LastSetLoad()->skipFadeOut);
    ASSERT_TRUE(StepUntil([] { return !InputManager::Blocked(); }));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(director().Paused);
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_EQ(Memory::Get("$saved", "").Text(), "at the bar");
    // Every variable of the slot, key by key, but the dialogue's resume variables: the set load empties
    // them, and the saved node, which this stage's content lacks, cannot set them again.
    auto slot = StateStorage::ReadTable("Slot1.vyn");
    ASSERT_TRUE(slot.Ok()) << slot.error;
    std::vector<std::string> differing;
    for (const auto& [key, value] : *slot.value) {
        if (key != "saveStamp" && key != "saveRecord" && Memory::Get(key, "<none>").Text() != value) {
            differing.push_back(key);
        }
    }
    // Sorted so that the comparison does not depend on the order in which the table hands out its
    // keys.
    std::sort(differing.begin(), differing.end());
    EXPECT_EQ(differing, (std::vector<std::string>{"currDialog", "currNode"}));
    // The slot replaces the running game and is not merged into it: a variable set after the save
    // is gone.
    EXPECT_TRUE(Memory::IsUndefined("$current"));
    EXPECT_TRUE(Memory::IsUndefined("saveStamp"));
    EXPECT_EQ(Memory::Get("$achPersist_ironman_failed", "").Text(), "true");
    EXPECT_EQ(Memory::Get("lastSet", "").Text(), "Bar");
}

struct RefusalCase {
    const char* name;
    // Changes "Slot1.vyn" as the case needs; nullptr removes it.
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

// Runs one load per kind of damage; each kind has to end in the same refusal, whatever part of the
// file is unreadable.
class SlotRefusalTest : public SaveLoadDirectorTest, public ::testing::WithParamInterface<RefusalCase> {};

// The slot is refused whole: the log names it, no file changes, the game and the main-menu flag are
// as they were, and the screen comes back with input.
TEST_P(SlotRefusalTest, ABadSlotLeavesTheGameWhereItWas) {
    MakeSlotOneAndPlayOn();
    // A case built with nullptr holds an empty std::function, which tests as false and leads to
    // the branch that deletes the file.
    if (GetParam().damage) {
        auto bytes = data.Read("Slot1.vyn");
        GetParam().damage(bytes);
        data.Write("Slot1.vyn", bytes);
    } else {
        std::filesystem::remove(data.PathOf("Slot1.vyn"));
    }
    // Taken after the damage is done, so the later comparison covers what the load does and not
    // what the test did to the slot.
    const Files before = AllFiles();
    director().inMainMenu = true;
    // Dropping the messages of the set-up makes sure that the ones looked for below come from this
    // load.
    log.Clear();
    bool finished = false;
    director().LoadGame(SaveSlotType::STANDARD, 1, [&] { finished = true; });
    // StepUntil checks before it steps, and the overlay is still clear at this point. Running one
    // frame first lets the load get going, so that a clear screen with free input means it has
    // ended.
    frames.Step();
    ASSERT_TRUE(StepUntil([&] { return !InputManager::Blocked() && OverlayAlpha() == 0.0f; }));
    // Extra frames after the screen is back, so that a late callback or a delayed set load would
    // still be caught by the checks that follow.
    frames.Step(30);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log.Contains("--- Save Slot1 was not loaded")) << log.All();
    EXPECT_TRUE(log.Contains("Slot1.vyn")) << log.All();
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Street");
    EXPECT_TRUE(Memory::IsUndefined("$saved"));
    EXPECT_TRUE(director().inMainMenu);
    EXPECT_FALSE(director().Paused);
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_FALSE(director().LastSetLoad().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SlotRefusalTest,
    ::testing::Values(RefusalCase{"Missing", nullptr},
                      RefusalCase{"Empty",
                                  [](std::vector<std::uint8_t>& bytes) {
                                      bytes.clear();
                                  }},
                      RefusalCase{"Truncated",
                                  [](std::vector<std::uint8_t>& bytes) {
                                      bytes.resize(bytes.size() / 2);
                                  }},
                      RefusalCase{"LastBytesCut",
                                  [](std::vector<std::uint8_t>& bytes) {
                                      // Nearly the whole table can still be read here; a single
                                      // missing byte at the end must be enough to refuse the slot.
                                      bytes.resize(bytes.size() - 1);
                                  }},
                      RefusalCase{"RecordTypeBroken",
                                  [](std::vector<std::uint8_t>& bytes) {
                                      bytes[0] = 0x7f;
                                  }},
                      RefusalCase{"LengthBroken",
                                  [](std::vector<std::uint8_t>& bytes) {
                                      // A text length far past the end of the file, in the middle.
                                      for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i) {
                                          if (bytes[i] == 0x06) { // a text record: id, then its length
                                              // The id fills the four bytes after the 0x06, which
                                              // puts the start of the length at offsets 5 and 6.
                                              // Just the first such record from the middle on is
                                              // changed, so the reader gets through valid records
                                              // before it meets the bad one.
                                              bytes[i + 5] = 0xff;
                                              bytes[i + 6] = 0xff;
                                              return;
                                          }
                                      }
                                  }},
                      RefusalCase{"NotASaveAtAll",
                                  [](std::vector<std::uint8_t>& bytes) {
                                      const std::string text = "just some text";
                                      bytes.assign(text.begin(), text.end());
                                  }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(SaveLoadDirectorTest, ASlotWithoutASetStillBringsTheScreenBack) {
    ASSERT_TRUE(StateStorage::CreateFolder().Ok());
    // Written straight to storage so that the table holds `$x` and no `currentSet`. The load
    // itself succeeds, unlike the refused slots above, but there is no set load to lift the cover
    // and free the input, so the director has to do both.
    ASSERT_TRUE(StateStorage::WriteTable("QUICK_SAVE.vyn", {{"$x", "1"}}).Ok());
    director().LoadGame(SaveSlotType::QUICK, 0, {});
    ASSERT_TRUE(StepUntil([&] { return !InputManager::Blocked() && OverlayAlpha() == 0.0f; }));
    EXPECT_EQ(Memory::Get("$x", "").Text(), "1");
    EXPECT_FALSE(director().Paused);
    EXPECT_TRUE(log.Contains("--- Save QUICK_SAVE names no set to go to"));
}

// ---- Continue, the language starts and the by-name operations ------------------------------------

TEST_F(SaveLoadDirectorTest, ContinueBeforeAnyStoryStartsANewOneEvenWithSaves) {
    MakeSlotOneAndPlayOn();
    // Set after the helper, which clears the store. The slot exists, so this shows that the flag
    // decides before any save is looked for.
    Memory::Set("started_game", false);
    engine::SendMessage(director().GetObject(), "Continue");
    EXPECT_TRUE(InputManager::Blocked());
    EXPECT_TRUE(Memory::IsUndefined("$current")) << "a new story clears the store";
    EXPECT_FALSE(log.Contains("----- Loading the Saved Continue"));
}

TEST_F(SaveLoadDirectorTest, ContinueWithoutASaveSaysSoAndStays) {
    // The opposite gate: a story has begun but no slot was written, so Continue has nothing to
    // load and must leave store, files and screen untouched.
    Memory::Set("started_game", true);
    Memory::Set("$current", "game");
    const Files before = AllFiles();
    engine::SendMessage(director().GetObject(), "Continue");
    frames.Step(60);
    EXPECT_TRUE(log.Contains("--- continue: there is no saved game to continue"));
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
    EXPECT_EQ(AllFiles(), before);
}

TEST_F(SaveLoadDirectorTest, ContinueLoadsTheMostRecentSave) {
    Memory::Set("currentSet", "Street");
    // The older save has the lower slot number, the set "Street" and no `$saved`. Picking the
    // first slot found, and not the latest, would therefore fail both checks at the end.
    ASSERT_TRUE(Memory::SaveGameNow("Slot0", "older"));
    MakeSlotOneAndPlayOn();
    Memory::Set("started_game", true);
    director().Continue();
    EXPECT_TRUE(log.Contains("----- Loading the Saved Continue"));
    ASSERT_TRUE(StepUntil([] { return !InputManager::Blocked(); }));
    EXPECT_EQ(Memory::Get("$saved", "").Text(), "at the bar");
    EXPECT_EQ(director().LastSetLoad()->set, "Bar");
}

struct NamedStartCase {
    const char* operation;
    game::LocalizationCode language;
    bool newStory;
};

class NamedStartTest : public SaveLoadDirectorTest, public ::testing::WithParamInterface<NamedStartCase> {};

TEST_P(NamedStartTest, SetsTheLanguageThenStartsTheStoryOrTheSplash) {
    const NamedStartCase& start = GetParam();
    // Starts from the other language, so the operation has to change it: "JPNewGame" begins in EN
    // and must end in JP. Without this, a case could pass because its language was already set.
    game::LanguageManager::SetLocalization(start.language == game::LocalizationCode::EN
                                               ? game::LocalizationCode::JP
                                               : game::LocalizationCode::EN);
    Memory::Set("$current", "game");
    director().inMainMenu = true;
    engine::SendMessage(director().GetObject(), start.operation);
    EXPECT_EQ(game::LanguageManager::Localization(), start.language);
    EXPECT_TRUE(director().inMainMenu) << "unlike NewGame, the main-menu flag stays";
    // A new story empties the store and `$current` goes with it, while a restart goes back to the
    // splash with the store kept. One comparison covers both, as `newStory` says which is
    // expected.
    EXPECT_EQ(Memory::IsUndefined("$current"), start.newStory);
    ASSERT_TRUE(StepUntil([&] {
        return start.newStory ? Memory::Get("currentSet", "").Text() == "SunsetApartment"
                              : log.Contains("--- back to the splash intro");
    }));
}

INSTANTIATE_TEST_SUITE_P(Operations, NamedStartTest,
                         ::testing::Values(NamedStartCase{"ENNewGame", game::LocalizationCode::EN, true},
                                           NamedStartCase{"JPNewGame", game::LocalizationCode::JP, true},
                                           NamedStartCase{"ENRestart", game::LocalizationCode::EN, false},
                                           NamedStartCase{"JPRestart", game::LocalizationCode::JP, false}),
                         [](const ::testing::TestParamInfo<NamedStartCase>& info) {
                             return std::string(info.param.operation);
                         });

TEST_F(SaveLoadDirectorTest, VitaSaveAndLoadUseTheCurrentSlot) {
    Memory::SetSaveSlot(3);
    Memory::Set("currentSet", "Bar");
    Memory::Set("$saved", "vita");
    // Sent by name and without arguments, so the slot can only come from the current slot set
    // above, and the display name stays empty.
    engine::SendMessage(director().GetObject(), "VitaSaveGame");
    // The record is the last file a save writes, so once it is there "Slot3.vyn" is there as well
    // and can be loaded.
    ASSERT_TRUE(StepUntil([&] { return data.Has("Slot3.meta"); }));
    auto info = StateStorage::ReadDisplayInfo("Slot3.meta");
    ASSERT_TRUE(info.Ok()) << info.error;
    EXPECT_EQ(info.value->DescriptiveName, "");
    // Changed after the save, so reading "vita" again proves that the load brought it back.
    Memory::Set("$saved", "changed");
    engine::SendMessage(director().GetObject(), "VitaLoadGame");
    ASSERT_TRUE(StepUntil([] { return !InputManager::Blocked(); }));
    EXPECT_EQ(Memory::Get("$saved", "").Text(), "vita");
}

// The text menu's `loadSave` (the current slot) and `auto-load` reach the slot load itself.
TEST_F(SaveLoadDirectorTest, TheTextMenuCommandsLoadTheCurrentSlotAndTheAutoSave) {
    Memory::Set("currentSet", "Bar");
    Memory::Set("$saved", "in the auto save");
    ASSERT_TRUE(Memory::SaveGameNow("AUTO_SAVE", "AUTO_SAVE"));
    MakeSlotOneAndPlayOn();
    auto* text = frames.Scene().CreateObject("PauseText")->AddComponent<game::TextMenu>();
    const struct {
        const char* name;
        std::function<void()> command;
        const char* loaded;
    } cases[] = {
        {"loadSave", [&] { text->LoadSaveFile(game::TagCheckResult{}); }, "at the bar"},
        {"auto-load", [&] { text->LoadAuto(); }, "in the auto save"},
    };
    // Chosen after the helper has written "Slot1". `loadSave` takes its slot from here, while
    // `auto-load` must reach the automatic save in spite of it.
    Memory::SetSaveSlot(1);
    for (const auto& c : cases) {
        // Reset before each command so that neither can pass on a value left by the one before.
        Memory::Set("$saved", "before");
        c.command();
        // Waits for the pause to end as well as the input block, so the second load does not start
        // while the first is still finishing.
        ASSERT_TRUE(StepUntil([] { return !InputManager::Blocked() && !director().Paused; })) << c.name;
        EXPECT_EQ(Memory::Get("$saved", "").Text(), c.loaded) << c.name;
    }
}

// ---- Focus, pause and quit -----------------------------------------------------------------------

struct FocusCase {
    const char* name;
    bool runInBackground;
    // Paired by position with `scales`: entry i there is the time scale expected right after event
    // i, so both lists need the same length.
    std::vector<engine::ApplicationEvent> events;
    // The time scale after each event.
    std::vector<float> scales;
};

class FocusTest : public SaveLoadDirectorTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTest, TheTimeStopsInTheBackgroundOnlyWithoutLeaveToRunThere) {
    const FocusCase& focus = GetParam();
    Memory::Set("runInBackground", focus.runInBackground);
    for (std::size_t i = 0; i < focus.events.size(); ++i) {
        frames.Scene().SendApplicationEvent(focus.events[i]);
        EXPECT_EQ(frames.Time().TimeScale(), focus.scales[i]) << "after event " << i;
        // Checked after each event, because the platform's own setting has to follow the stored
        // variable and must not flip along with the time scale.
        EXPECT_EQ(engine::Platform::RunsInBackground(), focus.runInBackground);
    }
}

using AE = engine::ApplicationEvent;
// With leave to run, the scale stays 1 throughout. Without it, losing focus gives 0, gaining it 1,
// a pause 0 and resuming 1, so both ways of leaving stop the time and both ways back restart it.
INSTANTIATE_TEST_SUITE_P(Events, FocusTest,
                         ::testing::Values(FocusCase{"RunningInBackground",
                                                     true,
                                                     {AE::FocusLost, AE::FocusGained, AE::Pause, AE::Resume},
                                                     {1, 1, 1, 1}},
                                           FocusCase{"StoppedInBackground",
                                                     false,
                                                     {AE::FocusLost, AE::FocusGained, AE::Pause, AE::Resume},
                                                     {0, 1, 0, 1}}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) {
                             return std::string(info.param.name);
                         });

struct PauseWriteCase {
    const char* name;
    bool cutscene;
    bool card;
    bool writes;
};

class PauseWriteTest : public SaveLoadDirectorTest, public ::testing::WithParamInterface<PauseWriteCase> {};

TEST_P(PauseWriteTest, APauseWritesTheChangedStateUnlessACutsceneOrACardPlays) {
    const PauseWriteCase& pause = GetParam();
    // Leaves an unsaved change in the store. Without one a pause writes nothing anyway, and the
    // two cases that expect no file would prove nothing.
    Memory::Set("$before", "pause");
    director().SetPlayingCutscene(pause.cutscene);
    director().playingTransition = pause.card;
    frames.Scene().SendApplicationEvent(AE::Pause);
    // No frame is stepped between the event and this check: the write must be complete when the
    // event returns, since a paused application may not get another frame.
    EXPECT_EQ(data.Has("Core_Memory.vyn"), pause.writes);
    director().SetPlayingCutscene(false);
    director().playingTransition = false;
}

INSTANTIATE_TEST_SUITE_P(States, PauseWriteTest,
                         ::testing::Values(PauseWriteCase{"Playing", false, false, true},
                                           PauseWriteCase{"InACutscene", true, false, false},
                                           PauseWriteCase{"DuringACard", false, true, false}),
                         [](const ::testing::TestParamInfo<PauseWriteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SaveLoadDirectorTest, APauseWithNothingChangedWritesNothing) {
    Memory::Set("$before", "pause");
    // Writes the change out first, so the store matches its file when the pause arrives; this is
    // the counterpart of the "Playing" case above.
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    const Files before = AllFiles();
    frames.Scene().SendApplicationEvent(AE::Pause);
    EXPECT_EQ(AllFiles(), before);
}

TEST_F(SaveLoadDirectorTest, AQuitInALockedStretchWritesTheSnapshotTakenAtTheLock) {
    Memory::Set("$door", "closed");
    Memory::LockState();
    // Changed after the lock, so the live store says "open" while the snapshot still says
    // "closed". The file must hold "closed", which keeps a half-finished stretch out of the saved
    // state.
    Memory::Set("$door", "open");
    frames.Engine().Shutdown();
    auto state = StateStorage::ReadTable("Core_Memory.vyn");
    ASSERT_TRUE(state.Ok()) << state.error;
    EXPECT_EQ(state.value->at("$door"), "closed");
    EXPECT_TRUE(data.Has("Core_Memory.cfg"));
}

TEST_F(SaveLoadDirectorTest, AQuitDuringACutsceneWritesNothing) {
    // An unsaved change is waiting here, so the missing file is due to the cutscene and not to an
    // unchanged store.
    Memory::Set("$door", "open");
    director().SetPlayingCutscene(true);
    frames.Engine().Shutdown();
    EXPECT_FALSE(data.Has("Core_Memory.vyn"));
    director().SetPlayingCutscene(false);
}

} // namespace
