// The shooting grid's targets: behaviour changes and their draw, hits and damage animations, moves on
// the movement grid, shooting back, cover, scripts, deaths with their effects, graphs that lead
// nowhere, and the grid's hit sounds and links. Frames are stepped and the random source is seeded.
#include "tests/flow/GamesFixture.h"

#include "src/flow/SetTag.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/minigames/ScoreBoard.h"
#include "src/minigames/TargetBehaviors.h"
#include "src/minigames/TargetScripted.h"
#include "src/render/PixelMover.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

namespace {

using game::Memory;
using game::Target;
using game::TargetBehavior;
using game::TargetManager;
using HitType = TargetBehavior::HitType;
using Action = game::TargetScripted::TargetScriptAction;

// A 2 x 2 grid whose cells link by their set tags' manual layouts (the centre's left names a tag
// outside the grid), with sounds by hit type and a target of its own that must stay out of the game.
constexpr const char* kGrid = R"({"name": "ZapGrid",
  "components": [{"type": "ZapWidget", "reticle": "Reticle",
    "cells": [{"sprite": "Cells/center"}, {"sprite": "Cells/right"}, {"sprite": "Cells/top"},
              {"sprite": "Cells/topRight", "offset": [2, 3]}],
    "hitSounds": [{"hitType": 0, "sound": "Blip"}, {"hitType": 1, "sound": "Short"},
                  {"hitType": 2, "sound": "Long", "volume": 0.5}]}],
  "children": [
    {"name": "Cells", "children": [
      {"name": "center", "position": [0, 0], "components": [
        {"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24},
        {"type": "SetTag", "manualMenu": {"right": ["Cells/right"], "up": ["Cells/top"], "left": ["Outside"]}}]},
      {"name": "right", "position": [24, 0], "components": [
        {"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24},
        {"type": "SetTag", "manualMenu": {"left": ["Cells/center"], "up": ["Cells/topRight"]}}]},
      {"name": "top", "position": [0, 24], "components": [
        {"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24},
        {"type": "SetTag", "manualMenu": {"down": ["Cells/center"], "right": ["Cells/topRight"]}}]},
      {"name": "topRight", "position": [24, 24], "components": [
        {"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24},
        {"type": "SetTag", "manualMenu": {"left": ["Cells/top"], "down": ["Cells/right"]}}]}]},
    {"name": "Outside", "components": [{"type": "SetTag"}]},
    {"name": "Stowaway", "position": [4, 4], "components": [{"type": "Target"}]},
    {"name": "Reticle", "active": false}]})";

// Combines hand-built targets with the shared TargetManager, whose movement grid comes from kGrid.
// Tests wire behaviours into small graphs, start them with Begin, step frames and then read the
// targets, the cells and three counters fed by the manager's callbacks.
class TargetBehaviorTest : public commandtest::GamesFixture {
protected:
    TargetBehaviorTest() {
        // The components named in kGrid and those added by the tests have to be registered before
        // the grid is built from the template.
        game::SetTag::Register();
        TargetBehavior::Register();
        game::TargetStatic::Register();
        game::TargetMove::Register();
        game::TargetShoot::Register();
        game::TargetHit::Register();
        game::TargetEnter::Register();
        game::TargetExit::Register();
        game::TargetDeath::Register();
        game::TargetScripted::Register();
        game::ScoreBoard::Register();
        content.Write("Menus/ZapGrid.json", kGrid);
        // A fixed seed makes every random pick and duration repeat from run to run, so the
        // statistical checks cannot fail by chance now and then.
        engine::Random::SeedShared(11);
        manager.EnsureMovementGrid();
        manager.active = true;
        // The three callbacks count different things: shots that reach the player, hits that cost
        // a target a hitpoint, and deaths. A hit on an invulnerable target raises none of them.
        manager.onHit = [this] {
            ++playerHits;
        };
        manager.onTargetHit = [this] {
            ++targetHits;
        };
        manager.onKill = [this] {
            ++kills;
        };
    }

    // A target with an 8 x 8 hit area at the position (the cells' lower-left corners are at 0 and 24).
    Target* MakeTarget(const std::string& name, engine::Vector3 position, int hitpoints = 1) {
        game::TazzleSprite* sprite = AddSprite(name, setRoot);
        engine::Object& object = sprite->GetObject();
        object.SetLocalPosition(position);
        // The area reaches from the object's position to 8 units right and up, so a target at (4,
        // 4) covers 4 to 12 and lies wholly inside the first 24-unit cell.
        game::CursorCollider::OwnOrBox(object, {8, 8}, {4, 4});
        auto* target = object.AddComponent<Target>();
        target->sprite = sprite;
        target->hitpoints = hitpoints;
        return target;
    }
    template <class B>
    B* Add(Target* target) {
        return target->GetObject().AddComponent<B>();
    }
    // Starts the target in the behaviour (its component starts at the next frame).
    void Begin(Target* target, TargetBehavior* first) {
        // This must be set before the component's first frame. One step starts every waiting
        // target, so a test with several sets this field by hand on the others and calls Begin for
        // the last.
        target->startingBehavior = first;
        stepper.Step();
    }
    TargetManager::MovementCell* Cell(int index) {
        // The index follows the order of "cells" in kGrid: 0 center, 1 right, 2 top, 3 topRight.
        // It is not range-checked here.
        return manager.movementGrid[static_cast<std::size_t>(index)].get();
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (int channel = 0; channel < game::AudioManager::MAX_CHANNELS; ++channel) {
            // A channel may have no source, so that is ruled out before asking whether its clip
            // plays. Names come in channel order, and a clip on two channels appears twice, which
            // lets a test prove a sound was played once.
            if (audio->Source(channel) != nullptr && audio->clipIsPlaying(channel)) {
                names.push_back(ClipOn(channel));
            }
        }
        return names;
    }
    game::ZapWidget* OpenGrid() {
        Run("<zapGrid>");
        stepper.Step();
        // Set again after the grid has opened, so playerHits keeps counting whatever handler the
        // opening left in place.
        manager.onHit = [this] {
            ++playerHits;
        };
        // Null when no widget opened, which the tests assert before using it.
        return manager.zapWidget.Get();
    }
    game::SetMenu::SetMenuItem* Item(game::ZapWidget& widget, const std::string& name) {
        // Matches the object's own name, "center", and not the path "Cells/center" used in the
        // template. Returns null when nothing matches.
        for (const auto& item : widget.menuItems) {
            if (item->Item()->Name() == name) {
                return item.get();
            }
        }
        return nullptr;
    }

    // The manager outlives a single test, while the counters below start at zero with each new
    // fixture.
    TargetManager& manager = TargetManager::Instance();
    int playerHits = 0;
    int targetHits = 0;
    int kills = 0;
};

// ---- The movement grid ------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, TheMovementGridTakesTheCellsPositionsAndManualLinksButNotTheCopysTargets) {
    ASSERT_EQ(manager.movementGrid.size(), 4u);
    EXPECT_EQ(Cell(0)->position, (engine::Vector2{0, 0}));
    // The topRight cell sits at (24, 24) and its offset of (2, 3) makes (26, 27).
    EXPECT_EQ(Cell(3)->position, (engine::Vector2{26, 27})) << "the cell's offset is added";
    EXPECT_EQ(Cell(0)->right, Cell(1));
    EXPECT_EQ(Cell(0)->up, Cell(2));
    EXPECT_EQ(Cell(0)->left, nullptr) << "a listed tag outside the grid links nothing";
    EXPECT_EQ(Cell(0)->down, nullptr);
    EXPECT_EQ(Cell(3)->left, Cell(2));
    EXPECT_EQ(Cell(3)->down, Cell(1));
    EXPECT_TRUE(manager.targets.empty()) << "the template copy's own target stays out of the game";
    EXPECT_FALSE(manager.zapWidget);
    // A target takes the nearest cell.
    Target* drone = MakeTarget("Drone", {20, 3, 0});
    // (20, 3) is 5 units from the right cell at (24, 0) but about 20 from the centre at (0, 0), so
    // the nearest cell is the right one.
    EXPECT_EQ(manager.CurrentCell(drone), Cell(1));
    // The grid opened for play links its items the same way.
    game::ZapWidget* widget = OpenGrid();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Item(*widget, "center")->right, Item(*widget, "right"));
    EXPECT_EQ(Item(*widget, "center")->left, nullptr);
    EXPECT_EQ(Item(*widget, "topRight")->down, Item(*widget, "right"));
}

// ---- The draw of the next behaviour -----------------------------------------------------------------

TEST_F(TargetBehaviorTest, CandidatesAreDrawnByPriorityAndOneWithBothHitFlagsNever) {
    Target* drone = MakeTarget("Drone", {2, 2, 0});
    auto* start = Add<TargetBehavior>(drone);
    auto* rare = Add<game::TargetStatic>(drone);
    auto* common = Add<game::TargetStatic>(drone);
    auto* never = Add<game::TargetStatic>(drone);
    // An entry is the behaviour, its priority, then two flags: only after a hit, only without a
    // hit. Priority n puts n + 1 tickets in the pool, and with both flags set neither situation
    // fits, so even priority 5 gives none.
    start->behaviors = {{rare, 0}, {common, 2}, {never, 5, true, true}};
    Begin(drone, start);
    std::map<TargetBehavior*, int> drawn;
    for (int i = 0; i < 800; ++i) {
        // Put back by hand each round so that every draw is made from the same list;
        // ChangeBehavior then records start as the last behaviour.
        drone->currBehavior = start;
        drone->ChangeBehavior();
        ++drawn[drone->currBehavior.Get()];
    }
    EXPECT_EQ(drawn[never], 0);
    EXPECT_EQ(drone->nextBehaviors.size(), 4u) << "priority 0 once, priority 2 three times";
    // One ticket against three gives about 200 and 600 of the 800 draws. The tolerance allows
    // ratios from 2.5 to 3.5.
    EXPECT_NEAR(static_cast<double>(drawn[common]) / drawn[rare], 3.0, 0.5);
    EXPECT_EQ(drone->lastBehavior.Get(), start);
}

// The targets' timings and picks come from a stream of their own: what the rest of the game draws
// (a page of dialogue's talk sounds, say) does not move the drones a seed gives.
TEST_F(TargetBehaviorTest, TheTargetsDrawFromTheirOwnStreamWhateverElseTheGameDraws) {
    Target* drone = MakeTarget("Drone", {2, 2, 0});
    auto* start = Add<TargetBehavior>(drone);
    auto* first = Add<TargetBehavior>(drone);
    auto* second = Add<TargetBehavior>(drone);
    // Equal priorities of 0 give a pool of exactly two tickets, one for each behaviour.
    start->behaviors = {{first, 0}, {second, 0}};
    for (TargetBehavior* behaviour : {first, second}) {
        behaviour->minTimeForBehavior = 1;
        behaviour->maxTimeForBehavior = 3;
    }
    Begin(drone, start);
    for (const std::uint64_t seed : {3u, 4u, 23u}) {
        engine::Random::SeedShared(seed);
        // A second copy of the targets' stream, taken right after seeding. It has to be drawn from
        // in the same order as the game does: the pick first, then the two durations.
        engine::Random expected = engine::Random::Stream(game::kTargetStream);
        // These draws advance only the shared stream. If the targets used it too, the pick and the
        // duration below would no longer match.
        for (int i = 0; i < 57; ++i) {
            engine::Random::Shared().Value();
        }
        drone->currBehavior = start;
        drone->ChangeBehavior();
        // The draw is scaled to 0 to 999 and taken modulo the pool size: 0.4137 gives 413, which
        // is odd, so the second behaviour is picked.
        TargetBehavior* picked = static_cast<std::size_t>(expected.Value() * 1000) % 2 == 0 ? first : second;
        EXPECT_EQ(drone->currBehavior.Get(), picked) << seed;
        // Its duration was drawn twice (Reset, then Setup): the second draw is the one it keeps.
        expected.Value();
        // Maps a draw onto the range from 1 to 3 seconds; 0.25 would give 1.5.
        EXPECT_FLOAT_EQ(picked->timeForBehavior, 1 + expected.Value() * 2) << seed;
    }
}

TEST_F(TargetBehaviorTest, ASingleHitFlagKeepsItsEntryForDrawsThatFollowAHitOrForThoseThatDoNot) {
    struct Case {
        const char* name;
        bool hit;       // the target is struck before the draw
        bool flinch;    // the hit goes through a hit behaviour that returns to the one before
        bool drawTwice; // a second draw follows the first without a new hit
        bool afterHitDrawn;
        bool withoutHitDrawn;
    };
    const Case cases[] = {
        {"NoHit", false, false, false, false, true},
        {"HitThatChangesNothing", true, false, false, true, false},
        {"HitThroughAFlinchAndBack", true, true, false, true, false},
        {"TheNextDrawFollowsNoHit", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        Target* drone = MakeTarget(c.name, {2, 2, 0}, 3);
        auto* start = Add<TargetBehavior>(drone);
        auto* plain = Add<game::TargetStatic>(drone);
        auto* afterHit = Add<game::TargetStatic>(drone);
        auto* withoutHit = Add<game::TargetStatic>(drone);
        auto* flinch = Add<TargetBehavior>(drone);
        // Invulnerable so that 200 rounds of hits use up no hitpoints. Such a hit still counts as
        // a hit for the draw.
        start->invulnerable = true;
        // Each entry has two tickets, and either the second or the third is left out of a draw, so
        // plain and the eligible one should each win about half of the 200 rounds.
        start->behaviors = {{plain, 1}, {afterHit, 1, true, false}, {withoutHit, 1, false, true}};
        start->hitBehavior = c.flinch ? flinch : nullptr;
        // Going back to the previous behaviour is not a draw, so it must not use up the memory of
        // the hit; the draw after it still has to see it.
        flinch->returnToLast = true;
        Begin(drone, start);
        std::map<TargetBehavior*, int> drawn;
        for (int i = 0; i < 200; ++i) {
            drone->currBehavior = start;
            if (c.hit) {
                drone->Hit();
            }
            if (c.flinch) {
                ASSERT_EQ(drone->currBehavior.Get(), flinch) << c.name;
                // Returns from the flinch to start. The draw that is counted comes afterwards.
                drone->ChangeBehavior();
                ASSERT_EQ(drone->currBehavior.Get(), start) << c.name;
            }
            drone->ChangeBehavior();
            if (c.drawTwice) {
                // The first draw consumed the hit, so this one must treat the target as not
                // struck. Only the result of the second draw is counted.
                drone->currBehavior = start;
                drone->ChangeBehavior();
            }
            ++drawn[drone->currBehavior.Get()];
        }
        EXPECT_GT(drawn[plain], 0) << c.name;
        // Whether an entry was drawn at all is what matters here, not how often.
        EXPECT_EQ(drawn[afterHit] > 0, c.afterHitDrawn) << c.name;
        EXPECT_EQ(drawn[withoutHit] > 0, c.withoutHitDrawn) << c.name;
        EXPECT_EQ(drone->hitpoints, 3) << c.name;
    }
}

TEST_F(TargetBehaviorTest, GraphsThatLeadNowhereStopTheTargetWithOneLogLineAndInstantCyclesStepOnePerFrame) {
    Target* empty = MakeTarget("Empty", {2, 2, 0});
    auto* lonely = Add<TargetBehavior>(empty);
    Begin(empty, lonely);
    Target* broken = MakeTarget("Broken", {2, 2, 0});
    auto* pointsAway = Add<TargetBehavior>(broken);
    Target* other = MakeTarget("Other", {2, 2, 0});
    // One candidate sits on a different target and the other is null, so neither can be switched
    // to.
    pointsAway->behaviors = {{Add<game::TargetStatic>(other), 1}, {nullptr, 1}};
    Begin(broken, pointsAway);
    Target* back = MakeTarget("Back", {2, 2, 0});
    auto* goesBack = Add<TargetBehavior>(back);
    goesBack->returnToLast = true;
    Begin(back, goesBack);

    // Many frames pass so that a message repeated on every update would show up as a count above
    // one.
    stepper.Step(30);
    for (const char* line :
         {"--- Target Empty: its TargetBehavior has no next behaviour; the target stays in it",
          "--- Target Broken: its TargetBehavior names a behaviour that is not on the target",
          "--- Target Back: its TargetBehavior goes back, but there is no behaviour before it"}) {
        EXPECT_EQ(log.Count(line), 1) << line << "\n" << log.All();
    }
    EXPECT_EQ(empty->currBehavior.Get(), lonely);
    EXPECT_EQ(broken->currBehavior.Get(), pointsAway);

    // Two behaviours that are each done at once and name each other: one change per step.
    Target* spinner = MakeTarget("Spinner", {2, 2, 0});
    auto* a = Add<TargetBehavior>(spinner);
    auto* b = Add<TargetBehavior>(spinner);
    // Following such a cycle to its end within one step would never return, so a step has to stop
    // after one change.
    a->behaviors = {{b, 1}};
    b->behaviors = {{a, 1}};
    Begin(spinner, a);
    std::vector<TargetBehavior*> seen;
    for (int i = 0; i < 4; ++i) {
        stepper.Step();
        seen.push_back(spinner->currBehavior.Get());
    }
    // With one change per step the behaviours alternate, so frames two apart agree and
    // neighbouring frames differ.
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
    EXPECT_NE(seen[0], seen[1]);
}

// ---- Hits ---------------------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, AHitCostsAHitpointUnlessInvulnerableAndSwitchesToTheHitOrDeathBehaviour) {
    struct Case {
        const char* name;
        bool invulnerable;
        int hitpoints;
        bool withDeath;
        bool withHit;
        int hitpointsAfter;
        int reported;
        const char* next; // "death", "hit" or "same"
    };
    // Losing a hitpoint and changing behaviour are separate matters: invulnerability prevents the
    // loss and the report but not the flinch. At zero hitpoints the death behaviour is preferred,
    // and without one the hit behaviour is used.
    const Case cases[] = {
        {"InvulnerableStillFlinches", true, 2, true, true, 2, 0, "hit"},
        {"LastHitpointDies", false, 1, true, true, 0, 1, "death"},
        {"LastHitpointWithoutDeathFlinches", false, 1, false, true, 0, 1, "hit"},
        {"NeitherStays", false, 3, false, false, 2, 1, "same"},
    };
    for (const Case& c : cases) {
        // All the cases run in one fixture, so the counter starts again for each.
        targetHits = 0;
        Target* drone = MakeTarget(c.name, {2, 2, 0}, c.hitpoints);
        auto* waiting = Add<game::TargetStatic>(drone);
        auto* flinch = Add<game::TargetHit>(drone);
        auto* dying = Add<game::TargetDeath>(drone);
        waiting->invulnerable = c.invulnerable;
        waiting->hitBehavior = c.withHit ? flinch : nullptr;
        waiting->deathBehavior = c.withDeath ? dying : nullptr;
        Begin(drone, waiting);
        drone->Hit();
        EXPECT_EQ(drone->hitpoints, c.hitpointsAfter) << c.name;
        EXPECT_EQ(targetHits, c.reported) << c.name;
        const std::string next = c.next;
        // The casts give the branches one common pointer type, which the conditional operator
        // needs for different derived classes.
        TargetBehavior* expected = next == "death" ? static_cast<TargetBehavior*>(dying)
                                   : next == "hit" ? static_cast<TargetBehavior*>(flinch)
                                                   : static_cast<TargetBehavior*>(waiting);
        EXPECT_EQ(drone->currBehavior.Get(), expected) << c.name;
        if (next == "death") {
            EXPECT_EQ(flinch->hp, 0);
            // The test never sets this on the death behaviour, so it comes from entering it. It
            // keeps a dying target from being hit to death again.
            EXPECT_TRUE(dying->invulnerable);
        }
    }
}

TEST_F(TargetBehaviorTest, TheDamageAnimationIsTheLargestHpNotAboveTheTargetsHitpoints) {
    struct Case {
        int hp;
        std::string expected;
    };
    Target* drone = MakeTarget("Drone", {2, 2, 0});
    auto* behaviour = Add<TargetBehavior>(drone);
    // The target is never started here, so the behaviour is linked to it by hand before Play.
    behaviour->parent = drone;
    // Each entry is an animation name and its hp threshold. With hp 2 both "blink" and "walk" fit
    // equally well and the later one wins; with hp 5 the highest threshold, 3, is used; with hp 0
    // nothing fits and the name is empty.
    const TargetBehavior::TargetAnimation anims{{{"once", 3}, {"blink", 2}, {"walk", 2}, {"missing", 1}}};
    for (const Case& c :
         {Case{3, "once"}, Case{2, "walk"}, Case{5, "once"}, Case{1, "missing"}, Case{0, ""}}) {
        behaviour->hp = c.hp;
        EXPECT_EQ(behaviour->Play(anims), c.expected) << c.hp;
        EXPECT_EQ(behaviour->lastAnimation, c.expected) << c.hp;
    }
    // A name the sprite lacks plays nothing: the behaviour counts its animation as finished.
    EXPECT_TRUE(behaviour->AnimationFinished());
    behaviour->hp = 3;
    behaviour->Play(anims);
    // "once" is a clip that ends: it is still running right after Play and has finished half a
    // second later.
    EXPECT_FALSE(behaviour->AnimationFinished());
    stepper.StepSeconds(0.5);
    EXPECT_TRUE(behaviour->AnimationFinished());
}

// ---- Moving -------------------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, AMoveWalksToAFreeNeighbourAndABoxedInMoveIsDoneAtOnce) {
    Target* drone = MakeTarget("Drone", {4, 4, 0});
    auto* move = Add<game::TargetMove>(drone);
    auto* wait = Add<game::TargetStatic>(drone);
    move->behaviors = {{wait, 1}};
    // From the centre this leaves only the right cell, so the outcome does not depend on a random
    // choice.
    move->vertical = false;
    move->speed = 2;
    ASSERT_EQ(manager.CurrentCell(drone), Cell(0));
    Begin(drone, move);
    // The centre's only horizontal neighbour is the right cell; the cell changes at once.
    EXPECT_EQ(manager.CurrentCell(drone), Cell(1));
    // The old cell is given up when the walk starts and not when it ends, so another target could
    // take it straight away.
    EXPECT_EQ(Cell(0)->targets.size(), 0u);
    EXPECT_FALSE(move->done);
    stepper.StepSeconds(0.6);
    // The target moves by the distance between the cells, 24, and keeps its place within the cell:
    // 4 becomes 28.
    EXPECT_EQ(drone->GetObject().LocalPosition().x, 28);
    EXPECT_EQ(drone->currBehavior.Get(), wait) << "done when the walk ended";

