/*
 * Runs DataFolder's static calls against real files and checks where the root comes from, which
 * names are accepted, what failures report and what an interrupted write leaves behind. The root
 * and the write fault are set through static calls and stay set until the next such call, so tests
 * that set them also clear them. Tests that touch files make a TempDataFolder and then call
 * Create, because the folder does not exist before that. EverythingIn walks the disk itself and so
 * shows entries that DataFolder::ListFiles leaves out.
 */
#include "engine/storage/DataFolder.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Bytes;
using engine::DataFolder;
namespace fs = std::filesystem;

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Lists files and directories at all depths, as paths relative to the given one. A directory
// iterator promises no order, so the names are sorted to allow comparison with a fixed list.
std::vector<std::string> EverythingIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        names.push_back(fs::relative(entry.path(), directory).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets or removes an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable, while an empty string sets it to empty; the root test
    // needs both cases. The old value is copied into a std::string because the pointer from getenv
    // may stop being valid once setenv changes the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty old_ means the variable was absent, so it is removed again rather than set to an
    // empty string.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, DefaultRootFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/vyn"},
        {nullptr, "/home/ann", "/home/ann/.local/share/vyn"},
        {"", "/home/ann", "/home/ann/.local/share/vyn"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/dir", "/home/ann", "/home/ann/.local/share/vyn"},
    };
    // Clears any root set earlier in the process, since an override would hide the environment.
    DataFolder::SetRoot({});
    for (const Case& c : cases) {
        // Root() has to follow the environment at each call: the same process expects
        // /xdg/data/vyn in the first round and a path under HOME in the second. Both variables get
        // their old values back at the end of each round.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Root(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataFolderTest, SetRootOverridesAndEmptyRestoresDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    DataFolder::SetRoot("/somewhere/else");
    EXPECT_EQ(DataFolder::Root(), fs::path("/somewhere/else"));
    DataFolder::SetRoot({});
    EXPECT_EQ(DataFolder::Root(), fs::path("/xdg/vyn"));
}

TEST(DataFolderTest, CreateWriteReadExistsAndDelete) {
    testsupport::TempDataFolder folder;
    EXPECT_FALSE(DataFolder::Exists());
    ASSERT_TRUE(DataFolder::Create());
    EXPECT_TRUE(DataFolder::Exists());
    ASSERT_TRUE(DataFolder::Create()) << "creating an existing folder succeeds";

    EXPECT_FALSE(DataFolder::FileExists("Core_Memory.vyn"));
    ASSERT_TRUE(DataFolder::Write("Core_Memory.vyn", std::string_view("first")));
    EXPECT_TRUE(DataFolder::FileExists("Core_Memory.vyn"));
    ASSERT_TRUE(DataFolder::Write("Core_Memory.vyn", std::string_view("second, longer")));
    auto read = DataFolder::Read("Core_Memory.vyn");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(Text(read.Value()), "second, longer");

    // An empty file is a valid result: Read succeeds with no bytes, which callers can tell apart
    // from the failed read of a missing file.
    ASSERT_TRUE(DataFolder::Write("empty.vyn", std::string_view("")));
    auto empty = DataFolder::Read("empty.vyn");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.Value().empty());

    ASSERT_TRUE(DataFolder::Delete("Core_Memory.vyn"));
    EXPECT_FALSE(DataFolder::FileExists("Core_Memory.vyn"));
    EXPECT_TRUE(DataFolder::Delete("Core_Memory.vyn")) << "a missing file counts as deleted";
}

TEST(DataFolderTest, FailuresNameTheFile) {
    testsupport::TempDataFolder folder;
    auto missing = DataFolder::Read("Slot3.vyn");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("'Slot3.vyn'"), std::string::npos) << missing.Error();

    // No folder yet: the write cannot make its temporary file.
    auto noFolder = DataFolder::Write("Slot3.meta", std::string_view("x"));
    ASSERT_FALSE(noFolder);
    EXPECT_NE(noFolder.Error().find("'Slot3.meta'"), std::string::npos) << noFolder.Error();

    // With the folder in place, the missing source is what makes the copy fail, and the error has
    // to name the source rather than the target.
    ASSERT_TRUE(DataFolder::Create());
    auto copy = DataFolder::Copy("Slot3.vyn", "Slot4.vyn");
    ASSERT_FALSE(copy);
    EXPECT_NE(copy.Error().find("'Slot3.vyn'"), std::string::npos) << copy.Error();
    EXPECT_FALSE(DataFolder::FileExists("Slot4.vyn"));
}

