// The working state a headless run left in its data folder, as vyn-save shows it.
#pragma once

#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace testsupport {

// The variables of out/data/Core_Memory.vyn; not an object when the dump failed (and the test fails).
inline nlohmann::json WorkingState(const std::filesystem::path& out) {
    const GameRun dump = RunIn(out / "dump", ShellQuoted(VYN_SAVE_EXECUTABLE) + " dump " +
                                                 ShellQuoted(out / "data/Core_Memory.vyn"));
    EXPECT_EQ(dump.status, 0) << dump.log;
    return nlohmann::json::parse(dump.log, nullptr, false);
}

} // namespace testsupport