    // Boxed in: the only neighbours hold targets.
    Target* blocker = MakeTarget("Blocker", {4, 28, 0});
    ASSERT_EQ(manager.CurrentCell(blocker), Cell(2));
    Target* boxed = MakeTarget("Boxed", {4, 4, 0});
    auto* stuck = Add<game::TargetMove>(boxed);
    auto* rest = Add<game::TargetStatic>(boxed);
    stuck->behaviors = {{rest, 1}};
    // Only up and down remain. Up is the blocker's cell and the centre has no link down, so there
    // is nowhere to go.
    stuck->horizontal = false;
    Begin(boxed, stuck);
    // A move that cannot start has to report itself done, or the target would wait forever for a
    // walk to end.
    EXPECT_TRUE(stuck->done);
    EXPECT_EQ(manager.CurrentCell(boxed), Cell(0));
    stepper.Step();
    EXPECT_EQ(boxed->currBehavior.Get(), rest);
    // With overlap allowed it walks in beside the blocker.
    stuck->canOverlap = true;
    // Assigning the behaviour directly runs none of its start code, so Setup is called by hand to
    // choose the cell again.
    boxed->currBehavior = stuck;
    stuck->Setup();
    EXPECT_EQ(manager.CurrentCell(boxed), Cell(2));
    EXPECT_EQ(Cell(2)->targets.size(), 2u);
}