TEST(DataFolderTest, CopyReplacesTheTarget) {
    testsupport::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::Create());
    ASSERT_TRUE(DataFolder::Write("Core_Memory.vyn", std::string_view("state")));
    // The target starts out longer than the source, 25 bytes against 5. Writing over it in place
    // without cutting it would leave 20 old bytes after "state".
    ASSERT_TRUE(DataFolder::Write("Slot0.vyn", std::string_view("an older and longer state")));
    ASSERT_TRUE(DataFolder::Copy("Core_Memory.vyn", "Slot0.vyn"));
    EXPECT_EQ(Text(DataFolder::Read("Slot0.vyn").Value()), "state");
    EXPECT_EQ(Text(DataFolder::Read("Core_Memory.vyn").Value()), "state");
}

TEST(DataFolderTest, ListsRegularFilesInOrdinalOrder) {
    testsupport::TempDataFolder folder;
    auto none = DataFolder::ListFiles();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.Value().empty()) << "a missing folder lists nothing";

    ASSERT_TRUE(DataFolder::Create());
    for (const char* name :
         {"Slot2.vyn", "Slot10.vyn", "slot1.vyn", "AUTO_SAVE.vyn", "Slot2.meta", "\xc3\xa9t\xc3\xa9"}) {
        ASSERT_TRUE(DataFolder::Write(name, std::string_view(name)));
    }
    // The directory is named like a data file, so it must be left out for its kind and not for its
    // name.
    fs::create_directory(folder.Root() / "Sub.vyn");
    auto listed = DataFolder::ListFiles();
    ASSERT_TRUE(listed) << listed.Error();
    // Byte order: upper case before lower case, "10" before "2", UTF-8 after ASCII.
    std::vector<std::string> expected = {"AUTO_SAVE.vyn", "Slot10.vyn", "Slot2.meta",
                                         "Slot2.vyn",     "slot1.vyn",  "\xc3\xa9t\xc3\xa9"};
    EXPECT_EQ(listed.Value(), expected);
}

TEST(DataFolderTest, RefusesNamesThatCouldLeaveTheFolder) {
    testsupport::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::Create());
    ASSERT_TRUE(DataFolder::Write("victim", std::string_view("keep me")));
    // Covers empty names, absolute paths, "." and ".." segments, doubled and trailing slashes,
    // backslashes, colons, control characters and the prefix of the folder's own temporary files.
    // "sub/.." is refused although it resolves to the folder itself: the segment counts, not where
    // the path ends up.
    const char* refused[] = {
        "",       "/etc/passwd", "..",         "../outside", "a/../../outside", "sub/..",
        ".",      "./file",      "a//b",       "trailing/",  "back\\slash",     "..\\outside",
        "C:file", "C:\\file",    "line\nfeed", "tab\tname",  ".vyn-tmp-victim", "C:",
    };
    for (const char* name : refused) {
        auto check = DataFolder::CheckName(name);
        ASSERT_FALSE(check) << "accepted '" << name << "'";
        EXPECT_NE(check.Error().find("refused file name"), std::string::npos);
        EXPECT_FALSE(DataFolder::Write(name, std::string_view("x"))) << name;
        EXPECT_FALSE(DataFolder::Read(name)) << name;
        EXPECT_FALSE(DataFolder::Delete(name)) << name;
        EXPECT_FALSE(DataFolder::Copy("victim", name)) << name;
        // Here "victim" is the target, so its content, read after the loop, shows whether a
        // refused source can damage an existing file.
        EXPECT_FALSE(DataFolder::Copy(name, "victim")) << name;
        EXPECT_FALSE(DataFolder::FileExists(name)) << name;
    }
    // Nothing was written anywhere, inside the folder or beside it.
    EXPECT_EQ(EverythingIn(folder.Base()), (std::vector<std::string>{"data", "data/victim"}));
    EXPECT_EQ(Text(DataFolder::Read("victim").Value()), "keep me");

    // Names that only look odd are fine.
    for (const char* name : {"..hidden", ".config", "Core_Memory.cfg", "a.b.c", "\xe3\x81\x82.vyn"}) {
        // "..hidden" starts with two dots but is no ".." segment, so a check by prefix would
        // refuse too much.
        EXPECT_TRUE(DataFolder::CheckName(name)) << name;
        EXPECT_TRUE(DataFolder::Write(name, std::string_view("ok"))) << name;
    }
    fs::create_directory(folder.Root() / "sub");
    EXPECT_TRUE(DataFolder::Write("sub/file", std::string_view("ok")));
    EXPECT_TRUE(DataFolder::FileExists("sub/file"));
}

