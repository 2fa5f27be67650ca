// A run that opens one of the story's sets directly (--set) on the built content, on the bare stage
// --set opens (the camera with its scene root and overlay, the scene director and the achievements).
#pragma once

#include "tests/support/GameRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace e2etest {

// What a staged run may add: the data folder (and the staged content) that an earlier run in the same
// output folder left, for a second launch on them, and further vyn arguments.
struct StagedRunExtras {
    bool keepData = false;
    std::string arguments;
};

// `set` at 640 x 360, playing the input script `input` of tests/e2e/data (none when empty), in
// `language` ("" for English), until a log line holds quitOn (in single quotes: it may hold double
// quotes, and holds no single quote), taking the log shots.
inline testsupport::GameRun RunOnStagedSet(const std::filesystem::path& out, const std::string& set,
                                           const std::string& input, const std::string& quitOn,
                                           const std::string& language,
                                           const std::vector<testsupport::LogShot>& shots,
                                           const StagedRunExtras& extras) {
    using testsupport::ShellQuoted;
    const std::filesystem::path data = std::filesystem::path(VYN_SOURCE_DIR) / "tests/e2e/data";
    if (!extras.keepData) {
        std::filesystem::remove_all(out);
    }
    std::filesystem::create_directories(out);
    std::string arguments = " --headless --size 640x360 --seed 5" + testsupport::BuiltContentArgument() +
                            " --data-dir data --set " + set + " --frames 3600 --quit-on '" + quitOn + "'" +
                            testsupport::ScreenshotOnArguments(shots);
    if (!input.empty()) {
        arguments += " --input " + ShellQuoted(data / input);
    }
    if (!language.empty()) {
        arguments += " --language " + language;
    }
    arguments += extras.arguments;
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
}

inline testsupport::GameRun RunOnStagedSet(const std::filesystem::path& out, const std::string& set,
                                           const std::string& input, const std::string& quitOn,
                                           const std::string& language,
                                           const std::vector<testsupport::LogShot>& shots) {
    return RunOnStagedSet(out, set, input, quitOn, language, shots, StagedRunExtras{});
}

} // namespace e2etest
