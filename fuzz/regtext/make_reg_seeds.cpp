// Writes the seed corpus of fuzz_import_reg_file into the folder given as
// the only argument: an export of a key holding every value type, and a file
// laid out the way regedit writes one.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_registry.h"
#include "scanner/backup/ex_registry.h"

namespace {

using namespace std::string_literals;
using sg::platform::RegRoot;
using sg::platform::RegType;
using sg::platform::RegValue;

RegValue Raw(RegType type, std::string bytes) {
  RegValue v;
  v.type = type;
  v.data = std::move(bytes);
  return v;
}

std::string EveryType() {
  sg::platform::FakeRegistry registry;
  sg::platform::FakeFileSystem files;
  auto key = registry.Create(RegRoot::CurrentUser, "Software\\Seed");
  key->WriteValue("", RegValue::String("default"));
  key->WriteValue("text", RegValue::String(R"(a "quoted" C:\path)"));
  key->WriteValue("lines", RegValue::String("one\r\ntwo"));
  key->WriteValue("number", RegValue::DWord(42));
  key->WriteValue("binary", RegValue::Binary(std::string(60, '\x5a')));
  key->WriteValue("expand", RegValue::String("%TEMP%", RegType::ExpandString));
  key->WriteValue("multi", Raw(RegType::MultiString, "a\0b\0\0"s));
  key->WriteValue("short", Raw(RegType::DWord, "\x01"));
  registry.Create(RegRoot::CurrentUser, "Software\\Seed\\Empty");
  registry.Create(RegRoot::LocalMachine, "Software\\Classes\\.seed")
      ->WriteValue("", RegValue::String("seedfile"));

  std::vector<std::string> lines{"REGEDIT4"};
  sg::TExRegistry reg(registry, files);
  reg.SelectRoot(RegRoot::CurrentUser);
  reg.OpenKey("Software\\Seed", false);
  reg.ExportKey(lines);
  reg.SelectRoot(RegRoot::ClassesRoot);
  reg.OpenKey(".seed", false);
  reg.ExportKey(lines);
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

constexpr char kRegeditStyle[] =
    "REGEDIT4\r\n"
    "\r\n"
    "; written by hand\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Seed]\r\n"
    "@=\"x\"\r\n"
    "\"Wrapped\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\r\n"
    "  15,16,17\r\n"
    "\"Count\"=dword:0000002A\r\n"
    "\"Path\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,00\r\n"
    "\r\n"
    "[HKEY_CURRENT_CONFIG\\Software\\Seed]\r\n"
    "\"skipped\"=\"y\"\r\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <seed folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::pair<const char*, std::string> seeds[] = {
      {"every_type.reg", EveryType()},
      {"regedit_style.reg", kRegeditStyle},
  };
  for (const auto& [name, text] : seeds) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << "cannot write " << folder << "/" << name << "\n";
      return 1;
    }
  }
  return 0;
}
