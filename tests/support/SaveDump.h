// Reads a save, settings or display file the way a player's tool shows it: through vyn-save dump, as
// JSON, for the end-to-end tests that check what a run wrote.
#pragma once

#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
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

// The variables in which the working state of a game loaded from a slot differs from the slot by
// design: a loaded story can no longer earn the ironman achievement, the quit records the set's active
// objects, and the stamp and record belong to the slot file.
inline const std::set<std::string>& LoadedSlotDifferences() {
    static const std::set<std::string> keys = {"$achPersist_ironman_failed", "LAST_ACTIVE_OBJECT_STRING",
                                               "saveStamp", "saveRecord"};
    return keys;
}

// `state` holds every variable of `slot` with the same value, and no other, except those in `except`.
inline void ExpectSameVariables(const nlohmann::json& slot, const nlohmann::json& state,
                                const std::set<std::string>& except) {
    std::set<std::string> keys;
    for (const auto& [key, value] : slot.items()) {
        keys.insert(key);
    }
    for (const auto& [key, value] : state.items()) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        if (!except.contains(key)) {
            EXPECT_EQ(state.value(key, "<none>"), slot.value(key, "<none>")) << key;
        }
    }
}

} // namespace testsupport
