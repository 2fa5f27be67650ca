/*
 * Runs the vyn-save executable as a separate process and checks its exit status, output and error
 * text. Each test writes its input with the engine's own writers into a temporary folder, or names
 * a fixture file, and then passes a command line through the shell. Both output streams are
 * redirected into files in that folder and read back once the process has ended. The folder and
 * its contents go away with the fixture.
 */
#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/StringDictionary.h"
#include "engine/platform/LocalDateTime.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as written, which the exact comparisons rely on; a file that cannot
// be opened reads as an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VynSaveTest : public ::testing::Test {
protected:
    // Puts the file beside the data folder, in the base directory that already exists. The
    // temporary stream is closed by the end of its statement, so the tool finds the whole file.
    std::filesystem::path Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::path path = folder_.Base() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // `arguments` reaches the shell as it stands, so callers quote the paths in it. Each call
    // overwrites the two capture files, but the returned Outcome holds its own copies.
    Outcome Invoke(const std::string& arguments) {
        std::filesystem::path out = folder_.Base() / "stdout";
        std::filesystem::path err = folder_.Base() / "stderr";
        std::string command = std::string("'") + VYN_SAVE_EXECUTABLE + "' " + arguments + " >'" +
                              out.string() + "' 2>'" + err.string() + "'";
        int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code, so the code has to be extracted; -1
        // marks a process that did not exit normally.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    }

    testsupport::TempDataFolder folder_;
};

TEST_F(VynSaveTest, DumpsADictionaryAsAnObjectInStreamOrder) {
    // The keys are deliberately out of alphabetical order, so a dump that sorted them would fail.
    // The non-ASCII value must come out as plain UTF-8, not as an escape.
    auto path =
        Put("Core_Memory.vyn", engine::nrbf::WriteStringDictionary(
                                   {{"zeta", "last letter first"}, {"$jp", "\xe7\x8c\xab"}, {"alpha", ""}}));
    Outcome run = Invoke("dump '" + path.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\n  \"zeta\": \"last letter first\",\n  \"$jp\": \"\xe7\x8c\xab\",\n  \"alpha\": \"\"\n}\n");

    Outcome check = Invoke("check '" + path.string() + "'");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, path.string() + ": reads: a text dictionary of 3 entries\n");
}

TEST_F(VynSaveTest, DumpsADisplayRecordWithItsLocalDate) {
    engine::nrbf::DisplayRecord record{
        "My save",
        "Harbour",
        "2",
        {engine::LocalDateTime{2026, 12, 26, 7, 30, 5}.ToTicks(), engine::nrbf::DateTimeKind::Local},
        {"Door", "Cat"}};
    auto path = Put("Slot0.meta", engine::nrbf::WriteDisplayRecord(record));
    Outcome run = Invoke("dump '" + path.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    // Compared whole, down to the indentation and the final newline. The date keeps its local
    // clock time and carries no zone suffix.
    EXPECT_EQ(run.out, R"({
  "DescriptiveName": "My save",
  "Set": "Harbour",
  "Chapter": "2",
  "Date": "2026-12-26T07:30:05",
  "ActiveObjects": [
    "Door",
    "Cat"
  ]
}
)");
}

TEST_F(VynSaveTest, DumpsOtherStreamsAsAGenericTree) {
    Outcome run = Invoke(std::string("dump '") + VYN_NRBF_FIXTURES + "/tvarney_empty_string.bin'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"class\": \"TestData.Entity\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"entityName\": \"\""), std::string::npos) << run.out;
}

TEST_F(VynSaveTest, BadFilesExitNonZeroWithTheError) {
    std::vector<std::uint8_t> truncated = engine::nrbf::WriteStringDictionary({{"a", "b"}});
    // Cutting the last three bytes leaves a stream that starts well and ends too early.
    truncated.resize(truncated.size() - 3);
    auto bad = Put("broken.vyn", truncated);
    for (const char* command : {"check", "dump"}) {
        Outcome run = Invoke(std::string(command) + " '" + bad.string() + "'");
        EXPECT_EQ(run.status, 1) << command;
        // Nothing may reach standard output, so a failed dump cannot pass for a partial one.
        EXPECT_EQ(run.out, "") << command;
        EXPECT_NE(run.err.find(bad.string() + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(" at offset "), std::string::npos) << run.err;
    }

    Outcome missing = Invoke("check '" + (folder_.Base() / "nothing.vyn").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);

    Outcome usage = Invoke("frobnicate x");
    // A wrong command line exits with 2, apart from the 1 for a file that is damaged or cannot be
    // opened.
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage:"), std::string::npos);
}

} // namespace
