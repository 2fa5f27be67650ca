/*
 * Builds the base names of save files, without extension, from the kind of save and, for standard
 * saves, a slot number that may come from Memory.
 */
#include "src/state/SaveFormat.h"

#include "src/state/ArgumentError.h"
#include "src/state/Memory.h"

namespace game {

std::string SaveFormat::GetNameForType(SaveSlotType type, int slot) {
    switch (type) {
    case SaveSlotType::CONTINUE:
        return {};
    case SaveSlotType::AUTO:
        return std::string(AUTO_SAVE_NAME);
    case SaveSlotType::QUICK:
        return std::string(QUICK_SAVE_NAME);
    case SaveSlotType::EX:
        return std::string(EX_MEMORY_NAME);
    case SaveSlotType::STANDARD:
        return GetNameForSlot(slot < 0 ? Memory::SaveSlot() : slot);
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    throw ArgumentError("Specified argument was out of the range of valid values. (Parameter 'slotType')",
                        "slotType");
}

std::string SaveFormat::GetNameForSlot(int slot) {
    return std::string(SLOT_PREFIX) + std::to_string(slot);
}

} // namespace game
