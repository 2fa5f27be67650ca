// The click regions of a text's layout before, offered to the regions of the next layout by name.
// A relayout of the same text names its regions alike and in the same order, so the next region in
// order is tried first; a name index is built only at the first miss (a line added or taken away).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game::detail {

// Region: a type with a `name` string.
template <class Region>
class SpareRegions {
public:
    using Handle = std::shared_ptr<Region>;

    // Takes the regions over (the list is left empty). Regions offered before and never taken must
    // have been handed to TakeLeftovers first.
    void Offer(std::vector<Handle>& regions) {
        spares_.clear();
        spares_.swap(regions);
        next_ = 0;
        taken_ = 0;
        byName_.clear();
        indexed_ = false;
    }

    // The first region of that name not taken yet, now taken; null when there is none.
    Handle Take(std::string_view name) {
        if (next_ < spares_.size() && spares_[next_] && spares_[next_]->name == name) {
            ++taken_;
            return std::move(spares_[next_++]);
        }
        if (!indexed_) {
            for (std::size_t i = 0; i < spares_.size(); ++i) {
                if (spares_[i]) {
                    byName_.emplace(spares_[i]->name, i);
                }
            }
            indexed_ = true;
        }
        auto [first, last] = byName_.equal_range(std::string(name));
        for (auto it = first; it != last; ++it) {
            const std::size_t at = it->second;
            if (spares_[at]) {
                byName_.erase(it);
                next_ = at + 1;
                ++taken_;
                return std::move(spares_[at]);
            }
        }
        return nullptr;
    }

    // Calls drop on every region not taken, in their old order, and forgets them all. Answers how
    // many were taken since they were offered.
    template <class Drop>
    std::size_t TakeLeftovers(Drop&& drop) {
        const std::size_t taken = taken_;
        taken_ = 0;
        std::vector<Handle> leftovers;
        leftovers.swap(spares_);
        byName_.clear();
        indexed_ = false;
        next_ = 0;
        for (Handle& region : leftovers) {
            if (region) {
                drop(*region);
            }
        }
        return taken;
    }

private:
    std::vector<Handle> spares_;
    std::size_t next_ = 0;
    std::size_t taken_ = 0;
    // Name to place in spares_, from the first miss of a layout on; entries of taken regions may stay.
    std::unordered_multimap<std::string, std::size_t> byName_;
    bool indexed_ = false;
};

} // namespace game::detail
