#include "scanner/clean/remove_components.h"

#include <optional>

#include "scanner/clean/component_actions.h"
#include "scanner/clean/reboot_delete.h"
#include "scanner/engine/registry_match.h"
#include "scanner/engine/root_keys.h"
#include "scanner/engine/winsock_catalog.h"

namespace sg {
namespace {

constexpr char kLineBreak[] = "\r\n";

constexpr int kCannotDelete = 1030;
constexpr int kRebootAndRunAgain = 1031;
constexpr int kCleaningTitle = 1035;
constexpr int kCleaningFinished = 1039;
constexpr int kDone = 1064;
constexpr int kRemovingHeading = 1109;
constexpr int kTaskCompleted = 1110;
constexpr int kTotalRemovedCaption = 1152;
constexpr int kWeb3000Skipped = 1155;
constexpr int kFileWord = 1159;
constexpr int kFolderWord = 1160;
constexpr int kNothingSelected = 1162;

bool AnyChecked(const ResultRows& rows) {
  for (size_t i = 0; i < rows.Count(); ++i) {
    if (rows.Row(i).checked) return true;
  }
  return false;
}

// Web3000 replaces the Winsock library and breaks the network when its
// references go before its own uninstaller ran; unattended runs leave them.
bool SkipsWeb3000Row(const Scanner& scanner, const std::optional<uint8_t>& web3000,
                     const spyware& item) {
  const RunMode& mode = scanner.mode;
  return scanner.wsock_replaced && web3000 && item.category == *web3000 &&
         (mode.hidden || mode.full || scanner.settings.autoremove);
}

std::string TypeWord(const Scanner& scanner, const spyware& item) {
  switch (item.kind) {
    case kFile:
      return scanner.Text(kFileWord);
    case kFolder:
      return scanner.Text(kFolderWord);
    case kRegKey:
    case kRegValue:
      return RootKeyName(item.root);
    default:
      return "";
  }
}

std::string RowLine(const Scanner& scanner, int word, const spyware& item) {
  return (word ? scanner.Text(word) : std::string()) +
         CategoryName(scanner.targets, item.category) + "," + std::to_string(item.kind) + "," +
         TypeWord(scanner, item) + "," + std::to_string(item.action) + "," + item.text1 + "," +
         item.text2 + "," + item.text3;
}

void RemoveRows(Scanner& scanner, ResultRows& rows, UndeletedFiles& undeleted) {
  const std::optional<uint8_t> web3000 = FindCategory(scanner.targets, "web3000");
  for (size_t i = 0; i < rows.Count(); ++i) {
    scanner.view->SetProgressWindowPosition(static_cast<int>(i + 1));
    const ResultRow row = rows.Row(i);
    if (!row.checked && !scanner.settings.autoremove) continue;
    const spyware& item = *row.item;
    if (SkipsWeb3000Row(scanner, web3000, item)) {
      scanner.log.AddLogLine(false, scanner.Text(kWeb3000Skipped) + RootKeyName(item.root) +
                                        item.text1 + "," + item.text2 + ">");
      continue;
    }
    const ActionOutcome outcome = RemoveItem(scanner, item, undeleted);
    if (outcome.counted) ++scanner.settings.totalremoved;
    scanner.log.AddLogLine(false, RowLine(scanner, outcome.word, item));
  }
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + kLineBreak;
  return text;
}

void ReportUndeleted(Scanner& scanner, const UndeletedFiles& undeleted) {
  const RunMode& mode = scanner.mode;
  const bool autoremove = scanner.settings.autoremove;
  const bool failures = !undeleted.failure_lines.empty();
  if (mode.hidden) {
    if (failures) {
      scanner.log.AddLogLine(false, "");
      scanner.log.AddLogLine(true, scanner.Text(kCannotDelete));
      scanner.log.AddLogLine(false, JoinedLines(undeleted.failure_lines));
    }
  } else if (!mode.auto_scan) {
    if (failures && !autoremove) {
      scanner.view->ShowError(scanner.Text(kCannotDelete) + kLineBreak +
                              JoinedLines(undeleted.failure_lines) + kLineBreak +
                              scanner.Text(kRebootAndRunAgain));
    }
    if (scanner.settings.cleanreboot)
      WriteRebootDelete(scanner.platform.registry, scanner.program_folder, undeleted.paths);
  }
  if (!autoremove && !mode.auto_scan && !mode.hidden)
    scanner.view->ShowMessage(kLineBreak + scanner.Text(kCleaningFinished));
}

void WriteClosingLines(Scanner& scanner) {
  platform::Desktop& desktop = scanner.platform.desktop;
  scanner.log.AddLogLine(false, "");
  scanner.log.AddLogLine(false, scanner.Text(kTaskCompleted) + desktop.FormatLongTime(desktop.Now()));
  scanner.log.AddLogLine(false, scanner.Text(kDone) + ".");
  LogSaveContext context{scanner.mode.log_switch, scanner.settings.autolog,
                         scanner.settings.logfilepath, scanner.program_folder};
  AutoSaveLog(scanner.log, context, scanner.platform.files, desktop);
  scanner.view->ShowFirstPage();
  scanner.view->SetRemovalTotal(scanner.Text(kTotalRemovedCaption) + " " +
                                std::to_string(scanner.settings.totalremoved));
  FixCatalogCounts(scanner);
}

}  // namespace

void RemoveComponents(Scanner& scanner, ResultRows& rows) {
  const RunMode& mode = scanner.mode;
  const bool unattended =
      mode.auto_scan || scanner.settings.autoremove || mode.hidden || mode.full;
  if (!AnyChecked(rows) && !unattended) {
    scanner.log.AddLogLine(false, scanner.Text(kNothingSelected));
    scanner.view->ShowMessage(kLineBreak + scanner.Text(kNothingSelected));
  } else if (scanner.results.FoundCount() > 0) {
    scanner.view->ShowProgressWindow(scanner.Text(kCleaningTitle), static_cast<int>(rows.Count()));
    scanner.log.AddLogLine(false, "");
    scanner.log.AddLogLine(true, scanner.Text(kRemovingHeading));
    scanner.winsock_message_shown = false;
    UndeletedFiles undeleted;
    RemoveRows(scanner, rows, undeleted);
    scanner.view->CloseProgressWindow();
    rows.Clear();
    ReportUndeleted(scanner, undeleted);
  }
  WriteClosingLines(scanner);
}

}  // namespace sg