// ---- Shooting and cover -------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, AShotAtThePlayerComesOnceAfterItsTimeAndNeverFromCover) {
    for (const bool inCover : {false, true}) {
        playerHits = 0;
        Target* drone = MakeTarget(inCover ? "Hidden" : "Open", {2, 2, 0});
        auto* shoot = Add<game::TargetShoot>(drone);
        auto* wait = Add<game::TargetStatic>(drone);
        shoot->behaviors = {{wait, 1}};
        // Equal bounds make the time exactly half a second whatever the random draw gives.
        shoot->minTimeForBehavior = shoot->maxTimeForBehavior = 0.5f;
        // A threshold of 0 lets the animation fit any number of hitpoints.
        shoot->fire = {{{"once", 0}}};
        shoot->fireSound = {"Blip"};
        if (inCover) {
            engine::Object* wall = stepper.Scene().CreateObject("Wall", setRoot);
            auto* box = wall->AddComponent<game::BoxCollider2D>();
            // With its offset the box spans 0 to 10 and so holds the target's whole area, which
            // runs from 2 to 10.
            box->size = {10, 10};
            box->offset = {5, 5};
            drone->cover = {box};
        }
        EXPECT_EQ(drone->InCover(), inCover);
        Begin(drone, shoot);
        // The checks fall at about 0.3, 0.8 and 1.8 seconds: before the shot, after it, and late
        // enough to notice a second one.
        stepper.StepSeconds(0.3);
        EXPECT_EQ(playerHits, 0);
        stepper.StepSeconds(0.5);
        EXPECT_EQ(playerHits, inCover ? 0 : 1) << inCover;
        // A covered target still finishes its shooting behaviour and moves on; only the hit on the
        // player is left out.
        EXPECT_EQ(drone->currBehavior.Get(), wait) << inCover;
        stepper.StepSeconds(1);
        EXPECT_EQ(playerHits, inCover ? 0 : 1) << inCover;
    }
}

