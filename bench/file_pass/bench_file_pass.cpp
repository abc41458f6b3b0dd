// Prints how long the file pass takes for 10, 100 and 1000 file targets, as
// a ratio to one bare walk that lists every folder of the same tree once,
// and what one directory search per folder and target would have cost.
//
//   bench_file_pass [folders] [files]      (default 2000 folders, 20000 files)
//
// Natively the tree lives in a host folder behind the fake platform's drive
// C:; under Windows or Wine in C:\ of the real file system.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "scanner/engine/file_scan.h"
#include "scanner/engine/folder_scan.h"
#include "scanner/engine/scanner.h"
#include "tests/engine_support/recording_scan_view.h"

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
#else
#include "platform/fake/fake_platform.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fastest of a few runs: the first warms the file system's caches.
double BestOf(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, MillisecondsOf(work));
  return best;
}

// Names as a disk holds them: numbered data files, libraries, cookies, long
// names with 8.3 aliases, files without an extension.
std::string FileName(int n) {
  const std::string number = std::to_string(n);
  switch (n % 6) {
    case 0: return "file" + number + ".dat";
    case 1: return "lib" + number + ".dll";
    case 2: return "user@site" + number + "[1].txt";
    case 3: return "Some Longer Name " + number + ".html";
    case 4: return "README" + number;
    default: return "setup" + number + ".exe";
  }
}

void BuildTree(sg::platform::FileSystem& files, const std::string& root, int folders,
               int file_count) {
  files.CreateDirectory(root);
  const int top = std::max(1, folders / 50);
  std::vector<std::string> made;
  for (int i = 0; i < folders; ++i) {
    const std::string folder = i < top ? root + "\\Top " + std::to_string(i)
                                       : made[i % top] + "\\sub" + std::to_string(i);
    files.CreateDirectory(folder);
    made.push_back(folder);
  }
  for (int n = 0; n < file_count; ++n) files.WriteFile(made[n % made.size()] + "\\" + FileName(n), "");
  // A few files that targets name, as an infected disk holds them.
  for (int n = 0; n < 10; ++n)
    files.WriteFile(made[n * 97 % made.size()] + "\\spy" + std::to_string(n * 8) + ".exe", "");
}

// Five of eight targets name one file, as most of a reference file does;
// the others are cookie, library and extension patterns that come close to
// the tree's names without matching them. Ten named files are planted.
void SetTargets(sg::Scanner& scanner, int count) {
  auto& data = scanner.targets;
  data.CategoryNames = {"bench", "doubleclick"};
  data.TargetCount = 0;
  for (int i = 0; i < count; ++i) {
    std::string pattern;
    switch (i % 8) {
      case 1: pattern = "*site" + std::to_string(i * 7 % 500) + "x*.txt"; break;
      case 3: pattern = "lib" + std::to_string(i % 90) + "?.dlx"; break;
      case 5: pattern = "*.x" + std::to_string(i % 97); break;
      default: pattern = "spy" + std::to_string(i) + ".exe"; break;
    }
    data.TargetTable[data.TargetCount++] = sg::spyware{0, sg::kFile, 0, 2, "", pattern, "", 0};
  }
}

int Run(sg::platform::Platform platform, const std::string& root, int folders, int files) {
  std::printf("Building %d folders and %d files below %s ...\n", folders, files, root.c_str());
  BuildTree(platform.files, root, folders, files);

  sg::testing::RecordingScanView view;
  sg::Scanner scanner(platform, view);
  sg::FillMessageTable(scanner.messages);
  sg::ScanFolder(scanner, root);
  const std::vector<std::string> folder_list = scanner.folder_list;
  std::printf("%zu folders listed\n\n", folder_list.size());

  size_t entries = 0;
  auto bare_walk = [&] {
    entries = 0;
    for (const auto& folder : folder_list) entries += platform.files.Find(folder + "\\*").size();
  };
  const double first_walk = BestOf(5, bare_walk);
  std::printf("bare walk (one listing per folder, %zu entries): %.1f ms\n", entries, first_walk);
  std::printf("each row's ratios use bare walks timed in turn with its file passes\n\n");
  std::printf("%8s %6s %8s %14s %10s %24s %10s\n", "targets", "hits", "walk ms", "file pass ms",
              "x walk", "search per target ms", "x walk");

  for (int targets : {10, 100, 1000}) {
    SetTargets(scanner, targets);
    auto file_pass = [&] {
      scanner.folder_list = folder_list;
      scanner.results.Reset();
      scanner.log.Clear();
      sg::ScanFiles(scanner);
    };
    // Walk and pass take turns, so that both meet the same load of the
    // machine; each keeps its fastest run.
    double walk = 1e300, pass = 1e300;
    for (int run = 0; run < 7; ++run) {
      walk = std::min(walk, MillisecondsOf(bare_walk));
      pass = std::min(pass, MillisecondsOf(file_pass));
    }
    // One search per folder and target over a sample of the folders,
    // scaled to all of them.
    const size_t sample = std::min(folder_list.size(), static_cast<size_t>(20000 / targets));
    const double sampled = MillisecondsOf([&] {
      for (size_t f = 0; f < sample; ++f)
        for (size_t t = 0; t < scanner.targets.TargetCount; ++t)
          platform.files.Find(folder_list[f] + "\\" + scanner.targets.TargetTable[t].text2);
    });
    const double per_target = sampled * static_cast<double>(folder_list.size()) / sample;
    std::printf("%8d %6d %8.1f %14.1f %10.2f %17.1f%s %10.2f\n", targets,
                scanner.results.FileHits, walk, pass, pass / walk, per_target,
                sample < folder_list.size() ? " (est.)" : "       ", per_target / walk);
  }
  std::printf("\n(est.): one search per folder and target timed on the first 20000/targets"
              " folders and scaled to all %zu.\n", folder_list.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int folders = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int files = argc > 2 ? std::atoi(argv[2]) : 20000;
  if (folders < 1 || files < 0) {
    std::fprintf(stderr, "usage: bench_file_pass [folders] [files]\n");
    return 2;
  }
#ifdef _WIN32
  sg::platform::Win32Platform machine;
  const std::string root = "C:\\sg_bench_file_pass";
  machine.files.DeleteTree(root);
  const int result = Run(machine.View(), root, folders, files);
  machine.files.DeleteTree(root);
#else
  sg::platform::ScratchPlatform machine;
  const int result = Run(machine.View(), "C:\\bench", folders, files);
#endif
  return result;
}
