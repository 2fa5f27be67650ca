// Collects the log lines written while it lives, for tests that assert on diagnostics.
#pragma once

#include "engine/platform/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { engine::SetLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    // How many lines hold the text.
    int Count(std::string_view part) const {
        int count = 0;
        for (const auto& line : lines) {
            count += line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    int Errors() const {
        int count = 0;
        for (const auto& line : lines) {
            count += line.level == engine::LogLevel::Error ? 1 : 0;
        }
        return count;
    }
    // Every line, one per text line, for failure messages.
    std::string All() const {
        std::string text;
        for (const auto& line : lines) {
            text += line.text + "\n";
        }
        return text;
    }
    void Clear() { lines.clear(); }
};

} // namespace testsupport

// The engine tests name the same double from their own namespace.
namespace test {
using testsupport::LogCapture;
}
