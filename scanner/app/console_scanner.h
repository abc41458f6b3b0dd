#pragma once
// The console scanner sglscan: the scanner's own loaders and engine behind a
// command line, for scripts, scheduled scans and tests. Exit codes follow
// virus scanners: 0 nothing found, 1 something found, 2 an error.

#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace sg {

constexpr int kExitClean = 0;
constexpr int kExitFound = 1;
constexpr int kExitError = 2;

// show_progress: standard error is a terminal, so a progress line may be
// drawn and redrawn on it.
int RunConsoleScanner(const platform::Platform& platform, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err, bool show_progress = false);

}  // namespace sg
