#pragma once
// The scan of the console scanner: the scanner's own start-up loads
// (settings, reference file, ignore list) and one scan run, its log written
// to standard output.

#include <ostream>

#include "platform/platform.h"
#include "scanner/app/console_options.h"

namespace sg {

int RunConsoleScan(const platform::Platform& platform, const ConsoleOptions& options,
                   std::ostream& out, std::ostream& err, bool show_progress);

}  // namespace sg
