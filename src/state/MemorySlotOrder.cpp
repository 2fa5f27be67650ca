// The order of the standard save slots. The slot menus number slots by their place in the listing of
// the slot files, and a save is written to "Slot" + number: after a slot other than the last is
// deleted, the numbers on disk have a gap, and the spare slot offered after the last save would name
// a file that still holds another save. Closing the gaps keeps place i and file "Slot" + i the same
// save, so a new save never writes over another one.
#include "src/state/Memory.h"
#include "src/state/SaveFormat.h"
#include "src/state/detail/StateStorage.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using detail::StateStorage;

// The number of a standard slot's state file ("Slot3.vyn" is 3); none for any other file. Only the
// names the game writes count, so "Slot03.vyn" is left alone.
std::optional<int> SlotNumberOf(const std::string& file) {
    const std::string_view prefix = SaveFormat::SLOT_PREFIX;
    const std::string_view extension = SaveFormat::EXTENSION;
    if (file.size() <= prefix.size() + extension.size() || !file.starts_with(prefix) ||
        !file.ends_with(extension)) {
        return std::nullopt;
    }
    const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - extension.size());
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    const int number = std::stoi(digits);
    if (std::to_string(number) != digits) {
        return std::nullopt;
    }
    return number;
}

bool Move(const std::string& from, const std::string& to) {
    if (const auto moved = StateStorage::Rename(from, to); !moved.Ok()) {
        engine::LogError("--- Could not move the save " + StateStorage::PathOf(from) + " to " + to + ": " +
                         moved.Error());
        return false;
    }
    return true;
}

} // namespace

void Memory::DefragmentSaveFiles() {
    if (!StateStorage::FolderExists()) {
        return;
    }
    auto files = StateStorage::ListFiles();
    if (!files.Ok()) {
        engine::LogError("--- Could not list the saved games: " + files.error);
        return;
    }
    std::vector<int> numbers;
    for (const std::string& file : *files.value) {
        if (const auto number = SlotNumberOf(file)) {
            numbers.push_back(*number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    // Ascending, each save moves down into a number that no state file holds any more.
    for (int place = 0; place < static_cast<int>(numbers.size()); ++place) {
        const int number = numbers[static_cast<std::size_t>(place)];
        if (number == place) {
            continue;
        }
        const std::string from = SaveFormat::GetNameForSlot(number);
        const std::string to = SaveFormat::GetNameForSlot(place);
        const std::string meta = std::string(SaveFormat::META);
        const std::string state = std::string(SaveFormat::EXTENSION);
        // A record left without its state file belongs to no save; the moved save's record replaces it.
        if (StateStorage::FileExists(to + meta) && !StateStorage::FileExists(from + meta)) {
            (void)StateStorage::Delete(to + meta);
        }
        if (!Move(from + state, to + state)) {
            return;
        }
        if (StateStorage::FileExists(from + meta) && !Move(from + meta, to + meta)) {
            return;
        }
        engine::Log("--- Save " + from + " is now " + to);
    }
}

} // namespace game
