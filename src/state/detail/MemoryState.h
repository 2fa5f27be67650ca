// The process-wide tables and flags behind `Memory`, shared by its store and its file operations.
#pragma once

#include "src/state/Memory.h"
#include "src/state/StringTable.h"

#include <string>
#include <vector>

namespace game::detail {

struct MemoryState {
    StringTable mainMemory; // the working variables
    StringTable restore;    // the snapshot taken by LockState
    bool shouldRestore = false;
    bool memoryTableChanged = false;
    std::vector<std::string> doNotClear;
    Memory::AchievementHooks achievementHooks;
    // The settings and the working-state file were looked at this run (read, refused, or checked
    // before the first write over them).
    bool settingsFileChecked = false;
    bool workingStateFileChecked = false;
};

MemoryState& GetMemoryState();

} // namespace game::detail
