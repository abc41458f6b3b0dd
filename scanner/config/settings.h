#pragma once
// The scanner's settings as the rest of the program reads them: one copy in
// memory, loaded at start and stored by SaveSettings (settings_store.h).
#include <cstdint>
#include <string>
#include <vector>

namespace sg {

struct Settings {
  // Check state of each section-tree node, one byte a node (1 checked).
  std::vector<uint8_t> ScanSections;
  bool logdetails1 = false;  // extra process lines in the log
  bool logdetails2 = false;  // file details in the log
  int Language = 1;
  int totalremoved = 0;
  bool autoremove = false;
  bool autolog = true;
  bool markall = false;
  bool SafeMode = true;
  std::string logfilepath;        // folder for automatic log files
  std::string referencefilepath;  // folder of reflist.sig, trailing backslash
  std::string pathBackup;
  std::string pathKeyloom;
  std::string languagemodule;
  bool cleanreboot = false;
  bool nosplash = false;
  std::string soundfile;
  bool playalarmsnd = false;

  // Derived from other registry places, not stored in the settings key.
  bool startup_scan = false;     // the Run value exists
  bool shell_extension = false;  // an Explorer verb key exists
};

}  // namespace sg
