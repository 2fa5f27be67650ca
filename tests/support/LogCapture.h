// Test double: collects the log lines written while it lives.
#pragma once

#include "engine/platform/Log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture() {
        // The sink holds `this`, so the object must stay at one address while it lives; copying is
        // deleted below for that reason.
        engine::SetLogSink(
            [this](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // An empty sink goes in, not an earlier one, so captures do not nest.
    ~LogCapture() { engine::SetLogSink({}); }

    // Lines containing `part`.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& line : lines) {
            // Adds one per matching line, so a line that holds `part` twice still counts once.
            n += line.second.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    std::string All() const {
        std::string text;
        for (const auto& line : lines) {
            text += line.second + "\n";
        }
        return text;
    }
    void Clear() { lines.clear(); }

    // Kept in order of arrival, with the level beside the text for checks by severity.
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

} // namespace test
