// Finds repeated dictionary keys while a dictionary is read, with one allocation for the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::nrbf::detail {

// An open-addressing set of texts that must outlive it (views into the stream or the tree).
// Slots hold entry numbers (0: empty slot), so the table costs one allocation, not one per key.
class KeySet {
public:
    explicit KeySet(std::size_t expected) {
        while (slots_ < 2 * expected) {
            slots_ *= 2;
        }
        table_.assign(slots_, 0);
        keys_.reserve(expected);
    }

    // True when `key` was not in the set; it is then added.
    bool Insert(std::string_view key) {
        std::size_t slot = std::hash<std::string_view>{}(key) & (slots_ - 1);
        while (table_[slot] != 0) {
            if (keys_[table_[slot] - 1] == key) {
                return false;
            }
            slot = (slot + 1) & (slots_ - 1);
        }
        if (2 * (keys_.size() + 1) > slots_) {
            Grow();
            return Insert(key);
        }
        keys_.push_back(key);
        table_[slot] = static_cast<std::uint32_t>(keys_.size());
        return true;
    }

private:
    void Grow() {
        slots_ *= 2;
        table_.assign(slots_, 0);
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            std::size_t slot = std::hash<std::string_view>{}(keys_[i]) & (slots_ - 1);
            while (table_[slot] != 0) {
                slot = (slot + 1) & (slots_ - 1);
            }
            table_[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::size_t slots_ = 16;
    std::vector<std::uint32_t> table_;
    std::vector<std::string_view> keys_;
};

} // namespace engine::nrbf::detail
