// The one place where the state subsystem touches the per-user data folder and the file encoding.
// Everything above this layer works with tables and records, never with paths or bytes.
#pragma once

#include "src/state/SaveDisplayInfo.h"
#include "src/state/StringTable.h"

#include "engine/platform/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::detail {

using Bytes = std::vector<std::uint8_t>;

template <class T>
struct [[nodiscard]] FileRead {
    std::optional<T> value;
    std::string error;
    bool Ok() const { return value.has_value(); }
};

// File operations on names inside the data folder ("Core_Memory.vyn", "Slot0.meta").
class StateStorage {
public:
    static bool FolderExists();
    static engine::Status CreateFolder();
    static bool FileExists(std::string_view name);
    // File names of the folder in ordinal order; empty when the folder is missing.
    static FileRead<std::vector<std::string>> ListFiles();
    // Writes replace the file atomically: a crash leaves the old file or the new one.
    static engine::Status Copy(std::string_view from, std::string_view to);
    static engine::Status Delete(std::string_view name);
    // Moves a file to another name in the folder, replacing what had that name.
    static engine::Status Rename(std::string_view from, std::string_view to);
    // Removes leftovers of interrupted writes older than a minute (see DataFolder); logs how many.
    static void RemoveStaleTemporaries();
    // The folder path, for log lines.
    static std::string PathOf(std::string_view name);

    // A file's bytes as they are, and a whole-file write of bytes (both also atomic as above).
    static FileRead<Bytes> ReadFile(std::string_view name);
    static engine::Status WriteFile(std::string_view name, std::span<const std::uint8_t> bytes);

    // A text-to-text table (working state, settings).
    static engine::Status WriteTable(std::string_view name, const StringTable& table);
    static FileRead<StringTable> ReadTable(std::string_view name);
    // A save slot's display record.
    static engine::Status WriteDisplayInfo(std::string_view name, const SaveDisplayInfo& info);
    static FileRead<SaveDisplayInfo> ReadDisplayInfo(std::string_view name);

    // The encodings on their own, for tests and benchmarks.
    static Bytes EncodeTable(const StringTable& table);
    static FileRead<StringTable> DecodeTable(std::span<const std::uint8_t> bytes, std::string_view name);
    static Bytes EncodeDisplayInfo(const SaveDisplayInfo& info);
    static FileRead<SaveDisplayInfo> DecodeDisplayInfo(std::span<const std::uint8_t> bytes,
                                                       std::string_view name);
};

} // namespace game::detail
