// Runs the game for the options of one command line.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Plays until the frame limit, the game's quit or a closed window; then quits as for a player.
// Answers the exit status: 0 for a normal end, 1 when content or the platform cannot be used
// (the reason is logged).
int RunGame(const Options& options);

// The platform services that the options configure: the data folder, the random source and the games
// service's mode (RunGame applies them first; an in-process run of the game does the same).
void ApplyPlatformOptions(const Options& options);

} // namespace app
