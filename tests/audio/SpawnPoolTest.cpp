// Object pools: hand-out order, generation limits, take-back and the failures they log; particle
// effects that return themselves once spent.
#include "src/audio/VintrelSpawnPoolOverlord.h"
#include "src/audio/VintrelSpawnPoolReturnParticle.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEffect.h"
#include "engine/templates/ComponentRegistry.h"
#include "tests/support/GameServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using namespace game::Vintrel::SpawnSystem;

// Counts the pool messages its object receives.
class SpawnListener : public engine::Component {
public:
    int spawned = 0;
    int despawned = 0;
    bool activeAtDespawn = false;
    void OnSpawned() { ++spawned; }
    void OnDespawned() {
        ++despawned;
        // Records whether the object is still active when the message arrives, which shows that
        // the message comes before the object is switched off.
        activeAtDespawn = GetObject().ActiveSelf();
    }
    static const engine::MessageTable& Messages() {
        // Built once and shared by all listeners; the names here are what senders use to reach the
        // methods.
        static const auto table = engine::MessageTable::For<SpawnListener>()
                                      .Public("OnSpawned", &SpawnListener::OnSpawned)
                                      .Public("OnDespawned", &SpawnListener::OnDespawned);
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
};

// Gives tests a scene with one overlord, one pool and one entry. Nothing exists until Build is
// called, so each test picks its own stock and limit first. The raw pointers refer to objects that
// the scene made.
class SpawnPoolTest : public ::testing::Test {
protected:
    // One pool "Props" with the entry "crate" of `premade` copies and the given limit.
    void Build(int premade, int limit, bool start = true) {
        engine::Object* root = stepper.Scene().CreateObject("Overlord");
        overlord = root->AddComponent<VintrelSpawnPoolOverlord>();
        engine::Object* poolObject = stepper.Scene().CreateObject("PropPool", root);
        pool = poolObject->AddComponent<VintrelSpawnPool>();
        pool->poolId = "Props";
        prefab = stepper.Scene().CreateObject("Crate", poolObject);
        // The prefab is a template and stays inactive, so it does not act in the scene itself.
        prefab->SetActive(false);
        VintrelSpawnPoolEntry entry;
        entry.myPrefab = prefab;
        entry.prefabId = "crate";
        entry.generationCount = premade;
        entry.generationLimit = limit;
        // The vector holds a copy of the entry. Later changes must go through Entry(), since the
        // local one no longer counts.
        pool->entryArray = std::vector<VintrelSpawnPoolEntry>{entry};
        overlord->preGenerateSpawnPools();
        // The pool system becomes ready during this first step; without it look-ups log a warning.
        if (start) {
            stepper.Step();
        }
    }
    // Needs Build to have run, and the reference lasts only as long as the entry array is not
    // replaced.
    VintrelSpawnPoolEntry& Entry() { return pool->entryArray->front(); }

    testsupport::ServiceFrames stepper;
    test::LogCapture log;
    VintrelSpawnPoolOverlord* overlord = nullptr;
    VintrelSpawnPool* pool = nullptr;
    engine::Object* prefab = nullptr;
};

TEST_F(SpawnPoolTest, PreGenerationMakesInactiveCopiesUnderThePool) {
    Build(3, 0);
    ASSERT_TRUE(Entry().availableObjectArray);
    EXPECT_EQ(Entry().availableObjectArray->size(), 3u);
    // The run-time list starts as a copy of the pre-made stock, in the same order.
    EXPECT_EQ(Entry().runtimeAvailableObjectArray, *Entry().availableObjectArray);
    for (engine::Object* copy : Entry().runtimeAvailableObjectArray) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), &pool->GetObject());
    }
    EXPECT_TRUE(overlord->poolSystemReady);
    EXPECT_EQ(log.Count("--- Adding Spawn Pool: Props"), 1);
    EXPECT_EQ(log.Count("--- Generating Object Pool for Props"), 1);
    EXPECT_EQ(log.Count("--- Spawn pool generated for PropPool"), 1);
}

struct LimitCase {
    int premade;
    int limit;
    int asks;
    int handedOut;
    // Expected number of "TOTAL MADE COUNT" lines in the log, one for each ask that goes past the
    // stock of an entry with a limit.
    int countLines;
    int limitErrors;
};

