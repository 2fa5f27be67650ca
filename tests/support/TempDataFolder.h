// A fresh, empty data folder for one test, removed again when the test ends.
#pragma once

#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Points engine::DataFolder at a new directory under the system's temporary folder for the life
// of the object, and restores the default root and clears any write fault afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyn-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        base_ = pattern;
        root_ = base_ / "data";
        engine::DataFolder::SetRoot(root_);
    }
    ~TempDataFolder() {
        engine::DataFolder::SetWriteFaultForTesting(std::nullopt);
        engine::DataFolder::SetRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The data folder; it does not exist until a test or the code creates it.
    const std::filesystem::path& Root() const { return root_; }
    // The directory that holds the data folder; tests may put files beside it.
    const std::filesystem::path& Base() const { return base_; }

    // Direct file access for assertions, past the engine's checks.
    std::filesystem::path PathOf(std::string_view name) const { return root_ / std::string(name); }
    bool Has(std::string_view name) const { return std::filesystem::exists(PathOf(name)); }
    std::vector<std::uint8_t> Read(std::string_view name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes a file as it stands (creating the folder), e.g. a damaged save.
    void Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(root_);
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The names of every file in the folder, sorted; empty while the folder is missing.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(root_, ignored)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

} // namespace testsupport
