// Achievements checked on "$ach" writes, their reports to the games service, and the sign-in.
#include "src/audio/AchievementManager.h"
#include "src/audio/PlatformControllerAndroid.h"
#include "src/audio/PlatformScriptFlags.h"

#include "engine/games/LocalGamesServices.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::Achievement;
using game::AchievementManager;
using game::Memory;
using Eval = game::SetOnConditional::ConditionalItem::Evaluator;

// A games service that records every report; sign-in answers as told, or never.
class RecordingServices : public engine::GamesServices {
public:
    // With Never, Authenticate returns without answering and leaves the callback in `pending`, for
    // the test to call when it chooses.
    enum class SignIn { Succeed, Fail, Never };
    SignIn signIn = SignIn::Succeed;
    bool signedIn = false;
    // One text per call, in order, such as "steps CgkAudio 9". Authenticate adds none, so a
    // sign-in shows up as "activate" alone.
    std::vector<std::string> calls;
    Answer pending;

    void Activate() override { calls.push_back("activate"); }
    void Authenticate(Answer answer) override {
        if (signIn == SignIn::Never) {
            pending = std::move(answer);
            return;
        }
        // Set before the answer goes out, so that a callback asking IsSignedIn() already sees the
        // outcome.
        signedIn = signIn == SignIn::Succeed;
        answer(signedIn);
    }
    bool IsSignedIn() const override { return signedIn; }
    // Records and accepts the report whether signed in or not. When a test finds no call, it was
    // therefore the code under test that held it back, not this class.
    void ReportProgress(const std::string& id, double percent, Answer answer) override {
        calls.push_back("progress " + id + " " + std::to_string(static_cast<int>(percent)));
        answer(true);
    }
    void SetStepsAtLeast(const std::string& id, int steps, Answer answer) override {
        calls.push_back("steps " + id + " " + std::to_string(steps));
        answer(true);
    }
    void ShowAchievementsUI() override { calls.push_back("show"); }
};

// One achievement for Make. A row may stop after playId, which leaves both flags off and the count
// at 0. `value` is either a plain text or the "$" name of another variable.
struct AchievementSetup {
    const char* name;
    const char* variable;
    Eval eval;
    const char* value;
    const char* playId;
    bool updateStats = false;
    bool trackingOnly = false;
    int counterMax = 0;
};

class AchievementTest : public testsupport::StateFixture {
protected:
    // The script flags and the current games service are static, so they outlast a test; each one
    // starts with the flags cleared and its own recorder installed.
    AchievementTest() {
        game::PlatformScriptFlags::ClearFlags();
        engine::GamesServices::SetCurrent(&services);
    }
    // This body runs before the members are destroyed, so the static pointer is dropped while
    // `services` still exists.
    ~AchievementTest() override { engine::GamesServices::SetCurrent(nullptr); }

    // The service object with one child per achievement, then the service itself, started on it.
    AchievementManager& Make(std::initializer_list<AchievementSetup> setups) {
        engine::Scene& scene = stepper.Scene();
        engine::Object* managers = scene.CreateObject("Managers");
        engine::Object* object = scene.CreateObject("AchievementManager", managers);
        engine::Object* group = scene.CreateObject("Group", object);
        // Switched off before the children are added; Find therefore has to search inactive
        // objects as well.
        group->SetActive(false);
        for (const AchievementSetup& setup : setups) {
            auto* a = scene.CreateObject(setup.name, group)->AddComponent<Achievement>();
            a->condition = {setup.variable, setup.eval, setup.value};
            a->GooglePlayID = setup.playId;
            a->updateStats = setup.updateStats;
            a->trackingOnly = setup.trackingOnly;
            a->counterMax = setup.counterMax;
        }
        // Comes last, so the achievements are all in place when the service starts.
        gameServices.emplace(scene);
        return AchievementManager::Instance();
    }
    // The controller on the loader's object; its sign-in starts with the next frame.
    game::PlatformControllerAndroid* SignIn() {
        auto* controller =
            stepper.Scene().CreateObject("Loader")->AddComponent<game::PlatformControllerAndroid>();
        // Unless told Never, the recorder answers inside Authenticate, so the sign-in is already
        // decided when this returns.
        stepper.Step();
        return controller;
    }
    Achievement* Find(const char* name) {
        return stepper.Scene().FindIncludingInactive(name)->GetComponent<Achievement>();
    }

    test::FrameStepper stepper;
    RecordingServices services;
    // Declared after the stepper and so destroyed before it: the services go while the scene they
    // were made on still exists.
    std::optional<testsupport::RunningServices> gameServices;
};

