// The `profileBox` tag over the built demo content's portraits: one table of tag texts and the box
// they leave behind.
#include "src/dialogue/ProfileBox.h"
#include "src/render/RenderComponents.h"
#include "src/render/TazzleSprite.h"
#include "tests/dialogue/PrinterFixture.h"

#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace printertest {
namespace {

using game::ProfileBox;

// Alpha is left out, and each of red, green and blue may differ by just under 0.001: 0.9995 passes
// for 1, 0.998 does not.
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// One row of the table: the tag text and whether the printer is talking go in, the remaining
// fields are what must hold one frame later. The rows fill it by position, so a field added in the
// middle shifts the values after it.
struct BoxCase {
    const char* name;
    std::string tags;
    bool talking = false;
    std::string portrait; // the box's portrait object, "" for none
    bool shown = false;   // the box's show flag
    engine::Color lines{1, 1, 1, 1};
    std::string waitAnim;      // what the printer waits for afterwards
    bool refusedInLog = false; // a resource name was refused
};

// The stage is a base member, so it exists before this constructor hands it the box and outlives
// the destructor below.
class ProfileBoxTags : public PrinterFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    ProfileBoxTags() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            // A constructor cannot use the ASSERT macros, so this records the failure and returns
            // with `sheet` and `box` null. The test body still runs, and its first assertion on
            // `sheet` ends it before `box` is touched.
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        ProfileBox::Register();
        builtContent = std::make_unique<engine::Resources>(contentDir);
        // Kept before the switch to the built content, so that the destructor can put back
        // whatever was current, null included.
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(builtContent.get());
        sheet = builtContent->Load<game::TazzleSpriteSheet>("Sprites/Portraits");
        engine::Object* boxObject = stepper.Scene().CreateObject("ProfileBox");
        // Both frame sprites are children of the box before its component is added and before the
        // first frame runs.
        for (auto [name, row] : {std::pair{"Lines", "ProfileLines"}, std::pair{"Light", "ProfileLight"}}) {
            auto* sprite = stepper.Scene().CreateObject(name, boxObject)->AddComponent<game::TazzleSprite>();
            sprite->spriteSheet = std::const_pointer_cast<game::TazzleSpriteSheet>(sheet);
            sprite->SetSprite(row);
        }
        box = boxObject->AddComponent<ProfileBox>();
        // The stage's director has no inner one, so this field is what it answers when asked for
        // the portrait box.
        stage.dialogue.portraitBox = box;
        stepper.Step();
    }
    // The body runs before the members are destroyed, so the current resources stop pointing at
    // `builtContent` before it is freed. Without a content folder nothing was switched and nothing
    // is put back.
    ~ProfileBoxTags() override {
        if (builtContent) {
            engine::Resources::SetCurrent(previous);
        }
    }

    // Finds the portrait by its name suffix, which the Lines and Light children lack. A portrait
    // waiting for destruction counts as gone; with none left the result is empty, as the rows
    // without a portrait expect.
    std::string Portrait() const {
        for (const engine::Object* child : box->GetObject().Children()) {
            if (!child->IsDestroyed() && !child->IsDestroyPending() &&
                child->Name().find(ProfileBox::PORTRAIT_SUFFIX) != std::string::npos) {
                return child->Name();
            }
        }
        return {};
    }

    std::unique_ptr<engine::Resources> builtContent;
    engine::Resources* previous = nullptr;
    std::shared_ptr<const game::TazzleSpriteSheet> sheet;
    ProfileBox* box = nullptr;
};

TEST_P(ProfileBoxTags, LeaveTheBoxAs) {
    const BoxCase& c = GetParam();
    ASSERT_NE(sheet, nullptr);
    // Set for every row, though only NameFromAVariable reads it. The stored value carries its own
    // quotes, and that row expects a portrait named without them.
    game::Memory::Set("$speaker", "\"Zarvo\"");
    // Must come before parsing: the talking rows expect `waitAnim` to be settled by the tag
    // itself.
    printer->talk = c.talking;
    printer->ParseBlock(c.tags);
    stepper.Step();
    EXPECT_EQ(Portrait(), c.portrait);
    EXPECT_EQ(box->show, c.shown);
    EXPECT_TRUE(Near(box->LineColor(), c.lines));
    EXPECT_EQ(printer->waitAnim, c.waitAnim);
    // Compared for equality, so a row that expects no refusal also fails when one is logged.
    EXPECT_EQ(log.Contains("is refused"), c.refusedInLog) << log.All();
}

// The last argument names each case after its `name` field, so names must be unique and made of
// letters, digits or underscores. In the rows, `blink,nod` while talking gives the joined wait
// name `blinknod`, while the extra word `talk` leaves nothing to wait for.
INSTANTIATE_TEST_SUITE_P(
    Tags, ProfileBoxTags,
    ::testing::Values(
        BoxCase{
            "Name", "<profileBox name=Vyn>", false, "Vyn(Clone)_PROFILE_BOX", true, {1, 1, 1, 1}, "", false},
        BoxCase{"NameFromAVariable",
                "<profileBox name=$speaker>",
                false,
                "Zarvo(Clone)_PROFILE_BOX",
                true,
                {1, 1, 1, 1},
                "",
                false},
        BoxCase{"Hide", "<profileBox name=Vyn><profileBox hide>", false, "", false, {1, 1, 1, 1}, "", false},
        BoxCase{"Colour", "<profileBox color=255,0,0>", false, "", false, {1, 0, 0, 1}, "", false},
        BoxCase{"NameLeavingTheRoot",
                "<profileBox name=../Sets/Alley>",
                false,
                "",
                false,
                {1, 1, 1, 1},
                "",
                true},
        BoxCase{"NameWithBackslashes",
                "<profileBox name=..\\Sets\\Alley>",
                false,
                "",
                false,
                {1, 1, 1, 1},
                "",
                true},
        // While talking, an animation holds the printer until it ends.
        BoxCase{"AnimWhileTalking",
                "<profileBox name=Vyn anim=blink,nod>",
                true,
                "Vyn(Clone)_PROFILE_BOX",
                true,
                {1, 1, 1, 1},
                "blinknod",
                false},
        BoxCase{"AnimWithTalkWord",
                "<profileBox name=Vyn anim=blink talk>",
                true,
                "Vyn(Clone)_PROFILE_BOX",
                true,
                {1, 1, 1, 1},
                "",
                false},
        BoxCase{"WaitAnim", "<profileBox waitAnim=wave>", false, "", false, {1, 1, 1, 1}, "wave", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace printertest
