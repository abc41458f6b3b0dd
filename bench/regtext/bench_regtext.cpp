// Prints how long ExportKey and the import of its text take for a subtree
// of `keys` keys with four values each (a string, a number, a 64-byte binary
// value that wraps, an expandable string), and the text size.
//
//   bench_regtext [keys...]      (default 200 2000 20000 keys)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_registry.h"
#include "scanner/backup/ex_registry.h"

namespace {

using Clock = std::chrono::steady_clock;
using sg::platform::RegRoot;
using sg::platform::RegType;
using sg::platform::RegValue;

constexpr char kTop[] = "Software\\Classes\\CLSID";

double BestOf(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

void Fill(sg::platform::FakeRegistry& registry, int keys) {
  const std::string binary(64, '\x5a');
  for (int i = 0; i < keys; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "{%08X-0000-0000-C000-000000000046}", i);
    auto key = registry.Create(RegRoot::LocalMachine, std::string(kTop) + "\\" + name);
    key->WriteValue("", RegValue::String("Some \"Component\" Class"));
    key->WriteValue("Flags", RegValue::DWord(static_cast<uint32_t>(i)));
    key->WriteValue("Data", RegValue::Binary(binary));
    key->WriteValue("Server", RegValue::String("%SystemRoot%\\system32\\x.dll", RegType::ExpandString));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {200, 2000, 20000};

  sg::platform::FakeFileSystem files;
  std::printf("%8s %10s %12s %12s\n", "keys", "text KB", "export ms", "import ms");
  for (int keys : sizes) {
    sg::platform::FakeRegistry registry;
    Fill(registry, keys);

    std::string text;
    const double export_ms = BestOf(3, [&] {
      sg::TExRegistry reg(registry, files);
      reg.SelectRoot(RegRoot::LocalMachine);
      reg.OpenKey(kTop, false);
      std::vector<std::string> lines{"REGEDIT4"};
      reg.ExportKey(lines);
      text.clear();
      for (const auto& line : lines) text += line + "\r\n";
    });
    const double import_ms = BestOf(3, [&] {
      sg::platform::FakeRegistry target;
      sg::TExRegistry(target, files).ImportRegText(text, "bench.reg");
    });
    std::printf("%8d %10zu %12.1f %12.1f\n", keys, text.size() / 1024, export_ms, import_ms);
  }
  return 0;
}
