// Frame lists of animations: the text form, the index range, and the frame count guard.
#include "src/render/TazzleAnimation.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

using game::TazzleAnimation;

// Turns frame texts into frame lists through Init() and compares the list, its index range and the
// frame count with a table of expected values. Separate tests leave the text empty, where the
// start and end index decide instead, and check that the frame count cannot be set. Each test
// builds its own animation, so no state passes between them.
struct FrameListCase {
    const char* text;
    std::vector<int> frames;
    int minIndex;
    int maxIndex;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct.
void PrintTo(const FrameListCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class FrameListTest : public ::testing::TestWithParam<FrameListCase> {};

TEST_P(FrameListTest, TextGivesFramesAndRange) {
    TazzleAnimation animation;
    animation.frameString = GetParam().text;
    animation.Init();
    EXPECT_EQ(animation.frames, GetParam().frames);
    // An empty list has no lowest or highest index, so the 0, 0 given for "a-4" is filler and is
    // not compared.
    if (!GetParam().frames.empty()) {
        EXPECT_EQ(animation.minIndex, GetParam().minIndex);
        EXPECT_EQ(animation.maxIndex, GetParam().maxIndex);
    }
    EXPECT_EQ(animation.frameCount(), static_cast<int>(GetParam().frames.size()));
}

// Ranges include both ends and may run down, and duplicates stay. An entry that is blank or not a
// number is dropped without its neighbours, also when only half a range is bad: "4-x,6" gives just
// 6.
INSTANTIATE_TEST_SUITE_P(
    Texts, FrameListTest,
    ::testing::Values(FrameListCase{"0-3,5", {0, 1, 2, 3, 5}, 0, 5}, FrameListCase{"5-2", {5, 4, 3, 2}, 2, 5},
                      FrameListCase{"2,2,7-6", {2, 2, 7, 6}, 2, 7}, FrameListCase{"  1 , 3  ", {1, 3}, 1, 3},
                      FrameListCase{"1,,3", {1, 3}, 1, 3}, FrameListCase{"1,x,3", {1, 3}, 1, 3},
                      FrameListCase{"a-4", {}, 0, 0}, FrameListCase{"3-3", {3}, 3, 3},
                      FrameListCase{"4-x,6", {6}, 6, 6}, FrameListCase{"7", {7}, 7, 7}));

TEST(TazzleAnimationTest, EmptyTextUsesTheRangeAndStoresIt) {
    TazzleAnimation animation;
    animation.startIndex = 2;
    animation.endIndex = 4;
    animation.Init();
    EXPECT_EQ(animation.frames, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(animation.frameString, "2-4");
    EXPECT_EQ(animation.minIndex, 2);
    EXPECT_EQ(animation.maxIndex, 4);
}

TEST(TazzleAnimationTest, EmptyTextWithEqualEndsKeepsTheStoredFrames) {
    TazzleAnimation animation;
    animation.startIndex = animation.endIndex = 2;
    // The 9 lies outside the range 2 to 2, so a list rebuilt from the indices could not pass for
    // the stored one.
    animation.frames = {9};
    animation.Init();
    EXPECT_EQ(animation.frames, std::vector<int>{9});
    EXPECT_TRUE(animation.frameString.empty());
    // The range stays at its crossed limits, since the kept 9 is not counted into it.
    EXPECT_EQ(animation.minIndex, std::numeric_limits<int>::max());
    EXPECT_EQ(animation.maxIndex, std::numeric_limits<int>::min());
}

TEST(TazzleAnimationTest, BackwardsRangePlaysBackwardsLikeItsText) {
    TazzleAnimation animation;
    animation.startIndex = 4;
    animation.endIndex = 1;
    animation.Init();
    EXPECT_EQ(animation.frames, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(animation.minIndex, 1);
    EXPECT_EQ(animation.maxIndex, 4);
}

TEST(TazzleAnimationTest, SettingTheFrameCountIsRefused) {
    TazzleAnimation animation;
    try {
        animation.SetFrameCount(5);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot set framecount. (5)");
    }
}

} // namespace
