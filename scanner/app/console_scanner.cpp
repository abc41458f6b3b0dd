#include "scanner/app/console_scanner.h"

#include "common/target_table.h"
#include "scanner/app/console_backup.h"
#include "scanner/app/console_options.h"
#include "scanner/app/console_scan.h"
#include "scanner/app/program_folder.h"
#include "common/signature_source.h"

namespace sg {
namespace {

int ListTargets(const platform::Platform& platform, const ConsoleOptions& options,
                std::ostream& out, std::ostream& err) {
  const std::string program_folder = ProgramFolder(platform.desktop);
  std::string reference_folder =
      options.ref_folder ? WithTrailingBackslash(*options.ref_folder)
                         : StoredReferenceFolder(platform.registry, program_folder);

  TargetData data;
  ReferenceError why;
  if (!LoadReferenceFile(platform.files, reference_folder, program_folder, data, &why)) {
    err << kCriticalErrorText << "\n";
    if (!why.reason.empty()) err << "(" << why.Describe() << ")\n";
    return kExitError;
  }
  out << FormatSignatureSource(data.VersionStamp, data.CategoryNames, data.TargetTable.data(),
                               data.TargetCount);
  return kExitClean;
}

}  // namespace

int RunConsoleScanner(const platform::Platform& platform, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err, bool show_progress) {
  const ConsoleOptionsParse parse = ParseConsoleOptions(args);
  if (!parse.options) {
    err << "sglscan: " << parse.error << "\n" << kConsoleUsage;
    return kExitError;
  }
  if (parse.options->list_targets) return ListTargets(platform, *parse.options, out, err);
  if (parse.options->restore) return RunConsoleRestore(platform, *parse.options, out, err);
  if (parse.options->backups_folder) return RunConsoleBackupList(platform, *parse.options, out, err);
  return RunConsoleScan(platform, *parse.options, out, err, show_progress);
}

}  // namespace sg