// Test listings show what a case is, not its bytes.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.premade << " made, limit " << c.limit << ", " << c.asks << " asked";
}

class SpawnLimitTest : public SpawnPoolTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SpawnLimitTest, HandOutsStopAtTheGenerationLimit) {
    const LimitCase c = GetParam();
    Build(c.premade, c.limit);
    // Drops what Build logged, so the counts below belong to the asks alone.
    log.Clear();
    int handedOut = 0;
    for (int i = 0; i < c.asks; ++i) {
        handedOut += overlord->getObjectFromPool("crate") != nullptr ? 1 : 0;
    }
    EXPECT_EQ(handedOut, c.handedOut);
    // With no stock and a limit of 3, all four asks log a count line, the refused one included.
    // With 3 in stock the first three log none and just the fourth does.
    EXPECT_EQ(log.Count("--- TOTAL MADE COUNT FOR: crate"), c.countLines) << log.All();
    EXPECT_EQ(log.Count("--- Hit generation limit for prefab Crate in pool Props"), c.limitErrors);
    // Reaching the limit has its own message and must not be reported as a failed look-up as well.
    EXPECT_EQ(log.Count("Failed to getObjectFromPool"), 0);
    EXPECT_EQ(static_cast<int>(Entry().runtimeInUseObjectArray.size()), c.handedOut);
}

INSTANTIATE_TEST_SUITE_P(Limits, SpawnLimitTest,
                         ::testing::Values(LimitCase{0, 0, 5, 5, 0, 0},    // no limit: always a new copy
                                           LimitCase{2, 0, 4, 4, 0, 0},    // stock, then new copies
                                           LimitCase{0, 3, 4, 3, 4, 1},    // the fourth is refused
                                           LimitCase{3, 3, 4, 3, 1, 1},    // stock first, no count line
                                           LimitCase{1, -1, 3, 3, 0, 0})); // negative: no limit

TEST_F(SpawnPoolTest, ReturnedObjectsComeBackOutInTheOrderTheyWereReturned) {
    Build(0, 3);
    engine::Object* a = overlord->getObjectFromPool("crate");
    engine::Object* b = overlord->getObjectFromPool("crate");
    engine::Object* c = overlord->getObjectFromPool("crate");
    // The limit of 3 is used up, so whatever is handed out after this has to be a returned object.
    EXPECT_EQ(overlord->getObjectFromPool("crate"), nullptr);
    overlord->returnObjectToPool(c);
    // c goes back first and a second, while b stays out. They come out again as c and then a,
    // first in, first out.
    overlord->returnObjectToPool(a);
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(c->Parent(), &pool->GetObject());
    // This form also places the object, and it is active by the time the caller gets it.
    EXPECT_EQ(overlord->getObjectFromPool("crate", {5, 6, 7}, 0), c);
    EXPECT_EQ(c->Position().x, 5);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(overlord->getObjectFromPool("crate"), a);
    EXPECT_NE(a, b);
}

TEST_F(SpawnPoolTest, SpawnedAndDespawnedMessagesReachTheObject) {
    // A function-local static runs its initialiser once per process, so repeating the test does
    // not register the type a second time.
    static const bool registered = [] {
        engine::RegisterComponent<SpawnListener>("SpawnPoolTestListener");
        return true;
    }();
    ASSERT_TRUE(registered);
    Build(0, 0);
    // Added after Build, which works because no copies were made ahead. The copy made at the
    // hand-out carries the listener, while earlier stock would lack it.
    prefab->AddComponent<SpawnListener>();
    // Asks by the prefab object instead of its id.
    engine::Object* object = overlord->getObjectFromPool(prefab, {}, 0);
    auto* listener = object->GetComponent<SpawnListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->spawned, 1);
    overlord->returnObjectToPool(object);
    EXPECT_EQ(listener->despawned, 1);
    EXPECT_TRUE(listener->activeAtDespawn);
}

struct BadAsk {
    const char* name;
    // Wraps the call so that different forms of the look-up can share one loop.
    std::function<engine::Object*(VintrelSpawnPoolOverlord&)> ask;
    const char* error;
};

