#pragma once
// The memory section of a scan run: every running process is logged and its
// program file name compared with the targets; a match is reported, counted,
// added to the found items and terminated at once.

#include <string>

namespace sg {

class Scanner;

// The NT path (process status API) on the NT family, else the 9x path
// (ToolHelp snapshot).
void ScanProcesses(Scanner& scanner);
// The two paths on their own; the 9x path runs on NT too.
void ScanProcessesNT(Scanner& scanner);
void ScanProcesses9x(Scanner& scanner);

// "Idle" (4, 64), "Normal" (8, 32), "High" (9, 13, 128), "Realtime" (24,
// 256), "?" for anything else: covers both base priorities and priority
// classes.
std::string PriorityName(int value);

}  // namespace sg
