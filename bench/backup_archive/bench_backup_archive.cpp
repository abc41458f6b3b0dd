// Backs up and restores a set of generated files (half text that deflates
// well, half noise that is stored) on a scratch drive, once with one
// packing thread and once with every core, and prints the throughput, the
// speed-up, and whether the archives and the restored files are identical.
// Each backup runs three times in turns with the other; the best run counts.
//
//   bench_backup_archive [total megabytes, default 200]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "platform/fake/fake_platform.h"
#include "scanner/backup/backup_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kFileSize = 5u << 20;

std::string TextFile(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"spyware ", "registry ", "tracking ", "cookie ",
                                       "scanner ", "monitor ", "winsock ",  "catalog\r\n",
                                       "HKEY_LOCAL_MACHINE\\Software\\", "c:\\windows\\system32\\"};
  std::string text;
  text.reserve(size + 32);
  uint32_t state = seed * 2654435761u + 1;
  while (text.size() < size) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    text += kWords[state % 10];
    if (state % 7 == 0) text += std::to_string(state % 100000);
  }
  text.resize(size);
  return text;
}

std::string NoiseFile(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  for (size_t i = 0; i + 8 <= size; i += 8) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    for (int b = 0; b < 8; ++b) bytes[i + b] = static_cast<char>(state >> (8 * b));
  }
  return bytes;
}

bool SameFileBytes(const fs::path& a, const fs::path& b) {
  std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
  if (!left || !right || fs::file_size(a) != fs::file_size(b)) return false;
  std::vector<char> x(1 << 20), y(1 << 20);
  while (left && right) {
    left.read(x.data(), x.size());
    right.read(y.data(), y.size());
    if (left.gcount() != right.gcount() || !std::equal(x.begin(), x.begin() + left.gcount(), y.begin()))
      return false;
  }
  return true;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// CPU seconds of every thread of the process so far; 0 where unknown. On a
// busy machine wall-clock ratios say little, and CPU over wall time shows
// how many cores a run kept busy.
double CpuSeconds() {
#if defined(_WIN32)
  return 0;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
}

// How many cores this process gets right now: every thread spins for a
// fixed amount of work, and the CPU time over the wall time is the answer.
// Other programs (and the scheduler's share per session) can leave a run
// fewer cores than the machine has.
double AvailableCores(unsigned threads) {
  const auto start = Clock::now();
  const double cpu = CpuSeconds();
  std::vector<std::thread> spinners;
  for (unsigned i = 0; i < threads; ++i)
    spinners.emplace_back([] {
      volatile uint64_t sink = 0;
      for (uint64_t n = 0; n < 300'000'000; ++n) sink = sink + n;
    });
  for (auto& spinner : spinners) spinner.join();
  return (CpuSeconds() - cpu) / Seconds(start);
}

struct Timing {
  double wall = 0, cpu = 0;
};

Timing TimedBackup(sg::TBackupFile& archive, unsigned threads, const std::string& name) {
  archive.SetCompressionThreads(threads);
  const auto start = Clock::now();
  const double cpu = CpuSeconds();
  if (!archive.Backup({"C:\\data\\*.*"}, name)) {
    std::fprintf(stderr, "backup with %u threads failed (error %d)\n", threads, archive.ErrorCode());
    std::exit(1);
  }
  return {Seconds(start), CpuSeconds() - cpu};
}

}  // namespace

int main(int argc, char** argv) {
  const size_t total_mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  const size_t count = std::max<size_t>(2, (total_mb << 20) / kFileSize);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());

  sg::platform::ScratchPlatform machine;
  const fs::path root = machine.HostRoot();
  fs::create_directories(root / "data");
  for (size_t i = 0; i < count; ++i) {
    const bool text = i % 2 == 0;
    const std::string bytes = text ? TextFile(kFileSize, i) : NoiseFile(kFileSize, i);
    std::ofstream(root / "data" / ("file" + std::to_string(i) + (text ? ".txt" : ".bin")),
                  std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const double megabytes = static_cast<double>(count * kFileSize) / (1 << 20);

  // The scanner's settings, without the file-ID list: it is dated with the
  // clock, so two runs a second apart would differ in its record.
  sg::TBackupFile archive(machine.files, machine.desktop);
  archive.SetSaveFileID(false);
  archive.SetSetArchiveFlag(false);

  const double cores_before = AvailableCores(cores);
  // Best of three, taken in turns, so a burst of other work on the machine
  // does not decide the ratio.
  Timing one{1e9, 0}, many{1e9, 0};
  for (int round = 0; round < 3; ++round) {
    const Timing single = TimedBackup(archive, 1, "C:\\one.sgb");
    if (single.wall < one.wall) one = single;
    const Timing all = TimedBackup(archive, cores, "C:\\many.sgb");
    if (all.wall < many.wall) many = all;
  }
  const bool identical = SameFileBytes(root / "one.sgb", root / "many.sgb");

  const double cores_after = AvailableCores(cores);
  archive.SetRestoreMode(sg::rmAll);
  const auto start = Clock::now();
  const bool restored = archive.Restore("C:\\many.sgb", "C:\\out");
  const double restore = Seconds(start);
  bool restored_same = restored;
  for (const auto& entry : fs::directory_iterator(root / "data"))
    restored_same = restored_same && SameFileBytes(entry.path(), root / "out" / "data" / entry.path().filename());

  // Other work on the machine takes cores from the run; say how much.
  std::ifstream load_average("/proc/loadavg");
  std::string load;
  if (std::getline(load_average, load)) std::printf("load average (1, 5, 15 min): %s\n", load.substr(0, 14).c_str());
  std::printf("input: %zu files, %.0f MB (half text, half noise), compression clMax\n", count, megabytes);
  std::printf("archive: %.1f MB (%.0f%% of the input)\n",
              static_cast<double>(fs::file_size(root / "many.sgb")) / (1 << 20),
              100.0 * static_cast<double>(fs::file_size(root / "many.sgb")) / (count * kFileSize));
  std::printf("backup, 1 thread:   %7.1f MB/s (%.2f s)\n", megabytes / one.wall, one.wall);
  std::printf("backup, %u threads: %7.1f MB/s (%.2f s), %.2fx one thread\n", cores, megabytes / many.wall,
              many.wall, one.wall / many.wall);
  if (cores_before > 0)
    std::printf("cores this process could get (spinning %u threads): %.2f before, %.2f after\n", cores,
                cores_before, cores_after);
  if (one.cpu > 0 && many.cpu > 0)
    std::printf("cores kept busy: %.2f with 1 thread, %.2f with %u\n", one.cpu / one.wall,
                many.cpu / many.wall, cores);
  std::printf("restore:            %7.1f MB/s (%.2f s)\n", megabytes / restore, restore);
  std::printf("archives byte-identical: %s\n", identical ? "yes" : "NO");
  std::printf("restored files identical: %s\n", restored_same ? "yes" : "NO");
  return identical && restored_same ? 0 : 1;
}
