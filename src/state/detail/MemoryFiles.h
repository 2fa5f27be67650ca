// The steps of the slot save and slot load that the store's routines are made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::detail {

// Slot save, first step: the working state is flushed (forced when no working-state file exists).
bool SaveSlotState(std::string_view name);
// Slot save, second step: the working state is copied to name + ".vyn" and the display record
// written to name + ".meta". Every failure is logged and answers false.
bool SaveSlotDisplayInfo(std::string_view name, std::string_view displayName,
                         std::vector<std::string> activeObjects = {});

enum class SlotReadOutcome { Loaded, Missing, Refused };
// Slot load, second step: reads and checks baseName + ".vyn" first; only a good file replaces the store
// and the working-state file. On refusal `error` says why (also logged).
SlotReadOutcome ReadSlotIntoStore(std::string_view baseName, std::string& error);

} // namespace game::detail
