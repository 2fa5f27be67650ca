// The names of the save files in the per-user data folder.
#pragma once

#include "src/state/SaveSlotType.h"

#include <string>
#include <string_view>

namespace game {

class SaveFormat {
public:
    static constexpr std::string_view MAIN_MEMORY_NAME = "Core_Memory.vyn";
    static constexpr std::string_view CONFIGURATION_NAME = "Core_Memory.cfg";
    static constexpr std::string_view EXTENSION = ".vyn";
    static constexpr std::string_view META = ".meta";
    static constexpr std::string_view SLOT_PREFIX = "Slot";
    static constexpr std::string_view AUTO_SAVE_NAME = "AUTO_SAVE";
    static constexpr std::string_view QUICK_SAVE_NAME = "QUICK_SAVE";
    static constexpr std::string_view EX_MEMORY_NAME = "EX_SAVE";
    // A file name holding it is never a player save in the listing.
    static constexpr std::string_view RESERVED_CHAR = "_";
    // A settings or working-state file that does not read is moved aside to its name with this
    // added, before the defaults or the current game are written over its place.
    static constexpr std::string_view REFUSED_SUFFIX = ".refused";
    // The entry of a slot's state file that holds its display record's date in ticks: written in
    // both by one save, so a slot whose two files come from different saves is seen as damaged.
    static constexpr std::string_view SAVE_STAMP_KEY = "saveStamp";
    // The entry of a slot's state file that holds the slot's whole display record (its file's bytes
    // as hexadecimal digits): a save stopped between its two writes leaves the new state file beside
    // the old record, and the listing writes the record again from it.
    static constexpr std::string_view SAVE_RECORD_KEY = "saveRecord";

    // The base name of a save: CONTINUE the empty text, AUTO "AUTO_SAVE", QUICK "QUICK_SAVE", EX "EX_SAVE",
    // STANDARD "Slot" + slot, a negative slot meaning the store's current `SaveSlot`. A type above
    // STANDARD raises `ArgumentError` naming "slotType".
    static std::string GetNameForType(SaveSlotType type, int slot);
    static std::string GetNameForSlot(int slot);
};

} // namespace game
