// Reads a save, settings or display file the way a player's tool shows it: through vyn-save dump, as
// JSON, for the end-to-end tests that check what a run wrote.
#pragma once

#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace testsupport {

// The entries (or fields) of `file` as `vynSave dump` prints them, run in workDir; a discarded JSON
// value, with a test failure, when the tool refuses the file.
inline nlohmann::json DumpSaveFile(const std::string& vynSave, const std::filesystem::path& workDir,
                                   const std::filesystem::path& file) {
    const GameRun dump = RunIn(workDir, ShellQuoted(vynSave) + " dump " + ShellQuoted(file));
    EXPECT_EQ(dump.status, 0) << dump.log;
    return nlohmann::json::parse(dump.log, nullptr, false);
}

} // namespace testsupport
