// Data folder operations over POSIX calls, so that writes can be flushed and renamed atomically.
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Temporary files of writes in progress start with this; listings never show them.
constexpr std::string_view kTemporaryPrefix = ".vyn-tmp-";

// Shared by all the static methods of DataFolder: SetRoot and SetWriteFaultForTesting fill it,
// while Root, WriteAll and Write consult it. No lock guards it, which is why calls have to stay on
// one thread.
struct FolderState {
    fs::path root; // empty: the default
    std::optional<DataFolder::WriteFault> fault;
};

FolderState& State() {
    static FolderState state;
    return state;
}

// Reads the environment afresh on each call and stores nothing. With XDG_DATA_HOME=/data the
// answer is /data/vyn; with that unset and HOME=/home/a it is /home/a/.local/share/vyn.
fs::path DefaultRoot() {
    // The XDG base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "vyn";
    }
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the user database. pw_dir points into storage that
    // getpwuid may reuse, so it must be copied into a path before another lookup, as the final
    // return does.
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr) {
            home = entry->pw_dir;
        }
    }
    if (home == nullptr || home[0] == '\0') {
        // Neither source named a home, so the result is relative to the current directory and
        // changes with it.
        return fs::path(".local/share/vyn");
    }
    return fs::path(home) / ".local/share/vyn";
}

// Built by appending: GCC 12 misreports "'" + std::string(...) under -Wrestrict.
std::string Quoted(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '\'';
    quoted += name;
    quoted += '\'';
    return quoted;
}

// Takes the error number by value: close and unlink may overwrite errno, so callers that clean up
// first pass a copy saved beforehand.
std::string Describe(std::string_view name, const fs::path& path, int error) {
    return Quoted(name) + " (" + path.string() + "): " + std::strerror(error);
}

// Flushes a directory so that a rename inside it survives a crash. Some file systems cannot
// sync directories; the rename itself has still happened then, so that is no failure.
void SyncDirectory(const fs::path& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    (void)fsync(fd);
    close(fd);
}

// Writes from the descriptor's current position and leaves it open on success and failure alike;
// closing it and removing the file is the caller's part. The name and path serve only the error
// texts.
Status WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view name, const fs::path& path) {
    std::size_t limit = bytes.size();
    const auto& fault = State().fault;
    if (fault) {
        limit = std::min(limit, fault->failAfterBytes);
    }
    std::size_t done = 0;
    while (done < limit) {
        ssize_t written = write(fd, bytes.data() + done, limit - done);
        if (written < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return Fail("cannot write " + Describe(name, path, errno));
        }
        // write may accept fewer bytes than asked; the next round continues behind those already
        // taken.
        done += static_cast<std::size_t>(written);
    }
    // Only a fault gets here with bytes left over. With 10 bytes and failAfterBytes 4 the loop
    // ends at done = 4 and this fails; with failAfterBytes 10 or more the write succeeds as usual.
    if (done < bytes.size()) {
        return Fail("cannot write " + Quoted(name) + " (" + path.string() + "): stopped after " +
                    std::to_string(done) + " bytes by the test fault");
    }
    return {};
}

} // namespace

void DataFolder::SetRoot(fs::path root) {
    State().root = std::move(root);
}

fs::path DataFolder::Root() {
    return State().root.empty() ? DefaultRoot() : State().root;
}

bool DataFolder::Exists() {
    std::error_code error;
    return fs::is_directory(Root(), error);
}

Status DataFolder::Create() {
    std::error_code error;
    fs::path root = Root();
    fs::create_directories(root, error);
    // Checked again because the call can come back without an error although something other than
    // a directory holds the name; the message then has no system error to quote.
    if (error || !fs::is_directory(root)) {
        return Fail("cannot create the data folder " + root.string() + ": " +
                    (error ? error.message() : std::string("a file is in the way")));
    }
    return {};
}