TEST_F(TargetBehaviorTest, AShotSkipsTargetsInCoverAndSoundsItsHighestHitType) {
    Target* small = MakeTarget("Small", {4, 4, 0}, 3);
    auto* smallWait = Add<game::TargetStatic>(small);
    smallWait->hitType = HitType::hit;
    // Three overlapping targets share the centre cell, so a single shot there has to sort out all
    // of them.
    Target* big = MakeTarget("Big", {6, 6, 0}, 3);
    auto* bigWait = Add<game::TargetStatic>(big);
    bigWait->hitType = HitType::destroy;
    Target* hidden = MakeTarget("Hidden", {8, 8, 0}, 3);
    Add<game::TargetStatic>(hidden);
    engine::Object* wall = stepper.Scene().CreateObject("Wall", setRoot);
    auto* box = wall->AddComponent<game::BoxCollider2D>();
    box->size = {40, 40};
    hidden->cover = {box};
    // Set directly because the frame stepped by Begin for the big target starts this one as well.
    small->startingBehavior = smallWait;
    Begin(big, bigWait);
    game::ZapWidget* widget = OpenGrid();
    ASSERT_NE(widget, nullptr);
    widget->SetSelected(Item(*widget, "center"));
    widget->TriggerSelected();
    EXPECT_EQ(small->hitpoints, 2);
    // The shot is not used up by the first target it finds: each uncovered one in the cell loses a
    // hitpoint.
    EXPECT_EQ(big->hitpoints, 2);
    EXPECT_EQ(hidden->hitpoints, 3) << "a target in cover is never struck";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Long"})) << "the destroy sound, once";
    // A miss plays the sound of no hit type.
    stepper.StepSeconds(3.1);
    // Enough time has passed for the long clip to run out, so the list below can hold only the
    // sound of the new shot. No target stands in this cell.
    widget->SetSelected(Item(*widget, "topRight"));
    widget->TriggerSelected();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Blip"}));
}