// The heart of the folder's promise: a write that stops part-way leaves the old file whole.
TEST(DataFolderTest, InterruptedWriteLeavesTheOldFileWhole) {
    testsupport::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::Create());
    const std::string oldState(4000, 'o');
    const std::string newState(9000, 'n');
    ASSERT_TRUE(DataFolder::Write("Core_Memory.vyn", oldState));

    struct Case {
        std::size_t failAfter;
        bool leaveTemporary; // true: as after a crash, the half-written temporary stays
    };
    // The faults hit before the first byte, after one byte, at the middle and one byte short of
    // the 9000. 4500 is also past the 4000 bytes of the old file. The case with leaveTemporary has
    // to come last: its leftover stays on disk and would raise the count in any round after it.
    for (Case c : {Case{0, false}, Case{1, false}, Case{4500, false}, Case{8999, false}, Case{4500, true}}) {
        DataFolder::SetWriteFaultForTesting(DataFolder::WriteFault{c.failAfter, c.leaveTemporary});
        auto write = DataFolder::Write("Core_Memory.vyn", newState);
        ASSERT_FALSE(write) << "the fault after " << c.failAfter << " bytes must be reported";
        EXPECT_NE(write.Error().find("'Core_Memory.vyn'"), std::string::npos) << write.Error();
        DataFolder::SetWriteFaultForTesting(std::nullopt);

        EXPECT_EQ(Text(DataFolder::Read("Core_Memory.vyn").Value()), oldState) << c.failAfter;
        // Leftovers of an interrupted write never show in the listing.
        EXPECT_EQ(DataFolder::ListFiles().Value(), std::vector<std::string>{"Core_Memory.vyn"});
        // Counts on disk, because ListFiles hides the temporary in question: 1 is the old file
        // alone, 2 the old file and the half-written one.
        std::size_t onDisk = EverythingIn(folder.Root()).size();
        EXPECT_EQ(onDisk, c.leaveTemporary ? 2u : 1u) << "a failed write cleans up its temporary file";
    }

    // A new file that fails part-way does not appear at all.
    DataFolder::SetWriteFaultForTesting(DataFolder::WriteFault{10, false});
    EXPECT_FALSE(DataFolder::Write("Slot0.vyn", newState));
    DataFolder::SetWriteFaultForTesting(std::nullopt);
    EXPECT_FALSE(DataFolder::FileExists("Slot0.vyn"));

    // A copy is a write too: an interrupted one leaves the old slot file whole.
    ASSERT_TRUE(DataFolder::Write("Slot1.vyn", oldState));
    // Written while no fault is set, so the source is complete and the fault after 100 bytes
    // strikes in the copy.
    ASSERT_TRUE(DataFolder::Write("Core_Memory.vyn.new", newState));
    DataFolder::SetWriteFaultForTesting(DataFolder::WriteFault{100, false});
    EXPECT_FALSE(DataFolder::Copy("Core_Memory.vyn.new", "Slot1.vyn"));
    DataFolder::SetWriteFaultForTesting(std::nullopt);
    EXPECT_EQ(Text(DataFolder::Read("Slot1.vyn").Value()), oldState);

    // Once the fault is gone the next write replaces the file whole.
    ASSERT_TRUE(DataFolder::Write("Core_Memory.vyn", newState));
    EXPECT_EQ(Text(DataFolder::Read("Core_Memory.vyn").Value()), newState);
}