Result<std::vector<std::string>> DataFolder::ListFiles() {
    std::vector<std::string> names;
    fs::path root = Root();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return names;
    }
    fs::directory_iterator it(root, error);
    // The error_code overload of increment keeps a failing read from throwing. A failure ends the
    // loop, and the check behind it turns the partial list into an error.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        // Kept apart from the loop's error: an entry that cannot be examined, perhaps because it
        // has just vanished, is skipped without ending the listing.
        std::error_code typeError;
        if (name.starts_with(kTemporaryPrefix) || !it->is_regular_file(typeError)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    if (error) {
        return Fail("cannot list the data folder " + root.string() + ": " + error.message());
    }
    // Directory iteration has no defined order, so the promised order comes from this sort.
    std::sort(names.begin(), names.end());
    return names;
}

Status DataFolder::CheckName(std::string_view name) {
    auto refuse = [&](const char* why) {
        return Fail("refused file name " + Quoted(name) + ": " + why);
    };
    if (name.empty()) {
        return refuse("it is empty");
    }
    if (name.front() == '/') {
        return refuse("absolute paths are not allowed");
    }
    for (char c : name) {
        if (c == '\\') {
            return refuse("backslashes are not allowed");
        }
        if (c == ':') {
            return refuse("drive letters and ':' are not allowed");
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return refuse("control characters are not allowed");
        }
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the name, and finds an empty part. After the last part, start becomes size + 1
    // and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (part.empty()) {
            return refuse("empty path components are not allowed");
        }
        if (part == "." || part == "..") {
            return refuse("'.' and '..' are not allowed");
        }
        // Only the first component is tested, because ListFiles and RemoveStaleTemporaries apply
        // the prefix to entries directly in the root. A file accepted under this prefix would be
        // missing from listings and could be removed as stale.
        if (start == 0 && part.starts_with(kTemporaryPrefix)) {
            return refuse("the name is reserved for temporary files");
        }
        start = end + 1;
    }
    return {};
}

Result<fs::path> DataFolder::PathOf(std::string_view name) {
    if (Status check = CheckName(name); !check) {
        return std::move(check).TakeFailure();
    }
    // The check has to come before the join: appending an absolute path with operator/ would
    // discard the root altogether.
    return Root() / fs::path(std::string(name));
}

