/*
 * Checks that an installed log sink receives each line with its level, and nothing once it is
 * cleared.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogTest, SinkReceivesLinesWithTheirLevelUntilCleared) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::SetLogSink(
        [&](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    engine::Log("--- hello");
    engine::LogError("broken");
    // The sink holds a reference to `lines`, so it must be removed before this test returns.
    engine::SetLogSink({});
    engine::Log("to stderr");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::Info, std::string("--- hello")));
    EXPECT_EQ(lines[1], std::make_pair(engine::LogLevel::Error, std::string("broken")));
}

} // namespace