TEST_F(AchievementTest, ACountingAchievementReportsStepsAndUnlocksAtItsCount) {
    Make({{"Audiophile", "$ach_audiophile", Eval::GTE, "10", "CgkAudio", true}});
    SignIn();
    // Drops the "activate" left by the sign-in, so that the lists below hold reports alone.
    services.calls.clear();
    // 9 is below the 10 asked for, so just the steps go out. At 10 the condition holds and the
    // unlock is reported ahead of the steps.
    Memory::Set("$ach_audiophile", 9);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"steps CgkAudio 9"}));
    Memory::Set("$ach_audiophile", 10);
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"steps CgkAudio 9", "progress CgkAudio 100", "steps CgkAudio 10"}));
    EXPECT_EQ(log.Count("unlocked! Audiophile"), 1);
    EXPECT_EQ(log.Count("achievement updated Audiophile 10"), 1);
    // Nothing sets "_achieved": every later write reports the unlock again.
    Memory::Set("$ach_audiophile", 11);
    EXPECT_EQ(log.Count("unlocked! Audiophile"), 2);
    // Once "_achieved" holds, it is no longer unlocked.
    Memory::Set("$ach_audiophile_achieved", true);
    Memory::Set("$ach_audiophile", 12);
    EXPECT_EQ(log.Count("unlocked! Audiophile"), 2);
}

TEST_F(AchievementTest, WhichAchievementsReport) {
    // "Tracked" has a condition that will hold and updateStats on, but trackingOnly outweighs
    // both: its value is noted and nothing is sent. "Local" has an empty id, so its unlock is not
    // reported although 3 >= 1; its steps still are, which leaves two spaces in "steps  3".
    Make({{"Tracked", "$ach_tracked", Eval::EQ, "true", "CgkT", true, true},
          {"Local", "$ach_local", Eval::GTE, "1", "", true},
          {"Other", "$ach_other", Eval::EQ, "yes", "CgkO"}});
    SignIn();
    services.calls.clear();
    Memory::Set("$ach_tracked", true);
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(Find("Tracked")->LastValue, "true");
    Memory::Set("$ach_local", 3);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"steps  3"}));
    services.calls.clear();
    // Three writes that must stay silent: a value that misses the condition, a variable no
    // achievement uses, and a name without the leading "$".
    Memory::Set("$ach_other", "no");
    Memory::Set("$ach_nobody", "yes");
    Memory::Set("ach_other", "yes");
    EXPECT_TRUE(services.calls.empty());
    Memory::Set("$ach_other", "yes");
    EXPECT_EQ(services.calls, (std::vector<std::string>{"progress CgkO 100"}));
}

TEST_F(AchievementTest, IdentifiersPercentagesAndVariableValues) {
    Make({{"Audiophile", "$ach_audiophile", Eval::GTE, "10", "A", false, false, 40},
          {"Race", "$ach_race", Eval::GTE, "$ach_goal", "R"},
          {"Plain", "$ach_plain", Eval::EQ, "x", "P"}});
    EXPECT_EQ(Find("Audiophile")->Identifier(), "ACH_AUDIOPHILE");
    EXPECT_FLOAT_EQ(Find("Audiophile")->CalculatePercentage(), 0);
    Memory::Set("$ach_audiophile", 10);
    // The share is taken of counterMax, not of the condition's value: 10 of 40 is 25, though the
    // condition already holds at 10.
    EXPECT_FLOAT_EQ(Find("Audiophile")->CalculatePercentage(), 25);
    // "Plain" leaves counterMax at 0, so there is nothing to divide by and -1 is returned.
    EXPECT_FLOAT_EQ(Find("Plain")->CalculatePercentage(), -1);
    EXPECT_EQ(AchievementManager::Instance().Achievements().size(), 3u);

    SignIn();
    services.calls.clear();
    // The goal is an "$ach" name too, but no achievement has it as its own variable, so writing it
    // reports nothing. A race value of 4 then misses the goal of 5.
    Memory::Set("$ach_goal", 5);
    Memory::Set("$ach_race", 4);
    EXPECT_TRUE(services.calls.empty());
    Memory::Set("$ach_race", 5);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"progress R 100"}));
    // The "$" value is read at every check: a goal raised later holds the next write back.
    Memory::Set("$ach_goal", 50);
    // 6 would have passed the old goal of 5 but misses 50. The calls are not cleared from here on,
    // so the count stays at 1 and reaches 2 with the write of 50.
    Memory::Set("$ach_race", 6);
    EXPECT_EQ(services.calls.size(), 1u);
    Memory::Set("$ach_race", 50);
    EXPECT_EQ(services.calls.size(), 2u);
}

TEST_F(AchievementTest, ReportsBeforeSignInAreDroppedAndStartUpWaitsForTheAnswer) {
    services.signIn = RecordingServices::SignIn::Never;
    Make({{"Audiophile", "$ach_audiophile", Eval::GTE, "1", "A", true}});
    Memory::Set("$ach_audiophile", 1);
    EXPECT_TRUE(services.calls.empty());
    auto* controller = SignIn();
    EXPECT_EQ(game::PlatformControllerAndroid::Instance(), controller);
    EXPECT_FALSE(engine::BackButtonLeavesApp());
    // A hundred frames without an answer leave both flags down: start-up has not given up waiting
    // by then.
    stepper.Step(100);
    EXPECT_FALSE(game::PlatformScriptFlags::PlatformSaveGamesLoaded);
    EXPECT_FALSE(game::PlatformScriptFlags::PlatformScriptLoaded);
    Memory::Set("$ach_audiophile", 2);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"activate"}));

    // Set by hand, because the Never path left it false and calling the kept answer does not
    // change it.
    services.signedIn = true;
    services.pending(true);
    stepper.Step();
    EXPECT_TRUE(game::PlatformScriptFlags::Ready());
    EXPECT_EQ(log.Count("authentication success"), 1);
    EXPECT_EQ(log.Count("procceeding past authentication"), 1);
    Memory::Set("$ach_audiophile", 3);
    // The writes of 1 and 2 were dropped, not queued: the sign-in sends nothing for them, and the
    // first reports belong to the write of 3.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"activate", "progress A 100", "steps A 3"}));
}

