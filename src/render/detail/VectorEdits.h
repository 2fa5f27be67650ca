// The list edits the sheet tools make on a sheet's rows and a row's cells, in one place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace game::detail {

inline bool IsIndexOf(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Moves the element at fromIndex to toIndex, the ones between shifting by one; nothing unless both
// indices lie within the list.
template <class T>
void MoveElement(std::vector<T>& list, int fromIndex, int toIndex) {
    if (!IsIndexOf(list.size(), fromIndex) || !IsIndexOf(list.size(), toIndex)) {
        return;
    }
    const auto from = list.begin() + fromIndex;
    const auto to = list.begin() + toIndex;
    if (fromIndex < toIndex) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

// Removes the last element whose key is `key`; nothing when none has it.
template <class T>
void RemoveLastWithKey(std::vector<T>& list, int key) {
    const auto found = std::find_if(list.rbegin(), list.rend(), [key](const T& item) { return item.key == key; });
    if (found != list.rend()) {
        list.erase(std::next(found).base());
    }
}

// The position an insertion at `index` lands on: the index clamped to 0..size.
inline std::size_t InsertionPoint(std::size_t size, int index) {
    return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(size)));
}

} // namespace game::detail