TEST_F(TargetBehaviorTest, KeysWalkTheGridsManualLinksStayAtItsEdgesAndSelectFires) {
    // Stands in the topRight cell, where the walk below ends, and has two hitpoints so that one
    // shot leaves it alive.
    Target* drone = MakeTarget("Drone", {28, 28, 0}, 2);
    drone->startingBehavior = Add<game::TargetStatic>(drone);
    game::ZapWidget* widget = OpenGrid();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->Selected(), Item(*widget, "center"));
    struct Step {
        game::InputFlag key;
        const char* selected;
    };
    // The centre's left names a tag outside the grid: no link, so the reticle stays.
    for (const Step& step : {Step{game::InputFlag::LEFT, "center"}, Step{game::InputFlag::DOWN, "center"},
                             Step{game::InputFlag::RIGHT, "right"}, Step{game::InputFlag::RIGHT, "right"},
                             Step{game::InputFlag::UP, "topRight"}, Step{game::InputFlag::LEFT, "top"},
                             Step{game::InputFlag::RIGHT, "topRight"}}) {
        // A key follows only the selected cell's link in that direction. The second RIGHT finds
        // none on the right cell, so the selection stays and does not wrap round.
        widget->HandleInput(game::InputEvent(step.key));
        EXPECT_EQ(widget->Selected(), Item(*widget, step.selected)) << step.selected;
        // The reticle is attached to the selected item, so it has to change parent with every
        // move.
        EXPECT_EQ(widget->reticle->Parent(), widget->Selected()->Item()) << step.selected;
    }
    EXPECT_TRUE(widget->dpad);
    widget->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    EXPECT_EQ(drone->hitpoints, 1);
}

