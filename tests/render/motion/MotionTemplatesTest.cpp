// The movers, shakes, flicker and the text's user tags and blink character as template fields: what a
// scene file sets arrives on the copies, and bad values are refused with the file and the place.
#include "src/render/Flicker.h"
#include "src/render/PixelMover.h"
#include "src/render/RenderComponents.h"
#include "src/render/ScreenShaker.h"
#include "src/render/TazzleText.h"
#include "src/render/TestAnimation.h"

#include "engine/templates/Template.h"
#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Wraps the given text as the component list of a small object tree; several components go in as
// one string separated by commas. The children are what references in that text can name: Body
// carries a sprite, and Root holds Set, reached as Root/Set. Renaming one breaks goodComponents,
// and adding a child called Nowhere would spoil the refusal case that names it.
std::string TemplateWith(const std::string& rootComponents) {
    return R"({"name": "Stage", "components": [)" + rootComponents + R"(],
      "children": [{"name": "Root", "children": [{"name": "Set"}]},
                   {"name": "Body", "components": [{"type": "TazzleSprite"}]}]})";
}

// Fields left out here are tested as well: the first move point has no "relative", the shake has
// no "shakeX" and the "beep" row has no "IsValid", so the copy must show their defaults.
const char* const goodComponents = R"(
    {"type": "PixelMover", "sprite": "Body", "loopDefault": true, "pauseAtLoopEnd": true,
     "linkAnimationToSpeed": true, "animSpeedMod": 0.5, "defaultPath": [
       {"point": [8, 0], "time": 2, "wait": true, "animationToPlay": "walk", "flipHorizontal": true},
       {"point": [1, 2], "time": 0, "relative": false, "zDepth": 3, "randomAnimations": ["a", "b"],
        "randomTime": 0.5, "flipVertical": true}]},
    {"type": "ScreenShaker", "_sceneRoot": "Root", "_setRoot": "Root/Set",
     "_screenshakes": [{"speed": 40, "distance": 3, "duration": 1, "shakeY": true, "easing": 2}]},
    {"type": "Flicker", "Snapshots": [{"color": "#FF000080", "time": 0.25}, {"color": [0, 1, 0], "time": 1}]},
    {"type": "TestAnimation", "AnimationName": "idle"},
    {"type": "TazzleText", "text": "", "blinkChar": "▼", "userTags": [
       {"Identifier": "wave", "OnOpen": "Wave", "OnClose": "StopWave", "IsValid": "CheckTagStringWithParameters"},
       {"Identifier": "beep", "OnOpen": "Beep"}]})";

// Base of the refusal tests too. GoogleTest builds a new fixture for each test, so the
// registration runs again whenever several of these tests share a process, and it has to bear
// being repeated.
class MotionTemplatesTest : public ::testing::Test {
protected:
    MotionTemplatesTest() { game::RegisterRenderComponents(); }
    // As a member it is built before the constructor body, so the services and the scene exist by
    // the time the components are registered.
    testsupport::ServiceFrames stepper;
};

