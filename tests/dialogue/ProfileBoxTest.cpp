// The portrait box over the built demo content: portraits from templates and from scene sprites,
// frame colours and fades, the idle and showcase loops, and the printer's talk animation.
#include "src/dialogue/ProfileBox.h"
#include "src/render/AnimationManager.h"
#include "src/render/RenderComponents.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/SpriteHighlight.h"
#include "tests/dialogue/PrinterFixture.h"

#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

namespace printertest {
namespace {

using game::ProfileBox;
using game::TazzleSprite;

// Alpha counts here, and the tolerance of 0.0001 is far below the steps between the colours used,
// so a fade must really have ended to pass.
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Used in failure messages; std::to_string prints six decimals, enough to show a difference that
// `Near` rejects.
std::string Describe(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Gives each test a fresh box with its two frame sprites and the built content as current
// resources; the stage's dialogue director answers with the same box, which is how the printer's
// tests reach it.
class ProfileBoxTest : public PrinterFixture {
protected:
    ProfileBoxTest() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        ProfileBox::Register();
        builtContent = std::make_unique<engine::Resources>(contentDir);
        // Remembered before the switch, because the destructor must put it back before
        // `builtContent` is freed.
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(builtContent.get());
        sheet = builtContent->Load<game::TazzleSpriteSheet>("Sprites/Portraits");

        engine::Object* boxObject = stepper.Scene().CreateObject("ProfileBox");
        MakeSprite("Lines", "ProfileLines", boxObject);
        MakeSprite("Light", "ProfileLight", boxObject);
        box = boxObject->AddComponent<ProfileBox>();
        stage.dialogue.portraitBox = box;
        stepper.Step();
    }
    ~ProfileBoxTest() override {
        if (builtContent) {
            engine::Resources::SetCurrent(previous);
        }
    }

    // With a null parent the sprite stands outside the box, which is how the tests make scene
    // sprites that the box may borrow but does not own.
    TazzleSprite* MakeSprite(const std::string& name, const std::string& row, engine::Object* parent) {
        engine::Object* object = stepper.Scene().CreateObject(name, parent);
        auto* sprite = object->AddComponent<TazzleSprite>();
        // The loaded sheet is shared as const and the sprite's field is not, hence the cast; the
        // sprites share one sheet, so changing it through one would show in all.
        sprite->spriteSheet = std::const_pointer_cast<game::TazzleSpriteSheet>(sheet);
        sprite->SetSprite(row);
        return sprite;
    }

    // Returns every live portrait under the box and not just the first, so a leftover one shows up
    // in the comparison. Those already marked for destruction are skipped.
    std::vector<std::string> PortraitNames() const {
        std::vector<std::string> names;
        for (const engine::Object* child : box->GetObject().Children()) {
            if (!child->IsDestroyed() && !child->IsDestroyPending() &&
                child->Name().find(ProfileBox::PORTRAIT_SUFFIX) != std::string::npos) {
                names.push_back(child->Name());
            }
        }
        return names;
    }

    std::unique_ptr<engine::Resources> builtContent;
    engine::Resources* previous = nullptr;
    std::shared_ptr<const game::TazzleSpriteSheet> sheet;
    ProfileBox* box = nullptr;
};

// Both calls fall in the same frame, so the second must replace a portrait that has not yet lived
// through a step.
TEST_F(ProfileBoxTest, ShowingTwiceLeavesOnePortraitOfTheBox) {
    ASSERT_NE(sheet, nullptr);
    box->Show("Vyn");
    box->Show("Zarvo");
    stepper.Step();
    EXPECT_EQ(PortraitNames(), std::vector<std::string>{"Zarvo(Clone)_PROFILE_BOX"});
    ASSERT_NE(box->sprite.Get(), nullptr);
    EXPECT_EQ(box->sprite->getCurrentRowName(), "PortraitZarvo");
    EXPECT_EQ(box->sprite->ZLayer, ProfileBox::PORTRAIT_Z_LAYER);
    const engine::Vector3 local = box->sprite->GetObject().LocalPosition();
    EXPECT_EQ(local.x, 5);
    EXPECT_EQ(local.y, 5);
    EXPECT_EQ(local.z, 0);
    EXPECT_TRUE(box->show);
    EXPECT_TRUE(box->GetObject().ActiveSelf());
    EXPECT_NE(box->lines.Get(), nullptr);
    EXPECT_NE(box->lightLines.Get(), nullptr);
}

TEST_F(ProfileBoxTest, HidingDestroysTheBoxPortraitButNeverASceneSprite) {
    TazzleSprite* neighbour = MakeSprite("Neighbour", "PortraitZarvo", nullptr);
    // A target is looked up by name among the sprites the animation service manages, so the
    // neighbour must be listed before `SetTarget`.
    game::AnimationManager::Instance().SetSprites({neighbour});
    box->Show("Vyn");
    // Taking a target replaces the box's own portrait: none is left under the box, and `sprite`
    // now points at the neighbour.
    box->SetTarget("Neighbour");
    stepper.Step();
    EXPECT_TRUE(PortraitNames().empty());
    EXPECT_EQ(box->sprite.Get(), neighbour);

    // Filled in first so that the empty value read after hiding is known to come from `Hide`. With
    // a target set, hiding clears `show` but keeps the box object active.
    game::Memory::Set("currProfile", "Vyn");
    box->Hide();
    stepper.Step();
    EXPECT_FALSE(neighbour->IsDestroyed());
    EXPECT_TRUE(box->GetObject().ActiveSelf());
    EXPECT_FALSE(box->show);
    EXPECT_EQ(Var("currProfile"), "");

    // Without a target, hiding takes the box away.
    box->Show("Vyn");
    box->Hide();
    stepper.Step();
    EXPECT_TRUE(PortraitNames().empty());
    EXPECT_FALSE(box->GetObject().ActiveSelf());
}

// The neighbour has no parent, so the loop over the box's children covers only what the box itself
// would draw, its frame sprites included, and all of it must be inactive while `show` is true. An
// empty target name then lets go of the borrowed sprite.
TEST_F(ProfileBoxTest, ShowWithoutANameOverATargetShowsOnlyTheSceneSprite) {
    game::AnimationManager::Instance().SetSprites({MakeSprite("Neighbour", "PortraitZarvo", nullptr)});
    box->SetTarget("Neighbour");
    ASSERT_NE(box->sprite.Get(), nullptr);
    box->Show(nullptr);
    EXPECT_TRUE(box->show);
    for (const engine::Object* child : box->GetObject().Children()) {
        EXPECT_FALSE(child->ActiveSelf()) << child->Name();
    }
    box->SetTarget("");
    EXPECT_EQ(box->sprite.Get(), nullptr);
    EXPECT_TRUE(box->target.empty());
}

TEST_F(ProfileBoxTest, ABorrowedSpriteComesFromTheAnimationServiceAndStopsRepeating) {
    TazzleSprite* listed = MakeSprite("Neighbour", "PortraitZarvo", nullptr);
    MakeSprite("Stranger", "PortraitZarvo", nullptr); // in the scene, not managed
    game::AnimationManager& animations = game::AnimationManager::Instance();
    animations.SetSprites({listed});
    // The name appears twice on purpose: borrowing must remove every entry for it and leave the
    // others alone.
    animations.repeatingSprites = {"Neighbour", "Other", "Neighbour"};

    box->SetTarget("Neighbour");
    EXPECT_EQ(box->sprite.Get(), listed);
    EXPECT_EQ(animations.repeatingSprites, std::vector<std::string>{"Other"});

    // A name the service does not list gives no sprite even though such an object is in the scene,
    // yet `target` still keeps the name.
    box->SetTarget("Stranger");
    EXPECT_EQ(box->sprite.Get(), nullptr);
    EXPECT_EQ(box->target, "Stranger");
}

// The flag takes effect when a portrait is shown: the first one has a highlight with an empty
// sprite list, and only the one shown after setting the flag gets the four outline sprites.
TEST_F(ProfileBoxTest, AHighlightedPortraitIsOutlined) {
    box->Show("Vyn");
    ASSERT_NE(box->highlight.Get(), nullptr);
    EXPECT_TRUE(box->highlight->highlightSprites.empty());
    box->highlightSprite = true;
    box->Show("Zarvo");
    stepper.Step();
    ASSERT_NE(box->highlight.Get(), nullptr);
    EXPECT_EQ(box->highlight->highlightSprites.size(), 4u);
    EXPECT_EQ(box->highlight->parent.Get(), box->sprite.Get());
}

// The largest channel stays and each other one moves to a fifth of its distance from it. For (0.5,
// 0.25, 0) that is 0.5 - 0.2 * 0.25 = 0.45 and 0.5 - 0.2 * 0.5 = 0.4. Grey and black have no
// saturation to lose and come back unchanged, as does alpha.
TEST(ProfileBoxShiftTint, LowersSaturationToAFifth) {
    struct Case {
        engine::Color in;
        engine::Color out;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0, 1}, {1, 0.8f, 0.8f, 1}},
        {{0.5f, 0.25f, 0, 0.5f}, {0.5f, 0.45f, 0.4f, 0.5f}},
        {{0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}},
        {{0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(ProfileBox::ShiftTint(c.in), c.out)) << Describe(ProfileBox::ShiftTint(c.in));
    }
}

TEST_F(ProfileBoxTest, ColoursAtOnceAndFaded) {
    box->Show("Vyn");
    // A time of 0 applies at once, with no frame stepped. The single colour goes to the lines, and
    // the light gets its `ShiftTint`, here (1, 0.8, 0.8).
    box->SetColor({1, 0, 0, 1}, 0);
    EXPECT_TRUE(Near(box->LineColor(), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(box->LightColor(), {1, 0.8f, 0.8f, 1})) << Describe(box->LightColor());

    // Halfway through the one-second fade, the lines' blue has gone from 0 to about 0.5 and the
    // light's green from 0.8 to about 0.9. The 0.05 allows for the fade being a frame or so off.
    box->SetColors({0, 0, 1, 1}, {0, 1, 0, 1}, 1.0f);
    stepper.StepSeconds(0.5);
    EXPECT_NEAR(box->LineColor().b, 0.5f, 0.05f);
    EXPECT_NEAR(box->LightColor().g, 0.9f, 0.05f);
    // A second fade ends the first: the lines end at its colour.
    box->SetColor({0, 1, 0, 1}, 0.5f);
    // The wait outlasts both the new fade and the half second the first one had left, so these are
    // final colours; a first fade still at work would pull the lines to blue.
    stepper.StepSeconds(1.0);
    EXPECT_TRUE(Near(box->LineColor(), {0, 1, 0, 1})) << Describe(box->LineColor());
    EXPECT_TRUE(Near(box->LightColor(), ProfileBox::ShiftTint({0, 1, 0, 1})));

    box->SetSpriteColor({0.5f, 0.5f, 0.5f, 1}, 0.25f);
    stepper.StepSeconds(0.5);
    EXPECT_TRUE(Near(box->sprite->tintColor, {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ProfileBoxTest, AnimationsOfThePortrait) {
    // A request made with no portrait is dropped, not kept for the next `Show`.
    box->PlayAnimation("blink");
    EXPECT_EQ(box->CurrentAnimation(), ""); // nothing is shown yet
    box->Show("Vyn");
    // Several animations play as one whose name is the parts joined without a separator, so the
    // result reads `blinksmile`.
    box->PlayAnimations({"blink", "smile"});
    stepper.Step();
    EXPECT_EQ(box->CurrentAnimation(), "blinksmile");
    // A name the portrait has no animation for clears the current one instead of letting the
    // previous animation carry on.
    box->PlayAnimation("cartwheel");
    EXPECT_EQ(box->currAnimation, "");
    EXPECT_FALSE(box->IsPlaying());
    box->PlayAnimation("talk");
    stepper.Step();
    EXPECT_EQ(box->CurrentAnimation(), "talk");
    // Stopping keeps the animation's name inside the box, so `Resume` can bring back `talk`
    // without being told it.
    box->Stop();
    EXPECT_EQ(box->CurrentAnimation(), "");
    box->Resume();
    EXPECT_EQ(box->CurrentAnimation(), "talk");
}

TEST_F(ProfileBoxTest, TheIdleLoopPlaysIdlesWithPausesUntilCleared) {
    box->Show("Vyn");
    box->SetIdles({"blink", "nod"}, "idle", 0.2f, 0.4f);
    box->Idle();
    std::set<std::string> seen;
    for (int frame = 0; frame < 600; ++frame) {
        stepper.Step();
        seen.insert(box->CurrentAnimation());
    }
    EXPECT_TRUE(box->playIdles);
    EXPECT_TRUE(seen.count("idle"));
    // Either idle will do, so the test does not depend on which one is picked.
    EXPECT_TRUE(seen.count("blink") || seen.count("nod"));
    // An empty name fails here too, so the loop may not leave a single stepped frame without an
    // animation.
    for (const std::string& name : seen) {
        EXPECT_TRUE(name == "idle" || name == "blink" || name == "nod") << name;
    }
    box->ClearIdle();
    // Two seconds, well over the longest pause of 0.4 s, so a loop still waiting out its pause
    // would show itself.
    for (int frame = 0; frame < 120; ++frame) {
        stepper.Step();
        EXPECT_EQ(box->CurrentAnimation(), "");
    }
}

// Three seconds is many times the 0.1 s pause, so an idle loop that survived the scripted
// animation would have replaced `talk` by then.
TEST_F(ProfileBoxTest, AnAnimationFromAScriptEndsTheIdleLoop) {
    box->Show("Vyn");
    box->SetIdles({"blink"}, "idle", 0.1f, 0.1f);
    box->Idle();
    stepper.Step(5);
    box->PlayAnimation("talk");
    stepper.StepSeconds(3);
    EXPECT_EQ(box->CurrentAnimation(), "talk");
    EXPECT_FALSE(box->playIdles);
}

TEST_F(ProfileBoxTest, StartShowsTheStartPortraitAndRunsTheShowcase) {
    engine::Object* other = stepper.Scene().CreateObject("ShowcaseBox");
    MakeSprite("Lines", "ProfileLines", other);
    MakeSprite("Light", "ProfileLight", other);
    auto* showcase = other->AddComponent<ProfileBox>();
    // These fields are set between adding the component and the first step, because the start
    // portrait, its colour and the showcase are taken up when the component starts.
    showcase->startSprite = "Zarvo";
    showcase->startColor = {1, 0, 0, 1};
    showcase->demoAnimations = {"smile"};
    showcase->demoStop = "stop";
    stepper.Step();
    ASSERT_NE(showcase->sprite.Get(), nullptr);
    EXPECT_TRUE(Near(showcase->LineColor(), {1, 0, 0, 1}));
    // The showcase animation, its stop, a wait of at least a second, and the showcase again.
    std::vector<std::string> sequence{showcase->currAnimation};
    // Runs parallel to `sequence`: entry i is the time at which animation i was first seen.
    std::vector<double> started{Now()};
    for (int frame = 0; frame < 240; ++frame) {
        stepper.Step();
        // Only changes are noted, so an animation lasting many frames gives one entry. The 240
        // frames, four seconds, must hold at least smile, stop and smile again.
        if (showcase->currAnimation != sequence.back()) {
            sequence.push_back(showcase->currAnimation);
            started.push_back(Now());
        }
    }
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence[0], "smile");
    EXPECT_EQ(sequence[1], "stop");
    EXPECT_EQ(sequence[2], "smile");
    // Measured from the start of the stop animation to the next showcase; the small slack absorbs
    // rounding in the summed frame times.
    EXPECT_GE(started[2] - started[1], 1.0 - 1e-6);
}

TEST_F(ProfileBoxTest, ThePrinterPlaysTheTalkAnimationWhileTalkingAndStopsAfter) {
    box->Show("Vyn");
    printer->SetText("<talk>Hello there, neighbour");
    // The text has 22 characters, so at 13 shown the printer is still at work. `FramesUntil` gives
    // -1 when it runs out of frames, which the comparison with 0 turns into a failure.
    ASSERT_GE(FramesUntil([&] { return Shown().size() > 12; }), 0);
    EXPECT_EQ(box->CurrentAnimation(), "talk");
    // Both flags must be down before the printer counts as finished; the box is then left on its
    // `stop` animation rather than with none.
    ASSERT_GE(FramesUntil([&] { return !printer->typing && !printer->runningQueue; }), 0);
    EXPECT_EQ(box->currAnimation, "stop");
}

TEST_F(ProfileBoxTest, APrinterWaitsForTheAnimationNamedByWaitAnim) {
    box->Show("Vyn");
    box->PlayAnimation("blink"); // 1.3 s
    // Set before the text, since the wait must already be in force when the first letter is due.
    printer->waitAnim = "blink";
    printer->SetText("abc");
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Shown(), ""); // the first letter waits before it is shown
    // After the half second about 0.8 s of the blink remain, 48 frames, so 30 leaves room and
    // still proves the wait. The -1 of a timeout fails as well. Once the wait is over the printer
    // clears `waitAnim` itself.
    ASSERT_GE(FramesUntilShown("abc"), 30);
    EXPECT_TRUE(printer->waitAnim.empty());
}

} // namespace
} // namespace printertest
