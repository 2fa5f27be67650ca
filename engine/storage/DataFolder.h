// The per-user data folder: where settings, the working state and saved games live.
#pragma once

#include "engine/platform/Bytes.h"
#include "engine/platform/Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// All operations take file names relative to the folder ("Core_Memory.cfg", "Slot0.vyn"); a name
// may hold '/' for a sub-folder but is refused when it could leave the folder (see CheckName).
// The folder is $XDG_DATA_HOME/vyn, else ~/.local/share/vyn, unless SetRoot chose another.
// Game thread only.
class DataFolder {
public:
    // Puts the folder at `root` (the command line's --data-dir). An empty path restores the default.
    static void SetRoot(std::filesystem::path root);
    // The folder in use, as an absolute or home-relative path; it may not exist yet.
    static std::filesystem::path Root();

    // True when the folder itself exists.
    static bool Exists();
    // Creates the folder and its missing parents; succeeds when it exists already.
    [[nodiscard]] static Status Create();

    // The names of the regular files directly in the folder, ordered by their bytes (ordinal order).
    // Leftovers of interrupted writes are not listed. A missing folder lists nothing.
    [[nodiscard]] static Result<std::vector<std::string>> ListFiles();

    // True when `name` is an acceptable name of an existing regular file.
    static bool FileExists(std::string_view name);
    [[nodiscard]] static Result<Bytes> Read(std::string_view name);
    // Replaces the file whole: the bytes go to a temporary file beside it, are flushed to disk and
    // then renamed over `name`, so a crash leaves either the old file or the new one.
    [[nodiscard]] static Status Write(std::string_view name, std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Status Write(std::string_view name, std::string_view text);
    // Copies `from` over `to` (replacing it) with the same all-or-nothing write.
    [[nodiscard]] static Status Copy(std::string_view from, std::string_view to);
    // Removes the file; a file that is not there counts as removed.
    [[nodiscard]] static Status Delete(std::string_view name);
    // Renames `from` to `to` within the folder, replacing `to`, in one step.
    [[nodiscard]] static Status Rename(std::string_view from, std::string_view to);
    // Removes the leftovers of writes that a crash or a kill interrupted: files directly in the
    // folder that are named as this class names its temporary files (the prefix, the target's
    // name, "-" and six characters) and were last changed at least `minimumAge` ago, so that a
    // write another copy of the game has in progress is left alone. Answers how many went.
    static int RemoveStaleTemporaries(std::chrono::seconds minimumAge);

    // Checks a file name from game code: refuses empty names, absolute paths, "." and ".."
    // components, empty components, backslashes, drive letters (':') and control characters.
    [[nodiscard]] static Status CheckName(std::string_view name);
    // The full path of an accepted name.
    [[nodiscard]] static Result<std::filesystem::path> PathOf(std::string_view name);

    // Test-only: makes the next writes stop after `failAfterBytes` bytes, as a full disk or a
    // crash would. With `leaveTemporary` the half-written temporary file stays behind, as after
    // a crash; otherwise it is removed, as after an error. An empty value turns the fault off.
    struct WriteFault {
        std::size_t failAfterBytes = 0;
        bool leaveTemporary = false;
    };
    static void SetWriteFaultForTesting(std::optional<WriteFault> fault);
};

} // namespace engine