TEST_F(SpawnPoolTest, FailedLookUpsLogTheirOwnErrorAndGiveNothing) {
    // One copy is in stock, so a failed ask is due to the wrong name and not to an empty pool.
    Build(1, 0);
    const BadAsk asks[] = {
        {"unknown entry id", [](auto& o) { return o.getObjectFromPool("barrel"); },
         "--- ERROR:: Failed to getObjectFromPool for prefab id barrel"},
        {"unknown entry id with position",
         [](auto& o) {
             return o.getObjectFromPool("barrel", {1, 2, 3}, 0);
         },
         "--- getObjectFromPool:: failed to find a pool with prefabid barrel"},
        {"unknown pool", [](auto& o) { return o.getObjectFromPool("Nope", "crate"); },
         "--- ERROR: No pool could be found with id Nope"},
    };
    for (const BadAsk& bad : asks) {
        log.Clear();
        EXPECT_EQ(bad.ask(*overlord), nullptr) << bad.name;
        // Exactly one line, so a failing form must not fall through into another form and log that
        // one's error too.
        EXPECT_EQ(log.lines.size(), 1u) << bad.name << "\n" << log.All();
        EXPECT_EQ(log.Count(bad.error), 1) << bad.name << "\n" << log.All();
    }
    // The guard is not over-eager: the real entry still hands out.
    EXPECT_NE(overlord->getObjectFromPool("crate"), nullptr);
}

TEST_F(SpawnPoolTest, ReturningTwiceOrAStrangerChangesNothing) {
    Build(1, 0);
    engine::Object* object = overlord->getObjectFromPool("crate");
    overlord->returnObjectToPool(object);
    log.Clear();
    overlord->returnObjectToPool(object);
    // The second return logs two lines: the pool that knows the object says it is not in use, and
    // then the search ends without an entry.
    EXPECT_EQ(log.Count("is in Props but it's not currently in use!"), 1) << log.All();
    EXPECT_EQ(log.Count("--- ERROR: No in use entry pool could be found for object Crate(Clone)"), 1);
    // The object is in stock once. Listed twice, it could be handed to two callers at the same
    // time.
    EXPECT_EQ(Entry().runtimeAvailableObjectArray.size(), 1u);
    EXPECT_TRUE(Entry().runtimeInUseObjectArray.empty());

    engine::Object* stranger = stepper.Scene().CreateObject("Stranger");
    overlord->returnObjectToPool(stranger);
    // An object that belongs to no pool is renamed to "FAIL". The error below still carries its
    // old name.
    EXPECT_EQ(stranger->Name(), "FAIL");
    EXPECT_EQ(log.Count("--- ERROR: No spawn pool could be found to return object Stranger"), 1);
    overlord->returnObjectToPool(nullptr);
    EXPECT_EQ(log.Count("--- returnObjectToPool:: cannot remove a null entry!"), 1);
}

TEST_F(SpawnPoolTest, LookUpsBeforeTheStartWarnButStillWork) {
    Build(0, 0, false);
    EXPECT_FALSE(overlord->poolSystemReady);
    // Build has already registered the pool, so the hand-out succeeds even though the system is
    // not ready.
    EXPECT_NE(overlord->getObjectFromPool("crate"), nullptr);
    EXPECT_EQ(log.Count("--- Pool system not yet ready - could cause problems!"), 1);
    EXPECT_TRUE(overlord->doesPoolExist("Props"));
    // Still one warning: doesPoolExist answers without adding another.
    EXPECT_EQ(log.Count("--- Pool system not yet ready - could cause problems!"), 1);
}

TEST_F(SpawnPoolTest, TheRoutineFormMakesOneCopyPerFrame) {
    Build(0, 0);
    Entry().generationCount = 2;
    // Build has already listed the pool. Emptying the list lets the routine collect it afresh, now
    // with a count of 2.
    overlord->masterPoolList.clear();
    overlord->StartRoutine(overlord->generateSpawnPools());
    // Logged before any step, so StartRoutine runs the routine up to its first wait at once.
    EXPECT_EQ(log.Count("--- Found 1 spawn pools to generate."), 1);
    // The stock is not there yet right after the start; code that needs it must let frames pass.
    EXPECT_FALSE(Entry().availableObjectArray);
    stepper.Step(3);
    ASSERT_TRUE(Entry().availableObjectArray);
    EXPECT_EQ(Entry().availableObjectArray->size(), 2u);
    EXPECT_TRUE(overlord->initialPoolGenerationCompleted);
    // The completed flag makes a second run end with a message instead of making the stock again.
    overlord->StartRoutine(overlord->generateSpawnPools());
    EXPECT_EQ(log.Count("--- Initial spawn pools already generated."), 1);
}

