// Test double: a fresh content folder under the system temp folder, removed afterwards, with a
// Resources on it that is current while this lives. Templates are a kind it can load.
#pragma once

#include "engine/resources/Resources.h"
#include "engine/templates/TemplateTypes.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace test {

class TempContent {
public:
    TempContent() : base(MakeBase()), root(base / "content"), previous(engine::Resources::CurrentOrNull()) {
        std::filesystem::create_directories(root);
        resources.emplace(root);
        engine::Resources::SetCurrent(&*resources);
        engine::RegisterTemplateTypes();
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    ~TempContent() {
        resources.reset();
        engine::Resources::SetCurrent(previous);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    // Writes a file under the content root (relative path with extension).
    void Write(std::string_view relative, std::string_view text) const { WriteAt(root / relative, text); }
    // Writes a file next to the content root, outside it.
    void WriteOutside(std::string_view relative, std::string_view text) const {
        WriteAt(base / relative, text);
    }

    const std::filesystem::path& Root() const { return root; }
    engine::Resources& Resources() { return *resources; }

private:
    static std::filesystem::path MakeBase() {
        std::random_device random;
        return std::filesystem::temp_directory_path() / ("vyn-test-" + std::to_string(random()));
    }
    static void WriteAt(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::filesystem::path base;
    std::filesystem::path root;
    engine::Resources* previous;
    std::optional<engine::Resources> resources;
};

} // namespace test
