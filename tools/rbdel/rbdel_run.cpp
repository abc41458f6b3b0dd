#include "tools/rbdel/rbdel_run.h"

#include "tools/rbdel/rbdel_arguments.h"

namespace sg::rbdel {

int RunRebootDelete(platform::FileSystem& files, std::string_view command_line,
                    const SleepFunction& sleep, RetryPolicy policy) {
  const Arguments arguments = ParseArguments(SkipProgramName(command_line));
  const DeleteReport report = DeleteFiles(files, arguments.paths, sleep, policy);
  const bool all_gone =
      arguments.refused.empty() && report.folders.empty() && report.remaining.empty();
  return all_gone ? kAllGone : kNotAllGone;
}

}  // namespace sg::rbdel
