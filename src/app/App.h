#pragma once
// Runs the program for a parsed command line; returns the exit code.
#include "app/CommandLine.h"

namespace zintaro {
int runApp(const CommandLine& options);
}
