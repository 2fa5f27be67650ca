#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Draw(engine::Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Value());
    }
    return values;
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    std::vector<float> first = Draw(a, 1000);
    EXPECT_EQ(first, Draw(b, 1000));
    EXPECT_NE(first, Draw(c, 1000));

    a.Seed(42);
    EXPECT_EQ(Draw(a, 1000), first) << "reseeding starts the sequence again";
}

// Recorded runs (--seed N with an input script) replay only while a seed gives these very values.
TEST(RandomTest, ASeedGivesTheSameValuesInEveryBuild) {
    engine::Random random(1);
    EXPECT_EQ(random.Value(), 0x1.122de8p-3f);
    EXPECT_EQ(random.Value(), 0x1.175c9p-3f);
    EXPECT_EQ(random.Value(), 0x1.ce0b44p-2f);
}

TEST(RandomTest, SharedSourceFollowsTheSeedFromTheCommandLine) {
    engine::Random::SeedShared(7);
    std::vector<float> shared = Draw(engine::Random::Shared(), 100);
    engine::Random local(7);
    EXPECT_EQ(shared, Draw(local, 100));
}

TEST(RandomTest, ValuesLieInTheHalfOpenUnitRangeAndSpreadEvenly) {
    engine::Random random(2026);
    const int count = 200000;
    int buckets[10] = {};
    for (int i = 0; i < count; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        ++buckets[static_cast<int>(value * 10)];
    }
    // Each tenth expects 20000 values; 1000 off is more than ten standard deviations.
    for (int bucket : buckets) {
        EXPECT_NEAR(bucket, count / 10, 1000);
    }
}

} // namespace

namespace {

// A named stream follows the shared seed but not the shared draws: a board drawn from it is the same
// whatever else drew from the shared source first; another name gives another sequence.
TEST(RandomTest, ANamedStreamIsSeededWithTheSharedSeedAndUntouchedBySharedDraws) {
    engine::Random::SeedShared(5);
    const std::vector<float> first = Draw(engine::Random::Stream("board"), 8);
    engine::Random::SeedShared(5);
    Draw(engine::Random::Shared(), 100);
    EXPECT_EQ(Draw(engine::Random::Stream("board"), 8), first);
    engine::Random::SeedShared(5);
    EXPECT_NE(Draw(engine::Random::Stream("other board"), 8), first);
    engine::Random::SeedShared(6);
    EXPECT_NE(Draw(engine::Random::Stream("board"), 8), first);
}

} // namespace
