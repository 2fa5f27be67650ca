// A fresh, empty data folder for one test, removed again when the test ends.
#pragma once

#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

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

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

} // namespace testsupport
