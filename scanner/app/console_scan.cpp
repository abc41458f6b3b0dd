#include "scanner/app/console_scan.h"

#include <string>

#include "common/ignore_file.h"
#include "scanner/app/console_scan_view.h"
#include "scanner/app/console_scanner.h"
#include "scanner/app/program_folder.h"
#include "scanner/config/settings_store.h"
#include "scanner/config/settings_view.h"
#include "scanner/engine/scan_run.h"
#include "scanner/engine/scanner.h"
#include "scanner/engine/section_tree.h"

namespace sg {
namespace {

// A failure the console reports on standard error before ending with the
// error exit code.
struct ConsoleFailure {
  std::string text;
};

// The scanner's start: settings (the section tree built from the stored
// section bytes), then the reference file and the ignore list, as the main
// window's first show loads them.
void LoadScannerState(Scanner& scanner, const ConsoleOptions& options) {
  platform::Platform& machine = scanner.platform;
  FillMessageTable(scanner.messages);
  scanner.program_folder = ProgramFolder(machine.desktop);

  MemorySettingsView settings_view;
  SettingsContext context{machine.registry, machine.files, machine.desktop.ProgramPath(),
                          scanner.program_folder, settings_view,
                          SectionTreeLink{
                              [&](const std::vector<uint8_t>& bytes) {
                                BuildSectionTree(scanner.sections, scanner.messages,
                                                 machine.files, bytes);
                              },
                              [&] { return SectionStates(scanner.sections); }}};
  LoadSettings(scanner.settings, context);
  // A first start applies the defaults without building the tree; the
  // window builds it afterwards, every node unchecked.
  if (scanner.sections.nodes.empty()) BuildSectionTree(scanner);
  if (options.logdetails1) scanner.settings.logdetails1 = *options.logdetails1;
  if (options.logdetails2) scanner.settings.logdetails2 = *options.logdetails2;

  std::string reference_folder = options.ref_folder ? WithTrailingBackslash(*options.ref_folder)
                                                    : scanner.settings.referencefilepath;
  ReferenceError why;
  if (!LoadReferenceFile(machine.files, reference_folder, scanner.program_folder, scanner.targets,
                         &why)) {
    std::string text = kCriticalErrorText;
    if (!why.reason.empty()) text += "\n(" + why.Describe() + ")";
    throw ConsoleFailure{text};
  }
  scanner.targets.LoadedRefFolder = reference_folder;
  scanner.ignore.LoadIgnoreList(machine.files, scanner.program_folder, kIgnoreFileName);
}

int DriveNode(const SectionTree& tree, char letter) {
  for (size_t i = kFirstDriveNode; i < tree.nodes.size(); ++i) {
    const std::string& text = tree.nodes[i].text;
    if (!text.empty() && UpperAscii(text.substr(0, 1))[0] == letter) return static_cast<int>(i);
  }
  return -1;
}

// The sections of the command line replace the stored ones; without any,
// the stored ones stay, as in the scanner's automatic scan.
void ChooseSections(Scanner& scanner, const ConsoleOptions& options) {
  SectionTree& tree = scanner.sections;
  if (options.folder) {
    if (!scanner.platform.files.DirectoryExists(*options.folder)) {
      throw ConsoleFailure{"sglscan: the folder \"" + *options.folder + "\" does not exist"};
    }
    scanner.mode.folder_mode = true;
    scanner.mode.folder = *options.folder;
    return;
  }
  if (!options.HasSections()) {
    const SectionChoices stored = ChosenSections(tree);
    if (!stored.memory && !stored.quick_registry && !stored.deep_registry &&
        SelectedDrives(tree).empty()) {
      throw ConsoleFailure{
          "sglscan: no scan sections are stored; choose them with --memory, --quick, --deep, "
          "--drives or --folder"};
    }
    return;
  }
  for (SectionNode& node : tree.nodes) node.state = CheckState::Unchecked;
  auto check = [&](int node) {
    if (node < static_cast<int>(tree.nodes.size())) tree.nodes[node].state = CheckState::Checked;
  };
  if (options.memory) check(kMemoryNode);
  if (options.quick) check(kQuickScanNode);
  if (options.deep) check(kDeepScanNode);
  for (char letter : options.drives.value_or("")) {
    const int node = DriveNode(tree, letter);
    if (node < 0) {
      throw ConsoleFailure{std::string("sglscan: drive ") + letter +
                           ": is neither a fixed nor a removable drive with a medium"};
    }
    check(node);
  }
}

void PrintLog(const ScanLog& log, std::ostream& out) {
  for (const std::string& entry : log.Entries()) out << entry << "\r\n";
}

// slot, kind letter, category name, root, action, text1, text2, text3.
void PrintFoundItems(const Scanner& scanner, std::ostream& out) {
  const SpywareTable& table = scanner.results.FoundTable();
  const std::vector<std::string>& names = scanner.targets.CategoryNames;
  for (int slot = 1; slot <= scanner.results.StoredCount(); ++slot) {
    const spyware& item = table[slot];
    const std::string category =
        item.category < names.size() ? names[item.category] : std::to_string(item.category);
    out << slot << '\t' << KindLetter(item.kind) << '\t' << category << '\t' << int(item.root)
        << '\t' << int(item.action) << '\t' << item.text1 << '\t' << item.text2 << '\t'
        << item.text3 << "\r\n";
  }
}

}  // namespace

int RunConsoleScan(const platform::Platform& platform, const ConsoleOptions& options,
                   std::ostream& out, std::ostream& err, bool show_progress) {
  ConsoleScanView view(err, show_progress);
  Scanner scanner(platform, view);
  try {
    LoadScannerState(scanner, options);
    ChooseSections(scanner, options);
  } catch (const ConsoleFailure& failure) {
    err << failure.text << "\n";
    return kExitError;
  }
  ResetScan(scanner);
  RunScan(scanner);
  PrintLog(scanner.log, out);
  if (options.list_found) PrintFoundItems(scanner, out);
  if (scanner.abort) return kExitError;
  return scanner.results.FoundCount() > 0 ? kExitFound : kExitClean;
}

}  // namespace sg
