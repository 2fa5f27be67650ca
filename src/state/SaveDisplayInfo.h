// What a save slot shows in the load and save menus, stored beside the slot's state file (".meta").
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

// A local date and time as the save files store it: 100-nanosecond ticks since 0001-01-01 00:00.
struct SaveDate {
    std::int64_t ticks = 0;

    static SaveDate Now();
    static SaveDate FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The calendar fields, for the slot lines.
    struct Calendar {
        int year, month, day, hour, minute, second;
    };
    Calendar ToCalendar() const;

    friend auto operator<=>(SaveDate, SaveDate) = default;
};

class SaveDisplayInfo {
public:
    std::string DescriptiveName;            // the player's name for the save, or a special save's base name
    std::string Set;                        // "currentSet" at saving time
    std::string Chapter;                    // "$chapter" at saving time
    SaveDate Date;                          // local time of saving
    std::vector<std::string> ActiveObjects; // scene objects active at saving time
    // Not stored: set by the listing when the slot's state file is missing, does not read, or was
    // written by another save than this record (an interrupted save). The slot menus show such a
    // slot as damaged.
    bool Damaged = false;

    // The display table of the last listing, by display index; entries of earlier listings stay.
    static void SetDisplayInfoForSave(int index, SaveDisplayInfo info);
    // Drops an entry, so a slot whose record cannot be read shows as empty, not as an older listing.
    static void ClearDisplayInfoForSave(int index);
    // The entry, or null when the index is below 0, above 4 or not filled.
    static const SaveDisplayInfo* GetDisplayInfoForSlot(int index);
    // Raw look-up without the 0 to 4 range, for the most-recent-save search.
    static const SaveDisplayInfo* GetDisplayInfo(int index);

    // Empties the display table. Tests only.
    static void ResetForTests();

    friend bool operator==(const SaveDisplayInfo&, const SaveDisplayInfo&) = default;
};

} // namespace game
