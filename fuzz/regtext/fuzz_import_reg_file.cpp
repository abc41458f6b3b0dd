// Feeds arbitrary text to the registry text import on the in-memory
// registry. The import may refuse the text, but must not crash; and what it
// wrote must export to a text that imports into an empty registry and
// exports again unchanged. The in-memory registry has no depth limit, and
// an export repeats each key's whole path, so the round trip is checked for
// inputs of a size whose export stays small.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_registry.h"
#include "scanner/backup/ex_registry.h"

namespace {

using sg::platform::RegRoot;

constexpr size_t kRoundTripMaxInput = 8192;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> ExportAll(sg::platform::Registry& registry,
                                   sg::platform::FileSystem& files) {
  std::vector<std::string> lines{"REGEDIT4"};
  sg::TExRegistry reg(registry, files);
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::Users}) {
    reg.SelectRoot(root);
    reg.ExportKey(lines);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sg::platform::FakeFileSystem files;
  sg::platform::FakeRegistry first;
  try {
    sg::TExRegistry(first, files)
        .ImportRegText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.reg");
  } catch (const sg::RegFileError&) {
    // What was written before the refusal stays and must round-trip too.
  }
  if (size > kRoundTripMaxInput) return 0;
  const std::vector<std::string> exported = ExportAll(first, files);

  sg::platform::FakeRegistry second;
  try {
    sg::TExRegistry(second, files).ImportRegText(Joined(exported), "export.reg");
  } catch (const sg::RegFileError&) {
    Check(false);
  }
  Check(ExportAll(second, files) == exported);
  return 0;
}