bool DataFolder::FileExists(std::string_view name) {
    Result<fs::path> path = PathOf(name);
    if (!path) {
        return false;
    }
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as existing. A refused name
    // and a failing stat both answer false.
    return stat(path.Value().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<Bytes> DataFolder::Read(std::string_view name) {
    Result<fs::path> path = PathOf(name);
    if (!path) {
        return std::move(path).TakeFailure();
    }
    int fd = open(path.Value().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Fail("cannot read " + Describe(name, path.Value(), errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Fail("cannot read " + Quoted(name) + " (" + path.Value().string() + "): not a regular file");
    }
    Bytes bytes;
    // The size is only a hint to avoid regrowth. The loop reads until read returns 0, so a file
    // whose length changes meanwhile is still taken up to its actual end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            close(fd);
            return Fail("cannot read " + Describe(name, path.Value(), error));
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    close(fd);
    return bytes;
}

Status DataFolder::Write(std::string_view name, std::span<const std::uint8_t> bytes) {
    Result<fs::path> checked = PathOf(name);
    if (!checked) {
        return std::move(checked).TakeFailure();
    }
    const fs::path& path = checked.Value();
    fs::path directory = path.parent_path();
    // The temporary file must share the target's directory, since rename cannot move a file across
    // file systems. That directory must already exist; nothing here creates it.
    std::string temporary =
        (directory / (std::string(kTemporaryPrefix) + path.filename().string() + "-XXXXXX")).string();
    // mkostemp replaces the six X characters inside the string itself, so from here on temporary
    // holds the real file name.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Fail("cannot write " + Describe(name, path, errno) + " (no temporary file in " +
                    directory.string() + ")");
    }
    // mkostemp makes the file private; saved games are ordinary user files.
    (void)fchmod(fd, 0644);

    // For failures while fd is still open: closes it and removes the temporary file, unless the
    // test fault asks to keep it. The target has not been touched at this point.
    auto abandon = [&](Status failure) {
        close(fd);
        if (!State().fault || !State().fault->leaveTemporary) {
            unlink(temporary.c_str());
        }
        return failure;
    };
    if (Status written = WriteAll(fd, bytes, name, path); !written) {
        return abandon(std::move(written));
    }
    // The data must reach the disk before the rename does; otherwise a crash could leave the new
    // name on a file with incomplete contents.
    if (fsync(fd) != 0) {
        return abandon(Fail("cannot flush " + Describe(name, path, errno)));
    }
    // A failed close must not be repeated, because the descriptor may already be released and
    // reused. This branch therefore cleans up by itself and does not go through abandon, which
    // would close again.
    if (close(fd) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        return Fail("cannot write " + Describe(name, path, error));
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        return Fail("cannot replace " + Describe(name, path, error));
    }
    SyncDirectory(directory);
    return {};
}

Status DataFolder::Write(std::string_view name, std::string_view text) {
    return Write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Holds the whole file in memory between the two steps. If reading fails, the target keeps its
// contents, as the write has not begun.
Status DataFolder::Copy(std::string_view from, std::string_view to) {
    Result<Bytes> bytes = Read(from);
    if (!bytes) {
        return Fail("cannot copy " + Quoted(from) + " to " + Quoted(to) + ": " + bytes.Error());
    }
    if (Status written = Write(to, bytes.Value()); !written) {
        return Fail("cannot copy " + Quoted(from) + " to " + Quoted(to) + ": " + written.Error());
    }
    return {};
}

Status DataFolder::Delete(std::string_view name) {
    Result<fs::path> path = PathOf(name);
    if (!path) {
        return std::move(path).TakeFailure();
    }
    // ENOENT also covers a missing sub-folder. unlink does not remove directories, so naming one
    // is reported as an error.
    if (unlink(path.Value().c_str()) != 0 && errno != ENOENT) {
        return Fail("cannot delete " + Describe(name, path.Value(), errno));
    }
    return {};
}

Status DataFolder::Rename(std::string_view from, std::string_view to) {
    Result<fs::path> source = PathOf(from);
    if (!source) {
        return std::move(source).TakeFailure();
    }
    // Both names are checked before the file system is touched, so a refused target leaves the
    // source where it was.
    Result<fs::path> target = PathOf(to);
    if (!target) {
        return std::move(target).TakeFailure();
    }
    if (rename(source.Value().c_str(), target.Value().c_str()) != 0) {
        return Fail("cannot rename " + Describe(from, source.Value(), errno) + " to " + Quoted(to));
    }
    SyncDirectory(target.Value().parent_path());
    return {};
}

int DataFolder::RemoveStaleTemporaries(std::chrono::seconds minimumAge) {
    const fs::path root = Root();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return 0;
    }
    // mkostemp's six characters are letters and digits.
    const auto isTemporary = [](std::string_view name) {
        constexpr std::size_t kSuffix = 7; // "-XXXXXX"
        // The shortest match is the 9-character prefix, one character of target name and the
        // 7-character suffix, 17 in all. In ".vyn-tmp-Slot0.vyn-a1B2c3" (25 characters) the dash
        // is expected at index 18, and "a1B2c3" must be alphanumeric.
        if (!name.starts_with(kTemporaryPrefix) || name.size() < kTemporaryPrefix.size() + 1 + kSuffix ||
            name[name.size() - kSuffix] != '-') {
            return false;
        }
        return std::all_of(name.end() - 6, name.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    fs::directory_iterator it(root, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        struct stat info {};
        // lstat: a link of that name is nothing this class wrote.
        if (!isTemporary(name) || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        const auto changed = std::chrono::system_clock::from_time_t(info.st_mtime);
        // A modification time in the future gives a negative age, so with a minimum of zero or
        // more such a file stays.
        if (now - changed < minimumAge) {
            continue;
        }
        // Only successful removals count; a file that cannot be removed is passed over in silence.
        if (unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

// The fault stays in force for every later write until it is replaced or cleared, and each write
// counts its bytes from zero.
void DataFolder::SetWriteFaultForTesting(std::optional<WriteFault> fault) {
    State().fault = fault;
}

} // namespace engine
