/*
 * Forwards script reads and writes to Memory, with an empty default for reads and both write flags
 * off.
 */
#include "src/state/VariableMemory.h"

#include "src/state/Memory.h"

namespace game {

std::string VariableMemory::GetVariable(std::string_view name) {
    return Memory::Get(name, "").Text();
}

void VariableMemory::SetVariable(std::string_view name, std::string_view value) {
    Memory::Set(name, value, false, false);
}

} // namespace game