// Leftovers of interrupted writes go, and nothing else: not a fresh one (another copy of the game
// may be writing it), not a file merely starting with the prefix, not a link of that name, not one
// in a sub-folder, and none of the player's files.
TEST(DataFolderTest, StaleTemporariesOfInterruptedWritesAreRemoved) {
    testsupport::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::Create());
    ASSERT_TRUE(DataFolder::Write("Slot0.vyn", std::string("state")));
    // One setting serves both writes below, as it stays until cleared. Both texts are longer than
    // 3 bytes, so both writes stop part-way and leave a temporary on disk.
    DataFolder::SetWriteFaultForTesting(DataFolder::WriteFault{3, true});
    EXPECT_FALSE(DataFolder::Write("Slot0.vyn", std::string("newer state")));
    EXPECT_FALSE(DataFolder::Write("Core_Memory.cfg", std::string("settings")));
    DataFolder::SetWriteFaultForTesting(std::nullopt);
    // The write makes up the full names of its temporaries, so they are picked up from the disk by
    // prefix. This has to happen before the look-alikes below are added, as some of them share the
    // prefix.
    std::vector<std::string> leftovers;
    for (const std::string& name : EverythingIn(folder.Root())) {
        if (name.starts_with(".vyn-tmp-")) {
            leftovers.push_back(name);
        }
    }
    ASSERT_EQ(leftovers.size(), 2u);
    // Goes around DataFolder, because its name check refuses names with the temporary prefix.
    const auto write = [&](const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    };
    // Each differs from a real leftover in one way: nothing after the prefix, a last part of only
    // three characters, a $ in the last part, the prefix in the middle of the name, and a full
    // match that lies in a sub-folder.
    const std::vector<std::string> kept = {".vyn-tmp-", ".vyn-tmp-Slot1.vyn-ABC", ".vyn-tmp-Slot1.vyn-ABC$EF",
                                           "Slot1.vyn-tmp-ABCDEF", "sub/.vyn-tmp-Slot1.vyn-ABCDEF"};
    for (const std::string& name : kept) {
        write(folder.Root() / name);
    }
    write(folder.Base() / "outside");
    fs::create_symlink(folder.Base() / "outside", folder.Root() / ".vyn-tmp-Slot2.vyn-LINKED");

    // Just written: another copy of the game could still be at it.
    EXPECT_EQ(DataFolder::RemoveStaleTemporaries(std::chrono::seconds(60)), 0);
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Root())) {
        // last_write_time follows links, so calling it for the link would change the time of the
        // file outside.
        if (!entry.is_symlink()) {
            fs::last_write_time(entry.path(), anHourAgo);
        }
    }
    // An hour is well over the 60 seconds, and the files in kept were aged as well, so their names
    // or places must save them, not their age. The result counts the removed files.
    EXPECT_EQ(DataFolder::RemoveStaleTemporaries(std::chrono::seconds(60)), 2);
    for (const std::string& name : leftovers) {
        EXPECT_FALSE(fs::exists(folder.Root() / name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(folder.Root() / name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder.Root() / ".vyn-tmp-Slot2.vyn-LINKED"));
    EXPECT_TRUE(fs::exists(folder.Base() / "outside"));
    EXPECT_EQ(Text(DataFolder::Read("Slot0.vyn").Value()), "state");
}

TEST(DataFolderTest, RenameReplacesTheTargetAndNamesAMissingSource) {
    testsupport::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::Create());
    ASSERT_TRUE(DataFolder::Write("a.cfg", std::string("new")));
    ASSERT_TRUE(DataFolder::Write("b.cfg", std::string("old")));
    ASSERT_TRUE(DataFolder::Rename("a.cfg", "b.cfg"));
    EXPECT_FALSE(DataFolder::FileExists("a.cfg"));
    EXPECT_EQ(Text(DataFolder::Read("b.cfg").Value()), "new");
    auto missing = DataFolder::Rename("a.cfg", "c.cfg");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("'a.cfg'"), std::string::npos) << missing.Error();
    // b.cfg exists, so it is the target's name that makes this fail.
    EXPECT_FALSE(DataFolder::Rename("b.cfg", "../c.cfg"));
}

} // namespace
