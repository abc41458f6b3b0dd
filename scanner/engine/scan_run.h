#pragma once
// One scan run: resets the scan state, calls the chosen sections in their
// fixed order, writes the frame of the scan log (header, section start
// lines, result blocks, summary) and performs the end-of-run actions of
// automatic use.

#include <functional>
#include <string>

#include "scanner/engine/section_tree.h"  // SelectedDrives

namespace sg {

class Scanner;

// The section scans a run calls. RunScan uses the real ones; a test may
// put its own in to follow the run's order and abort points.
struct SectionScans {
  std::function<void(Scanner&)> scan_processes;
  std::function<void(Scanner&)> scan_registry;
  std::function<void(Scanner&)> deep_scan_registry;
  std::function<void(Scanner&, const std::string& letters)> scan_drives;
  std::function<void(Scanner&, const std::string& folder)> scan_folder;
  std::function<void(Scanner&)> scan_files;
};

SectionScans RealSectionScans();

// Counters, found items, abort and Winsock2 flags and the log cleared; the
// scanning page in its running state.
void ResetScan(Scanner& scanner);

// Runs the sections: the command line's folder, else its drive, else the
// section tree's memory, registry and drive choices. Returns when the run
// has ended, or at once when a section left the abort flag set at one of
// the run's stop points (no summary, no result list, no end-of-run
// actions then). A log file that the automatic mode cannot write throws
// LogFileError out of the end-of-run actions; the caller reports it.
void RunScan(Scanner& scanner);
void RunScan(Scanner& scanner, const SectionScans& sections);

// The scanning page's finished state ("Done", the results headline).
void FinishScanDisplay(Scanner& scanner);

// What the abort button does to the run: logs the abort, sets the flag,
// finishes the scanning page and leaves drive and folder mode. Showing the
// first page is the window's part.
void AbortScan(Scanner& scanner);

}  // namespace sg