TEST_F(SpawnPoolTest, ClearingThePoolDestroysThePreMadeStock) {
    Build(2, 0);
    overlord->removeSpawnPool(pool);
    // The optional itself is emptied, not just the list in it. The pool component is still there
    // to be read, although the overlord no longer knows it.
    EXPECT_FALSE(Entry().availableObjectArray);
    EXPECT_TRUE(Entry().runtimeAvailableObjectArray.empty());
    EXPECT_FALSE(overlord->doesPoolExist("Props"));
}

} // namespace

namespace {

// Spent particle effects go back to their pool by themselves.
class SpawnedEffectTest : public SpawnPoolTest {
protected:
    // Component types are registered before Build, and the effects are put on the prefab after it.
    // With no stock made ahead, copies are made later and so include them.
    SpawnedEffectTest() {
        static const bool registered = [] {
            engine::ParticleEffect::Register();
            VintrelSpawnPoolReturnParticle::Register();
            return true;
        }();
        EXPECT_TRUE(registered);
        Build(0, 0);
        // The effect plays 0.5 s, its spark child 1 s.
        auto* own = prefab->AddComponent<engine::ParticleEffect>();
        own->duration = 0.5f;
        // The spark is a child of the prefab, so each copy brings its own. It outlasts the parent
        // effect by half a second.
        engine::Object* spark = stepper.Scene().CreateObject("Spark", prefab);
        spark->AddComponent<engine::ParticleEffect>()->duration = 1;
        prefab->AddComponent<VintrelSpawnPoolReturnParticle>();
    }
    // Reads the entry's in-use list, which is what tells an object handed out from one taken back.
    bool InUse(engine::Object* object) {
        const auto& inUse = Entry().runtimeInUseObjectArray;
        return std::find(inUse.begin(), inUse.end(), object) != inUse.end();
    }
};

TEST_F(SpawnedEffectTest, ASpentEffectReturnsItselfOnceItsChildrenAreSpentToo) {
    engine::Object* effect = overlord->getObjectFromPool("crate");
    ASSERT_NE(effect, nullptr);
    // The return component must have found its effect in the copy; without that it has nothing to
    // wait for.
    ASSERT_NE(effect->GetComponent<VintrelSpawnPoolReturnParticle>()->myParts.Get(), nullptr);
    // 0.75 s lies between the parent's 0.5 s and the spark's 1 s. The next step brings the total
    // to 1.15 s, past both.
    stepper.StepSeconds(0.75);
    EXPECT_TRUE(InUse(effect)) << "its own part is spent, the spark still plays";
    EXPECT_TRUE(effect->ActiveSelf());
    stepper.StepSeconds(0.4);
    EXPECT_FALSE(InUse(effect));
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->Parent(), &pool->GetObject());
    // A second return of the same object would log an error, so a clean log shows that it went
    // back just once.
    EXPECT_EQ(log.Count("ERROR"), 0) << log.All();

    // Handed out again it plays from its start, and returns again once spent.
    EXPECT_EQ(overlord->getObjectFromPool("crate"), effect);
    stepper.StepSeconds(0.75);
    // Still out after 0.75 s of its second use. Had the effects carried on from their old time, it
    // would have been taken back at once.
    EXPECT_TRUE(InUse(effect));
    stepper.StepSeconds(0.4);
    EXPECT_FALSE(InUse(effect));
    EXPECT_EQ(log.Count("ERROR"), 0) << log.All();
}

TEST_F(SpawnedEffectTest, ALoopingEffectStaysOut) {
    // Set on the prefab before the hand-out, so that the copy is made with it.
    prefab->GetComponent<engine::ParticleEffect>()->loop = true;
    engine::Object* effect = overlord->getObjectFromPool("crate");
    ASSERT_NE(effect, nullptr);
    // Two seconds is well past both durations, so the loop alone keeps the effect alive and the
    // object out of the pool.
    stepper.StepSeconds(2);
    EXPECT_TRUE(InUse(effect));
    EXPECT_TRUE(effect->GetComponent<engine::ParticleEffect>()->IsAlive(false));
}

} // namespace