// Parses, instantiates and then compares the copy field by field. No frame is stepped until the
// end, so the values checked are those the file set and not ones a running component has changed.
TEST_F(MotionTemplatesTest, TheSceneFieldsArriveOnTheCopy) {
    auto parsed = engine::Template::Parse(TemplateWith(goodComponents), "Stage.json");
    // Has to stop the test here, because the parsed value is dereferenced on the next line.
    ASSERT_TRUE(parsed) << parsed.Error();
    engine::Object* stage = stepper.Scene().Instantiate(*parsed.Value());
    ASSERT_NE(stage, nullptr);

    auto* mover = stage->GetComponent<game::PixelMover>();
    ASSERT_NE(mover, nullptr);
    // The file gives a mere name; the copy must point at the sprite on its own Body child.
    EXPECT_EQ(mover->sprite.Get(), stage->FindChild("Body")->GetComponent<game::TazzleSprite>());
    EXPECT_TRUE(mover->loopDefault);
    EXPECT_TRUE(mover->pauseAtLoopEnd);
    EXPECT_EQ(mover->animSpeedMod, 0.5f);
    ASSERT_EQ(mover->defaultPath.size(), 2u);
    const auto& walk = mover->defaultPath[0];
    EXPECT_EQ(walk.point, (engine::Vector2{8, 0}));
    // "relative" and "flipVertical" are not in the file for this point: the first defaults to
    // true, the second to false.
    EXPECT_TRUE(walk.wait && walk.relative && walk.flipHorizontal && !walk.flipVertical);
    EXPECT_EQ(walk.animationToPlay, "walk");
    const auto& jump = mover->defaultPath[1];
    EXPECT_FALSE(jump.relative);
    EXPECT_EQ(jump.time, 0);
    EXPECT_EQ(jump.zDepth, 3);
    EXPECT_EQ(jump.randomTime, 0.5f);
    EXPECT_EQ(jump.randomAnimations, (std::vector<std::string>{"a", "b"}));

    auto* shaker = stage->GetComponent<game::ScreenShaker>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker->_sceneRoot.Get(), stage->FindChild("Root"));
    EXPECT_EQ(shaker->_setRoot.Get(), stage->FindChild("Root/Set"));
    ASSERT_EQ(shaker->_screenshakes.size(), 1u);
    // The file writes the easing as the number 2, which must arrive as EASE_OUT; reordering the
    // enum would change what scene files mean.
    EXPECT_EQ(shaker->_screenshakes[0].easing, game::ScreenShaker::ScreenShake::ShakeEasing::EASE_OUT);
    EXPECT_TRUE(shaker->_screenshakes[0].shakeY);
    EXPECT_FALSE(shaker->_screenshakes[0].shakeX);

    auto* flicker = stage->GetComponent<game::Flicker>();
    ASSERT_NE(flicker, nullptr);
    ASSERT_EQ(flicker->Snapshots.size(), 2u);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(flicker->Snapshots[0].color.a, 128.0f / 255.0f);
    EXPECT_EQ(flicker->Snapshots[1].time, 1);
    EXPECT_EQ(stage->GetComponent<game::TestAnimation>()->AnimationName, "idle");

    auto* text = stage->GetComponent<game::TazzleText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->blinkChar, U'▼');
    ASSERT_EQ(text->userTags.size(), 2u);
    // The user rows follow the built-in ones in the text's table, with their matcher kinds.
    const auto row = std::find_if(text->tags.begin(), text->tags.end(),
                                  [](const auto& tag) { return tag && tag->Identifier == "wave"; });
    ASSERT_NE(row, text->tags.end());
    EXPECT_EQ((*row)->OnClose, "StopWave");
    EXPECT_EQ((*row)->IsValid, "CheckTagStringWithParameters");
    // User rows keep their file order, so the last row of the whole table is the second one from
    // the file.
    EXPECT_EQ(text->tags.back()->Identifier, "beep");
    // This row names no matcher and gets the plain one.
    EXPECT_EQ(text->tags.back()->IsValid, "CheckTagString");

    // After start the shaker sets itself up on the named roots.
    stepper.Step();
    EXPECT_TRUE(shaker->_setup);
}

// The label becomes the test's name, and the error is a fragment that the refusal message must
// contain.
struct BadCase {
    const char* label;
    const char* component;
    const char* error;
};

// GoogleTest finds this by argument lookup and shows the label in place of the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.label;
}

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MotionTemplateRefusalTest : public MotionTemplatesTest,
                                  public ::testing::WithParamInterface<BadCase> {};

// Nothing is instantiated, so even a reference to an object that does not exist has to be refused
// while parsing.
TEST_P(MotionTemplateRefusalTest, RefusesTheFileNamingThePlace) {
    const BadCase& c = GetParam();
    auto parsed = engine::Template::Parse(TemplateWith(c.component), "Stage.json");
    ASSERT_FALSE(parsed);
    // The bad component is the sole one in the list, hence index 0. The closing slash demands a
    // place inside the component, not just the component itself.
    EXPECT_NE(parsed.Error().find("Stage.json: /components/0/"), std::string::npos) << parsed.Error();
    EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, MotionTemplateRefusalTest,
    ::testing::Values(
        BadCase{"two characters", R"({"type": "TazzleText", "blinkChar": "ab"})", "one character"},
        BadCase{"no character", R"({"type": "TazzleText", "blinkChar": ""})", "one character"},
        BadCase{"a number as character", R"({"type": "TazzleText", "blinkChar": 62})", "one character"},
        BadCase{"tag row without identifier", R"({"type": "TazzleText", "userTags": [{"OnOpen": "Wave"}]})",
                "non-empty \"Identifier\""},
        BadCase{"unknown tag row key",
                R"({"type": "TazzleText", "userTags": [{"Identifier": "w", "OnOpn": "Wave"}]})",
                "no field \"OnOpn\""},
        BadCase{"tag row as text", R"({"type": "TazzleText", "userTags": ["wave"]})", "expected a tag row"},
        BadCase{"unknown move point key", R"({"type": "PixelMover", "defaultPath": [{"pointt": [1, 2]}]})",
                "no field \"pointt\""},
        BadCase{"root that is not there", R"({"type": "ScreenShaker", "_sceneRoot": "Nowhere"})", "Nowhere"},
        BadCase{"snapshot time as text", R"({"type": "Flicker", "Snapshots": [{"time": "long"}]})",
                "expected a number"}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores here, so spaces are dropped and
        // the letter after one is raised: "no character" becomes NoCharacter. Labels must be plain
        // ASCII and still differ after this.
        std::string name;
        bool upper = true;
        for (const char* p = info.param.label; *p; ++p) {
            if (*p == ' ') {
                upper = true;
            } else {
                name += upper ? static_cast<char>(std::toupper(*p)) : *p;
                upper = false;
            }
        }
        return name;
    });

} // namespace
