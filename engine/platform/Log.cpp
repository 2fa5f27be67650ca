/*
 * Sends each line to one process-wide sink, or to stderr while that sink is empty.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    case LogLevel::Info:
        break;
    }
    return "";
}

} // namespace

void LogAt(LogLevel level, std::string_view line) {
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    WriteToStderr(level, line);
}

// Bypasses the sink, so a sink may call this to keep the stderr output; calling LogAt from there
// would enter the sink again.
void WriteToStderr(LogLevel level, std::string_view line) {
    std::string text = Prefix(level);
    text.append(line);
    // The line is assembled first so that text and newline go out in one write.
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Log(std::string_view line) {
    LogAt(LogLevel::Info, line);
}
void LogWarning(std::string_view line) {
    LogAt(LogLevel::Warning, line);
}
void LogError(std::string_view line) {
    LogAt(LogLevel::Error, line);
}

void SetLogSink(LogSink sink) {
    Sink() = std::move(sink);
}

} // namespace engine
