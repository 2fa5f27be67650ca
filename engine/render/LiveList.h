// The components of one kind that are live (enabled on an active object), kept in a short flat list
// so that the frame reads it instead of searching the scene. Each component adds itself in OnEnable
// and leaves in OnDisable, and in its destructor too, for a scene torn down without those calls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) {
            items_.push_back(item);
            ++version_;
        }
    }
    void Remove(T* item) {
        if (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end()) {
            items_.erase(it);
            ++version_;
        }
    }
    // Of every scene, in the order they came.
    const std::vector<T*>& Items() const { return items_; }
    // Changes whenever one comes or goes.
    std::uint64_t Version() const { return version_; }

private:
    std::vector<T*> items_;
    std::uint64_t version_ = 0;
};

} // namespace engine
