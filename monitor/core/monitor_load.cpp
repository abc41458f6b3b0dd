// Loading the signature data the monitor shares with the scanner: the
// reference file under the monitor's own rules and the ignore list.
#include <stdexcept>

#include "common/ignore_file.h"
#include "common/reference_file.h"
#include "monitor/core/monitor.h"

namespace sg::monitor {

namespace {

constexpr char kScannerSettingsKey[] = "Software\\Quorlane\\Spyglean";

std::string ReadWholeFile(platform::FileSystem& files, const std::string& path, size_t max_bytes) {
  auto bytes = files.ReadFile(path, max_bytes);
  if (!bytes) throw std::runtime_error("Cannot read the file " + path);
  return std::move(*bytes);
}

}  // namespace

bool Monitor::ntfamily() { return platform_.processes.IsNTFamily(); }

std::string Monitor::monreadrefpath() {
  auto key = platform_.registry.Open(platform::RegRoot::CurrentUser, kScannerSettingsKey,
                                     platform::RegAccess::Read);
  if (!key) return "";
  const auto value = key->ReadValue("referencefilepath");
  if (!value || value->type != platform::RegType::String) return "";
  return value->Text();
}

bool Monitor::monloadreflist() {
  auto& files = platform_.files;
  // The scanner keeps the folder with its trailing backslash, so nothing is
  // inserted between folder and name.
  std::string path = monreadrefpath();
  if (path.empty() || !files.FileExists(path + kReferenceFileName))
    path = ownfolder_ + "\\" + kReferenceFileName;
  else
    path += kReferenceFileName;

  targets_.TargetCount = 0;
  if (files.FileExists(path)) {
    // Bytes past the buffer are never looked at; reading one more than it
    // holds lets the parser see that the file was cut.
    const auto bytes = ReadWholeFile(files, path, kMonitorReferenceRules.buffer_size + 1);
    const auto parse = ParseReferenceFile(bytes, kMonitorReferenceRules);
    if (parse.contents) ApplyReferenceContents(*parse.contents, targets_);
  }

  if (targets_.TargetCount < kMonitorReferenceRules.min_records) {
    view_.ShowMessage("Error!\r\nReferencefile not found!");
    plainline("Referencefile corrupt or missing.");
    plainline("Warning!No valid referencefile loaded!");
    return false;
  }
  plainline("Referencefile loaded.");
  plainline("Referencefile version-stamp : " + targets_.VersionStamp);
  return true;
}

bool Monitor::monloadignorelist() {
  auto& files = platform_.files;
  const std::string path = ownfolder_ + "\\" + kIgnoreFileName;
  if (!files.FileExists(path)) return false;
  const auto parse = ParseIgnoreList(ReadWholeFile(files, path, kIgnoreBufferSize));
  ignore_.KeepEntries(parse.entries);
  if (parse.end != IgnoreListEnd::EndMark) return false;
  plainline("Ignorelist (" + std::to_string(ignore_.EntryCount()) + " items) loaded ok.");
  return true;
}

bool Monitor::monisignored(const std::string& text1, const std::string& text2,
                           const std::string& text3, uint8_t root, uint8_t kind,
                           uint8_t category) const {
  spyware item;
  item.text1 = text1;
  item.text2 = text2;
  item.text3 = text3;
  item.root = root;
  item.kind = kind;
  item.category = category;
  return ignore_.IsIgnoredAnyAction(item);
}

}  // namespace sg::monitor
