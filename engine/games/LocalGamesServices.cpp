/*
 * Answers sign-in on the spot and keeps achievement progress as a small text table in the data
 * folder. Nothing is cached: a report reads the whole table, raises one record and writes
 * everything back. Activate has to come before Authenticate for sign-in to succeed, and reports
 * answer false until it has. Callbacks run inside the call that takes them, and an empty callback
 * is allowed.
 */
#include "engine/games/LocalGamesServices.h"

#include "engine/platform/Log.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace engine {

namespace {

// Ids go into a tab-separated line; one that would break the line is refused.
bool UsableId(const std::string& id) {
    return !id.empty() && id.find_first_of("\t\r\n") == std::string::npos;
}

} // namespace

// The flag is stored before the callback runs, so a report made from inside that callback already
// counts as signed in.
void LocalGamesServices::Authenticate(Answer answer) {
    signedIn = !offline && active;
    if (answer) {
        answer(signedIn);
    }
}

std::map<std::string, LocalGamesServices::Progress> LocalGamesServices::ReadProgress() {
    std::map<std::string, Progress> table;
    if (!DataFolder::FileExists(kFileName)) {
        return table;
    }
    auto bytes = DataFolder::Read(kFileName);
    if (!bytes) {
        LogWarning("--- games service: " + bytes.Error());
        return table;
    }
    std::istringstream in(std::string(bytes.Value().begin(), bytes.Value().end()));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Empty lines are counted too, so the number in a warning matches the file.
        ++number;
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        std::string id;
        Progress progress;
        // The id runs up to the first tab and may hold spaces: "boss", tab, "50", tab, "3" gives
        // 50 percent and 3 steps.
        if (!std::getline(fields, id, '\t') || !(fields >> progress.percent >> progress.steps)) {
            LogWarning("--- games service: " + std::string(kFileName) + ": line " + std::to_string(number) +
                       " skipped: not id, percent and steps");
            continue;
        }
        // When an id occurs twice, the later line wins.
        table[id] = progress;
    }
    return table;
}

bool LocalGamesServices::WriteProgress(const std::map<std::string, Progress>& table) {
    std::ostringstream out;
    for (const auto& [id, progress] : table) {
        out << id << '\t' << progress.percent << '\t' << progress.steps << '\n';
    }
    if (!DataFolder::Exists()) {
        if (auto created = DataFolder::Create(); !created) {
            LogWarning("--- games service: " + created.Error());
            return false;
        }
    }
    if (auto written = DataFolder::Write(kFileName, out.str()); !written) {
        LogWarning("--- games service: " + written.Error());
        return false;
    }
    return true;
}

void LocalGamesServices::ReportProgress(const std::string& achievementId, double percent, Answer answer) {
    bool ok = false;
    if (signedIn && UsableId(achievementId)) {
        auto table = ReadProgress();
        // An id not seen before gets a new record with zero percent and zero steps.
        Progress& progress = table[achievementId];
        // Progress never falls: with 60 stored, a report of 40 keeps 60, and a report of 150 is
        // clamped to 100.
        progress.percent = std::max(progress.percent, std::clamp(percent, 0.0, 100.0));
        ok = WriteProgress(table);
    }
    if (answer) {
        answer(ok);
    }
}

void LocalGamesServices::SetStepsAtLeast(const std::string& achievementId, int steps, Answer answer) {
    bool ok = false;
    if (signedIn && UsableId(achievementId)) {
        auto table = ReadProgress();
        Progress& progress = table[achievementId];
        progress.steps = std::max(progress.steps, steps);
        ok = WriteProgress(table);
    }
    if (answer) {
        answer(ok);
    }
}

void LocalGamesServices::ShowAchievementsUI() {
    std::string text = "--- achievements:";
    for (const auto& [id, progress] : ReadProgress()) {
        // The cast cuts off the fraction, so 99.5 is shown as 99%.
        text += " " + id + "=" + std::to_string(static_cast<int>(progress.percent)) + "%";
    }
    Log(text);
}

} // namespace engine
