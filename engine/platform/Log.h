// The debug log: one line per call, to stderr, or to a sink that a test installs to read it.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Writes one line. The game writes its own diagnostics with the "--- " prefix it chooses.
void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

// Replaces where log lines go; an empty sink restores stderr. Tests read the log this way, and the
// application watches it for the lines its command line waits on.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
// What the default sink does: the line with its level's prefix ("warning: ", "error: ") on stderr.
void WriteToStderr(LogLevel level, std::string_view line);

} // namespace engine