// ---- Scripts ------------------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, AScriptedAttackHitsOncePerPassAndAnExitTakesTheTargetOut) {
    Target* drone = MakeTarget("Drone", {4, 4, 0});
    auto* script = Add<game::TargetScripted>(drone);
    Action idle;
    idle.type = Action::Type::IDLE;
    idle.time = 0.2f;
    Action attack;
    attack.type = Action::Type::ATTACK;
    attack.time = 0.3f;
    // One pass lasts about 0.5 seconds, so the attacks land near 0.5 and 1.0. The checks at about
    // 0.45, 0.55 and 1.15 seconds see none, one and two.
    script->actions = {idle, attack};
    script->loopActions = true;
    // An index into the actions: each new pass begins with the idle again, which keeps the hits
    // half a second apart.
    script->loopStart = 0;
    Begin(drone, script);
    stepper.StepSeconds(0.45);
    EXPECT_EQ(playerHits, 0) << "the attack hits when it ends";
    stepper.StepSeconds(0.1);
    EXPECT_EQ(playerHits, 1);
    stepper.StepSeconds(0.6);
    EXPECT_EQ(playerHits, 2);

    Target* walker = MakeTarget("Walker", {4, 4, 0});
    auto* leave = Add<game::TargetScripted>(walker);
    Action move;
    move.type = Action::Type::MOVE;
    move.time = 0;
    move.direction = Action::Direction::UP;
    move.moveSpeed = 4;
    Action exit;
    exit.type = Action::Type::EXIT;
    exit.time = 0.1f;
    // The exit's 0.1 seconds must start only after the walk has ended. If they ran beside it, the
    // target would already be gone at the check after 0.3 seconds.
    leave->actions = {move, exit};
    Begin(walker, leave);
    // As with a plain move, the new cell is taken when the walk begins, before the target arrives.
    EXPECT_EQ(manager.CurrentCell(walker), Cell(2));
    stepper.StepSeconds(0.3);
    EXPECT_EQ(walker->GetObject().LocalPosition().y, 28);
    EXPECT_TRUE(manager.IsRegistered(walker));
    stepper.StepSeconds(0.2);
    EXPECT_FALSE(manager.IsRegistered(walker));
    // An exit both unregisters the target and switches its object off, without reporting a kill.
    EXPECT_FALSE(walker->GetObject().ActiveSelf());
    EXPECT_EQ(kills, 0) << "leaving is no kill";
}

