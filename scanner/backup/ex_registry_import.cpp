#include <string>
#include <vector>

#include "scanner/backup/ex_registry.h"
#include "scanner/backup/ex_registry_parse.h"
#include "scanner/backup/ex_registry_roots.h"

namespace sg {
namespace {

constexpr char kFileHeader[] = "REGEDIT4";

bool IsBlankOrComment(const std::string& line) {
  const std::string trimmed = TrimText(line);
  return trimmed.empty() || trimmed.front() == ';';
}

[[noreturn]] void SyntaxError(const std::string& file_name, size_t line_number) {
  throw RegFileError("Syntax error in reg file " + file_name + " at line " +
                     std::to_string(line_number));
}

}  // namespace

void TExRegistry::ImportRegFile(const std::string& file_name) {
  const auto text = files_.ReadFile(file_name);
  if (!text) throw RegFileError("Cannot open file \"" + file_name + "\"");
  ImportRegText(*text, file_name);
}

void TExRegistry::ImportRegText(const std::string& text, const std::string& file_name) {
  std::vector<std::string> lines = SplitLines(text);
  size_t first = 0;
  while (first < lines.size() && IsBlankOrComment(lines[first])) ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  if (lines.empty() || lines.front() != kFileHeader) {
    throw RegFileError("Bad file format.  Missing REGEDIT4 in first line.");
  }

  // The key the value lines go to; none before the first key line and after
  // a key line whose key could not be opened or created, so that those
  // values never land in some other key.
  platform::RegKey* target = nullptr;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line = TrimText(lines[i]);
    while (!line.empty() && line.back() == '\\') {
      line.pop_back();
      ++i;
      if (i < lines.size()) line += lines[i];
    }
    // A continued line is counted where its last part is.
    const size_t line_number = i;
    if (line.empty() || line.front() == ';') continue;

    if (line.front() == '[') {
      const auto key = ParseKeyLine(line);
      if (!key) SyntaxError(file_name, line_number);
      target = nullptr;
      const auto root = RootOfName(key->root_name);
      if (!root) continue;
      SelectRoot(*root);
      if (OpenKey("\\" + key->path, true)) target = current_key_.get();
    } else if (line.front() == '"' || line.front() == '@') {
      const auto value = ParseValueLine(line);
      if (!value) SyntaxError(file_name, line_number);
      if (target && !target->WriteValue(value->name, value->value)) {
        throw RegFileError("Unable to set registry data for " + value->name);
      }
    } else {
      SyntaxError(file_name, line_number);
    }
  }
}

}  // namespace sg
