// Prints how long the quick and the deep registry pass take over an
// in-memory registry with a full target table (1025 targets), and how the
// deep pass grows with the number of registered classes.
//
//   bench_registry_scan [classes...]      (default 2000 20000 classes)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "scanner/engine/registry_scan.h"
#include "scanner/engine/scanner.h"
#include "tests/engine_support/recording_scan_view.h"

namespace {

using Clock = std::chrono::steady_clock;
using sg::platform::RegRoot;
using sg::platform::RegValue;

double BestOf(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// File targets first, as reference files list them, then modules, keys and
// values: 400 file-like, 625 registry targets.
void FillTargets(sg::TargetData& targets) {
  targets.CategoryNames = {"Adware", "Alexa", "Web3000"};
  size_t slot = 0;
  auto add = [&](uint8_t kind, uint8_t root, std::string text1, std::string text2) {
    sg::spyware& t = targets.TargetTable[slot++];
    t.kind = kind;
    t.root = root;
    t.text1 = std::move(text1);
    t.text2 = std::move(text2);
  };
  for (int i = 0; i < 300; ++i) add(sg::kFile, 0, "", Numbered("bad", i) + ".dll");
  for (int i = 0; i < 100; ++i) add(sg::kModule, 0, "", Numbered("bad", i) + ".exe");
  for (int i = 0; i < 400; ++i) add(sg::kRegKey, 1 + i % 3, Numbered("software\\badco", i), "");
  for (int i = 0; i < 225; ++i)
    add(sg::kRegValue, 2, "software\\microsoft\\windows\\currentversion\\run",
        Numbered("agent", i));
  targets.TargetCount = slot;
}

// A machine: some of the targets present, shared DLLs, module usage, a
// protocol catalog and `classes` registered classes with servers.
void FillMachine(sg::platform::FakeRegistry& registry, int classes) {
  for (int i = 0; i < 40; ++i)
    registry.Create(RegRoot::CurrentUser, Numbered("Software\\BadCo", i * 3));
  auto run =
      registry.Create(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
  for (int i = 0; i < 30; ++i)
    run->WriteValue(Numbered("Program", i), RegValue::String("c:\\x.exe"));
  auto shared = registry.Create(RegRoot::LocalMachine,
                                "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
  for (int i = 0; i < 500; ++i)
    shared->WriteValue(Numbered("C:\\Windows\\System32\\lib", i) + ".dll", RegValue::DWord(1));
  for (int i = 0; i < 300; ++i)
    registry.Create(
        RegRoot::LocalMachine,
        Numbered(
            "Software\\Microsoft\\Windows\\CurrentVersion\\ModuleUsage\\C:/Windows/System32/lib",
            i) +
            ".dll");
  for (int i = 0; i < 20; ++i) {
    std::string entry = std::to_string(i + 1);
    entry.insert(0, 12 - entry.size(), '0');
    registry
        .Create(RegRoot::LocalMachine,
                "System\\CurrentControlSet\\Services\\WinSock2\\Parameters\\Protocol_"
                "Catalog9\\Catalog_Entries\\" +
                    entry)
        ->WriteValue("PackedCatalogItem",
                     RegValue::Binary(std::string("%SystemRoot%\\system32\\mswsock.dll") +
                                      std::string("\0\1\2", 3)));
  }
  for (int i = 0; i < classes; ++i) {
    char guid[64];
    std::snprintf(guid, sizeof guid, "{%08X-0000-0000-0000-000000000000}", i);
    registry.Create(RegRoot::ClassesRoot, std::string("CLSID\\") + guid + "\\InprocServer32")
        ->WriteValue("", RegValue::String(Numbered("C:\\Windows\\System32\\server", i) + ".dll"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {2000, 20000};

  std::printf("%8s %12s %12s %16s\n", "classes", "quick ms", "deep ms", "deep us/class");
  for (int classes : sizes) {
    sg::platform::FakePlatform fake;
    sg::testing::RecordingScanView view;
    sg::Scanner scanner(fake.View(), view);
    sg::FillMessageTable(scanner.messages);
    FillTargets(scanner.targets);
    FillMachine(fake.registry, classes);

    const double quick = BestOf(3, [&] {
      scanner.results.Reset();
      scanner.log.Clear();
      sg::ScanRegistry(scanner);
    });
    const double deep = BestOf(3, [&] {
      scanner.results.Reset();
      scanner.log.Clear();
      sg::DeepScanRegistry(scanner);
    });
    std::printf("%8d %12.2f %12.2f %16.2f\n", classes, quick, deep, 1000.0 * deep / classes);
  }
  return 0;
}