TEST_F(TargetBehaviorTest, ATargetDestroyedMidBehaviourLeavesNoRoutineOrWalkRunning) {
    Target* drone = MakeTarget("Drone", {4, 4, 0});
    auto* script = Add<game::TargetScripted>(drone);
    Action move;
    move.type = Action::Type::MOVE;
    move.delayMove = 0.5f;
    move.direction = Action::Direction::RIGHT;
    script->actions = {move};
    Begin(drone, script);
    EXPECT_TRUE(script->invulnerable) << "until the delayed move starts";
    Target* mover = MakeTarget("Mover", {4, 28, 0});
    auto* walk = Add<game::TargetMove>(mover);
    walk->speed = 0.5f;
    Begin(mover, walk);
    // At this moment the drone is still inside its half-second delay and the mover is on its slow
    // walk, so both are destroyed with work pending.
    stepper.StepSeconds(0.2);
    stepper.Scene().Destroy(&drone->GetObject());
    stepper.Scene().Destroy(&mover->GetObject());
    // Well past the delay, so a routine left behind would have come due and touched a destroyed
    // target.
    stepper.StepSeconds(3);
    EXPECT_TRUE(manager.targets.empty());
    // Cells remember their occupants, so destroying a target must also remove it there, or the
    // cell would stay blocked for others.
    EXPECT_TRUE(Cell(1)->targets.empty());
    EXPECT_TRUE(Cell(3)->targets.empty());
    EXPECT_EQ(kills, 0);
}

