#pragma once
// Runs the program for a parsed command line; returns the exit code.
#include "app/CommandLine.h"

namespace zintaro {
// The exit code when the fonts every screen needs are missing (after a dialog and a log line).
inline constexpr int kExitMissingFonts = 3;
int runApp(const CommandLine& options);
}
