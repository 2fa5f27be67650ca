// Runs the built game (or one of its tools) as a separate process, the way a player or a script
// would, for the end-to-end tests: a shell command in its own output folder, its output kept in
// log.txt there, and the demo content copied with a chosen scene as the Main scene.
#pragma once

#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The path in single quotes, for a shell command line (test paths hold no quote of their own).
inline std::string ShellQuoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GameRun {
    int status = -1;
    std::string log; // standard output and error together
};

// Runs `commandLine` with `dir` (created if missing) as its working folder and its output in
// dir/log.txt.
inline GameRun RunIn(const std::filesystem::path& dir, const std::string& commandLine) {
    std::filesystem::create_directories(dir);
    const std::string command = "cd " + ShellQuoted(dir) + " && " + commandLine + " > log.txt 2>&1";
    GameRun run;
    run.status = std::system(command.c_str());
    run.log = ReadWholeFile(dir / "log.txt");
    return run;
}

// The built content folder (VYN_TEST_CONTENT, which the test runner sets, and which a test may point
// at a changed copy); empty, with a test failure, when it is not known.
inline std::filesystem::path BuiltContent() {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    if (builtContent == nullptr) {
        ADD_FAILURE() << "VYN_TEST_CONTENT is not set";
        return {};
    }
    return builtContent;
}

// The --content option naming the built content; empty when it is not known.
inline std::string BuiltContentArgument() {
    const std::filesystem::path builtContent = BuiltContent();
    return builtContent.empty() ? std::string() : " --content " + ShellQuoted(builtContent);
}

// out/content: the built content with the scene file `sceneSource` (a file anywhere) as its scene
// `sceneName`. Empty, with a test failure, when the built content is not known.
inline std::filesystem::path ContentWithScene(const std::filesystem::path& out,
                                              const std::filesystem::path& sceneSource,
                                              const std::string& sceneName) {
    const std::filesystem::path builtContent = BuiltContent();
    if (builtContent.empty()) {
        return {};
    }
    const std::filesystem::path content = out / "content";
    std::filesystem::create_directories(out);
    std::filesystem::copy(builtContent, content, std::filesystem::copy_options::recursive);
    // The source is read before the copy over it: it may be a scene of the copied content itself.
    const std::string scene = ReadWholeFile(sceneSource.is_absolute() ? sceneSource : content / sceneSource);
    std::ofstream(content / "Scenes" / (sceneName + ".json"), std::ios::binary | std::ios::trunc) << scene;
    return content;
}

// out/content: the built content with the scene file `sceneFile` of its Scenes folder as the Main
// scene. Empty, with a test failure, when the built content is not known.
inline std::filesystem::path ContentWithMainScene(const std::filesystem::path& out,
                                                  const std::string& sceneFile) {
    return ContentWithScene(out, std::filesystem::path("Scenes") / sceneFile, "Main");
}

// The run ended with status 0, logged no error or exception, and took every screenshot it was asked for.
inline void ExpectRunWithoutFaults(const GameRun& run) {
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("vyn: no screenshot"), std::string::npos) << run.log;
}

// A screenshot a run takes: the frame and the PNG file it writes (and its reference's name).
struct Shot {
    int frame;
    std::string file;
};

// The --screenshot-at options that take the shots.
inline std::string ScreenshotArguments(const std::vector<Shot>& shots) {
    std::string arguments;
    for (const Shot& shot : shots) {
        arguments += " --screenshot-at " + std::to_string(shot.frame) + ":" + shot.file;
    }
    return arguments;
}

// Each shot was taken (the run logged it) and matches its reference of the same name in
// referenceFolder; mismatches leave their actual and difference images in out.
inline void ExpectShotsMatch(const GameRun& run, const std::filesystem::path& out,
                             const std::filesystem::path& referenceFolder, const std::vector<Shot>& shots) {
    for (const Shot& shot : shots) {
        EXPECT_NE(run.log.find("screenshot: frame " + std::to_string(shot.frame) + " written"),
                  std::string::npos)
            << run.log;
        EXPECT_TRUE(MatchesReference(out / shot.file, referenceFolder / shot.file, out)) << shot.file;
    }
}

// A screenshot a run takes `framesAfter` frames after the one that logs a line holding `line` (2, the
// frame after the next, as --screenshot-on takes it, unless an animation must settle first), and the
// PNG file it writes (and its reference's name). The shots of one list with another `framesAfter`
// follow one another: each waits for its line once the one before it was seen, so a line that comes
// back (a set loaded again) can be waited for again.
struct LogShot {
    std::string line;
    std::string file;
    int framesAfter = 2;
};

// The --screenshot-on (or --screenshot-after) options that take the shots, in single quotes, so a "$"
// in a line stays itself (the lines hold no single quote).
inline std::string ScreenshotOnArguments(const std::vector<LogShot>& shots) {
    std::string arguments;
    for (const LogShot& shot : shots) {
        arguments += shot.framesAfter == 2
                         ? " --screenshot-on '" + shot.line + ":" + shot.file + "'"
                         : " --screenshot-after '" + std::to_string(shot.framesAfter) + ":" + shot.line + ":" +
                               shot.file + "'";
    }
    return arguments;
}

// Each shot's line was logged and its picture written, and it matches its reference of the same name
// in referenceFolder; mismatches leave their actual and difference images in out.
inline void ExpectShotsMatch(const GameRun& run, const std::filesystem::path& out,
                             const std::filesystem::path& referenceFolder, const std::vector<LogShot>& shots) {
    EXPECT_EQ(run.log.find("vyn: no screenshot"), std::string::npos) << run.log;
    for (const LogShot& shot : shots) {
        EXPECT_NE(run.log.find(shot.line), std::string::npos) << shot.line << "\n" << run.log;
        EXPECT_TRUE(MatchesReference(out / shot.file, referenceFolder / shot.file, out)) << shot.file;
    }
}

// Each line is in the run's log, after the one before it; the first one missing fails the test with
// the whole log.
inline void ExpectInOrder(const GameRun& run, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = run.log.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing after offset " << from << ": " << line << "\n"
                                         << run.log;
        from = at + line.size();
    }
}

} // namespace testsupport