// ---- Deaths -------------------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, ADeathEndsTheTargetOnceWithItsBombHealthAndRecharge) {
    Target* bomber = MakeTarget("Bomber", {4, 4, 0});
    auto* wait = Add<game::TargetStatic>(bomber);
    auto* death = Add<game::TargetDeath>(bomber);
    wait->deathBehavior = death;
    death->bomb = true;
    death->healthBoost = 3;
    death->recharge = 5;
    death->removeFromScene = true;
    // Fits at zero hitpoints, which is what the bomber has when it dies.
    death->death = {{{"once", 0}}};
    Target* bystander = MakeTarget("Bystander", {28, 4, 0}, 2);
    bystander->startingBehavior = Add<game::TargetStatic>(bystander);
    Begin(bomber, wait);
    // The health gain gives 4 + 3 = 7. The recharge would give 9 + 5 = 14 but the result is held
    // at 10.
    Memory::Set("$hp", 4);
    Memory::Set("$charge", 9);
    // Opening the grid for play brings the template's own target into the game, unlike the copy
    // used for movement. The bomb therefore has two others to hit.
    game::ZapWidget* widget = OpenGrid();
    ASSERT_NE(widget, nullptr);
    // The widget changes Memory through these names, so they must be set before the death pays out
    // its health and charge.
    widget->healthVariable = "$hp";
    widget->chargeVariable = "$charge";
    bomber->Hit();
    // The second hit meets the death behaviour, which is invulnerable, so it is neither counted
    // nor able to start the death again.
    bomber->Hit();
    EXPECT_EQ(kills, 0) << "the death animation plays first";
    stepper.StepSeconds(0.5);
    // The bomb hit every target: the bystander and the grid's own stowaway, which had one hitpoint.
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(bystander->hitpoints, 1);
    EXPECT_EQ(Memory::Get("$hp", "").Text(), "7");
    EXPECT_EQ(Memory::Get("$charge", "").Text(), "10");
    EXPECT_FALSE(bomber->GetObject().ActiveSelf());
    EXPECT_FALSE(manager.IsRegistered(bomber));
    EXPECT_EQ(targetHits, 3) << "the shot, the bystander and the stowaway: the dying bomber is invulnerable";
    // Further frames must not run the end of the death a second time, with another bomb and
    // another kill.
    stepper.StepSeconds(1);
    EXPECT_EQ(kills, 2);
}

// ---- The score board ----------------------------------------------------------------------------------

TEST_F(TargetBehaviorTest, TheScoreBoardCountsUpInASecondAndGlitchesPastItsDigits) {
    engine::Object* object = stepper.Scene().CreateObject("Board", setRoot);
    object->SetLocalPosition({10, 5, 0});
    object->AddComponent<game::TazzleText>();
    auto* board = object->AddComponent<game::ScoreBoard>();
    // The board shows a hundred times this variable: 1200 is displayed as 120000 and 3 as 300.
    board->variable = "$score";
    board->glitchable = true;
    engine::Object* followerObject = stepper.Scene().CreateObject("Follower", setRoot);
    followerObject->AddComponent<game::TazzleText>();
    auto* follower = followerObject->AddComponent<game::ScoreBoard>();
    // The follower has no variable and is not marked glitchable; it takes its state from the board
    // alone.
    follower->glitchIfGlitching = board;
    struct Case {
        const char* score;
        bool glitching;
    };
    // 1200 is the largest score here that still shows normally and 1201 is already too much. Text
    // that is not a number must end the glitch and not prolong it.
    for (const Case& c : {Case{"1200", false}, Case{"1201", true}, Case{"many", false}}) {
        Memory::Set("$score", c.score);
        // Two frames let the follower see the board's new state whichever of them updates first.
        stepper.Step(2);
        EXPECT_EQ(board->glitching, c.glitching) << c.score;
        EXPECT_EQ(follower->glitching, c.glitching) << c.score;
        if (!c.glitching) {
            // The place is checked only while the board is calm. After 1201 this also proves that
            // the end of a glitch leaves the text where it started.
            EXPECT_EQ(object->LocalPosition(), (engine::Vector3{10, 5, 0})) << c.score;
        }
    }
    // From 0 to 120000 in about a second; a lower score shows at once.
    board->internalScore = 0;
    Memory::Set("$score", "1200");
    stepper.StepSeconds(0.5);
    // Half of the way to 120000 is 60000; the margin of 10000 on either side allows for the length
    // of a frame.
    EXPECT_GT(board->internalScore, 50000);
    EXPECT_LT(board->internalScore, 70000);
    stepper.StepSeconds(0.6);
    // About 1.1 seconds have passed, so the count must have stopped exactly on the score and not
    // run beyond it.
    EXPECT_EQ(board->internalScore, 120000);
    EXPECT_EQ(board->textfield->Text(), "SCORE: 120000");
    Memory::Set("$score", "3");
    stepper.Step();
    // A single frame is enough because a drop is not counted down.
    EXPECT_EQ(board->internalScore, 300);
}

} // namespace
