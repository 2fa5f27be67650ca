// The door shutters: their open and closed places, the animated slide and the immediate jumps.
#include "src/flow/DoorWidget.h"

#include "tests/ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace menustest {
namespace {

using game::DoorWidget;

// The fixture has a parent object carrying the widget, with the two halves as its children, so
// every checked height is local to the parent.
class DoorFixture : public menutest::MenuFixture {
protected:
    DoorFixture() {
        for (const char* sound : {"Audio/SFX/OpeningFX3", "Audio/SFX/DoorsClose", "Audio/SFX/DoorsClick"}) {
            WriteClip(sound, 0.2);
        }
        engine::Object* object = stepper.Scene().CreateObject("Doors");
        // The layout places the halves closed.
        upper = stepper.Scene().CreateObject("Upper", object);
        upper->SetLocalPosition({-160, 0, 0});
        lower = stepper.Scene().CreateObject("Lower", object);
        lower->SetLocalPosition({-160, -90, 0});
        doors = object->AddComponent<DoorWidget>();
        doors->upper = upper;
        doors->lower = lower;
        doors->offset = 90;
        // The widget starts during this step, after its halves and offset are set. Each test
        // therefore begins with open doors: the upper half at 0 + 90 = 90, the lower at -90 - 90 =
        // -180.
        stepper.Step();
    }
    float UpperY() const { return upper->LocalPosition().y; }
    float LowerY() const { return lower->LocalPosition().y; }

    engine::Object* upper = nullptr;
    engine::Object* lower = nullptr;
    DoorWidget* doors = nullptr;
};

TEST_F(DoorFixture, StartOpensTheDoorsTheLayoutPlacedClosed) {
    EXPECT_TRUE(doors->setup);
    EXPECT_FALSE(doors->close);
    EXPECT_EQ(UpperY(), 90);
    EXPECT_EQ(LowerY(), -180);
}

TEST_F(DoorFixture, ClosingSlidesOnWholePixelsAndClicksShut) {
    doors->Close(false);
    // Closing only asks for the slide; no half moves until a frame is stepped.
    EXPECT_EQ(UpperY(), 90);
    stepper.Step();
    EXPECT_TRUE(doors->Moving());
    for (int frame = 0; frame < 10; ++frame) {
        stepper.Step();
        // Truncation leaves only a whole number unchanged, so a half resting at 87.4 would fail
        // here.
        EXPECT_EQ(UpperY(), std::trunc(UpperY()));
        EXPECT_LT(UpperY(), 90);
    }
    stepper.StepSeconds(0.5);
    EXPECT_FALSE(doors->Moving());
    EXPECT_EQ(UpperY(), 0);
    EXPECT_EQ(LowerY(), -90);
    EXPECT_EQ(Playing().back(), "DoorsClick");
}

TEST_F(DoorFixture, ClosingAndOpeningInOneFrameLeavesTheDoorsWhereTheyAre) {
    doors->Close(false);
    doors->Open(false);
    stepper.Step(3);
    EXPECT_FALSE(doors->Moving());
    EXPECT_EQ(UpperY(), 90);
}

TEST_F(DoorFixture, AnImmediateOpenCutsASlideShort) {
    doors->Close(false);
    stepper.Step(5);
    ASSERT_TRUE(doors->Moving());
    // The immediate form acts inside the call, so the place is checked without stepping a frame.
    doors->Open(true);
    EXPECT_FALSE(doors->Moving());
    EXPECT_EQ(UpperY(), 90);
    // The extra second shows that the slide that was cut short does not resume and pull the doors
    // shut again.
    stepper.StepSeconds(1);
    EXPECT_EQ(UpperY(), 90);
    doors->Close(true);
    EXPECT_EQ(UpperY(), 0);
    EXPECT_EQ(LowerY(), -90);
}

} // namespace
} // namespace menustest
