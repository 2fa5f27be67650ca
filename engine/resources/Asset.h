// A reference to an asset by resource path, as template fields hold them (sprite sheets, sounds,
// other templates). Loads through the current Resources on first use.
#pragma once

#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Asset {
public:
    Asset() = default;
    explicit Asset(std::string path) : path(std::move(path)) {}

    const std::string& Path() const { return path; }
    bool Empty() const { return path.empty(); }
    // The asset, or nullptr when the path is empty or it cannot be loaded (logged once).
    std::shared_ptr<const T> Get() const {
        if (!cached && !path.empty()) {
            if (Resources* resources = Resources::CurrentOrNull()) {
                cached = resources->Load<T>(path);
            }
        }
        return cached;
    }

private:
    std::string path;
    mutable std::shared_ptr<const T> cached;
};

} // namespace engine