TEST_F(AchievementTest, AFailedSignInStillReleasesStartUpAndDropsReports) {
    services.signIn = RecordingServices::SignIn::Fail;
    Make({{"Audiophile", "$ach_audiophile", Eval::GTE, "1", "A", true}});
    SignIn();
    stepper.Step();
    // Ready even though the sign-in failed: start-up waits for an answer, not for a success.
    EXPECT_TRUE(game::PlatformScriptFlags::Ready());
    EXPECT_EQ(log.Count("authentication failed"), 1);
    EXPECT_EQ(log.Count("procceeding past authentication"), 1);
    Memory::Set("$ach_audiophile", 5);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"activate"}));
}

TEST_F(AchievementTest, ASecondControllerRemovesItself) {
    auto* first = SignIn();
    auto* second = stepper.Scene().CreateObject("Other")->AddComponent<game::PlatformControllerAndroid>();
    stepper.Step(2);
    EXPECT_EQ(game::PlatformControllerAndroid::Instance(), first);
    // The object stays and just its component is gone. `second` may point at a removed component
    // by now, so it is never read; the cast below only quiets the unused-variable warning.
    EXPECT_TRUE(stepper.Scene().Find("Other")->GetComponents<game::PlatformControllerAndroid>().empty());
    (void)second;
}

TEST_F(AchievementTest, RestoreWritesEveryCachedValueBack) {
    // Written before Make, so the service finds them when it starts and can cache the value along
    // with its "_stats" and "_achieved" companions.
    Memory::Set("$ach_talks", 7);
    Memory::Set("$ach_talks_stats", "7/10");
    Memory::Set("$ach_talks_achieved", true);
    Make({{"Talks", "$ach_talks", Eval::GTE, "10", "T"}});
    // Starting the service must have set this hook; without it the load below would have nothing
    // to write the cache back with.
    ASSERT_TRUE(Memory::GetAchievementHooks().restoreValues);
    // A new game empties the store; the settings load then writes the cache back through the hook.
    Memory::ClearAll(false);
    EXPECT_EQ(Memory::Get("$ach_talks", "none").Text(), "none");
    game::Configuration::UpdateManagers();
    EXPECT_EQ(Memory::Get("$ach_talks", "none").Text(), "7");
    EXPECT_EQ(Memory::Get("$ach_talks_stats", "none").Text(), "7/10");
    EXPECT_EQ(Memory::Get("$ach_talks_achieved", "none").Text(), "true");
}

TEST_F(AchievementTest, ForceUpdateLastsUntilTheNextFrame) {
    auto& service = Make({});
    service.SetForceUpdate(true);
    EXPECT_TRUE(service.ForceUpdate());
    // One frame drops the flag by itself, so whoever sets it must use it within the same frame.
    stepper.Step();
    EXPECT_FALSE(service.ForceUpdate());
}

// Uses the state fixture alone: these tests talk to the engine's client directly, with no scene or
// achievements.
class LocalServicesTest : public testsupport::StateFixture {};

TEST_F(LocalServicesTest, TheLocalClientKeepsProgressInTheDataFolder) {
    engine::LocalGamesServices client;
    // Starts as true so that the refusal is visible: reporting before signing in has to call back
    // with false.
    bool answer = true;
    client.ReportProgress("A", 100, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    client.Activate();
    client.Authenticate([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    client.ReportProgress("A", 100, [&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    client.SetStepsAtLeast("B", 4, [](bool) {});
    // A lower count than the one kept must not take steps away: B still reads 4 below.
    client.SetStepsAtLeast("B", 2, [](bool) {});
    // An id containing a tab is refused even when signed in, and it adds no row: the table ends
    // with A and B alone.
    client.ReportProgress("bad\tid", 100, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    const auto table = engine::LocalGamesServices::ReadProgress();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("A").percent, 100);
    EXPECT_EQ(table.at("B").steps, 4);
}

TEST_F(LocalServicesTest, OfflineModeRefusesSignIn) {
    engine::SetGamesServiceMode(engine::GamesServiceMode::Offline);
    auto& client = engine::GamesServices::Current();
    client.Activate();
    bool answer = true;
    client.Authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(client.IsSignedIn());
    // The mode is process-wide, so this also keeps Offline from outlasting the test.
    engine::SetGamesServiceMode(engine::GamesServiceMode::Local);
    // Asked for again after the switch, since `client` was fetched under the offline mode.
    auto& local = engine::GamesServices::Current();
    local.Activate();
    local.Authenticate([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
}

} // namespace
