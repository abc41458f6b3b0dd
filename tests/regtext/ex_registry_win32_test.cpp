// Registry text files against the real registry and the system's own
// regedit.exe (under Wine): what ExportKey writes, regedit imports to the
// same keys and values, and what regedit reads, ImportRegFile reads alike.

#include "raw_value.h"
#include "platform/win32/win32_api.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "scanner/backup/ex_registry.h"

namespace sg {
namespace {

using namespace std::string_literals;
using platform::RegAccess;
using platform::RegRoot;
using platform::RegType;
using platform::RegValue;
using Lines = std::vector<std::string>;

using testing::Raw;

std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "_" + info->name();
}

std::string Pattern(size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
  return bytes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Everything below a key: "sub\path" -> value name -> value; keys without
// values appear with an empty map.
using Tree = std::map<std::string, std::map<std::string, std::pair<uint32_t, std::string>>>;

Tree ReadTree(platform::Registry& registry, const std::string& path) {
  Tree tree;
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string sub = pending.back();
    pending.pop_back();
    auto key = registry.Open(RegRoot::CurrentUser, sub.empty() ? path : path + "\\" + sub,
                             RegAccess::Read);
    if (!key) continue;
    auto& values = tree[sub];
    for (const auto& name : key->ValueNames()) {
      const auto value = key->ReadValue(name);
      if (value) values[name] = {static_cast<uint32_t>(value->type), value->data};
    }
    for (const auto& child : key->SubKeyNames()) pending.push_back(sub.empty() ? child : sub + "\\" + child);
  }
  return tree;
}

// Values without data are left out of an export, so they do not come back.
Tree WithoutEmptyValues(Tree tree) {
  for (auto& [path, values] : tree) {
    std::erase_if(values, [](const auto& value) { return value.second.second.empty(); });
  }
  return tree;
}

class RegeditInteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    key_ = "Software\\SgRegText\\" + TestName();
    registry_.DeleteTree(RegRoot::CurrentUser, key_);
    char temp[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, temp), 0u);
    file_ = std::string(temp) + "sg_" + TestName() + ".reg";
  }

  void TearDown() override {
    registry_.DeleteTree(RegRoot::CurrentUser, key_);
    ::DeleteFileA(file_.c_str());
  }

  void WriteFile(const std::string& text) { ASSERT_TRUE(files_.WriteFile(file_, text)); }

  // Runs the system's regedit.exe with the arguments and waits for it.
  DWORD RunRegedit(const std::string& arguments) {
    char windows[MAX_PATH];
    EXPECT_NE(::GetWindowsDirectoryA(windows, MAX_PATH), 0u);
    std::string command = "\"" + std::string(windows) + "\\regedit.exe\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
      ADD_FAILURE() << "cannot start " << command;
      return ~DWORD{0};
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
  }

  std::string Export(const std::string& path) {
    TExRegistry reg(registry_, files_);
    reg.SelectRoot(RegRoot::CurrentUser);
    EXPECT_TRUE(reg.OpenKey(path, false));
    Lines lines{"REGEDIT4"};
    reg.ExportKey(lines);
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
  }

  platform::Win32Registry registry_;
  platform::Win32FileSystem files_;
  std::string key_;
  std::string file_;
};

TEST_F(RegeditInteropTest, RegeditImportsAnExportToTheSameKeysAndValues) {
  const std::vector<std::pair<std::string, RegValue>> values = {
      {"", RegValue::String("default")},
      {"quotes", RegValue::String(R"(say "hi" to C:\dir\)")},
      {"empty", RegValue::String("")},
      {"lines", RegValue::String("first\r\nsecond")},
      {"number", RegValue::DWord(0x0102ABCD)},
      {"binary 40", RegValue::Binary(Pattern(40))},
      {"binary 23", RegValue::Binary(Pattern(23))},
      {"binary 300", RegValue::Binary(Pattern(300))},
      {"expand", RegValue::String("%SystemRoot%\\system32\\x.dll", RegType::ExpandString)},
      {"multi", Raw(RegType::MultiString, "one\0two\0\0"s)},
      {"short number", Raw(RegType::DWord, "\x01\x02"s)},
      {"big endian", Raw(RegType::DWordBigEndian, "\x00\x00\x01\x00"s)},
      {"untyped", Raw(RegType::None, "\x00\x01"s)},
      // No type of 10 or more: this system writes hex(n) with n in decimal,
      // as its files always had it, where regedit reads n in hexadecimal
      // ("hex(11):" is type 17 to regedit).
  };
  auto top = registry_.Create(RegRoot::CurrentUser, key_);
  ASSERT_NE(top, nullptr);
  for (const auto& [name, value] : values) ASSERT_TRUE(top->WriteValue(name, value)) << name;
  ASSERT_NE(registry_.Create(RegRoot::CurrentUser, key_ + "\\Empty\\Deeper"), nullptr);
  registry_.Create(RegRoot::CurrentUser, key_ + "\\Sub")->WriteValue("v", RegValue::DWord(5));
  top.reset();
  const Tree before = ReadTree(registry_, key_);

  WriteFile(Export(key_));
  ASSERT_TRUE(registry_.DeleteTree(RegRoot::CurrentUser, key_));
  EXPECT_EQ(RunRegedit("/S \"" + file_ + "\""), 0u);

  EXPECT_EQ(ReadTree(registry_, key_), before);
}

// Laid out the way regedit writes REGEDIT4 files: 80-column wrapping,
// upper-case dword digits, types in hex(n).
constexpr char kRegeditStyle[] =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\{KEY}]\r\n"
    "@=\"Default text\"\r\n"
    "\"Quoted\"=\"a \\\"b\\\" c:\\\\dir\\\\\"\r\n"
    "\"Count\"=dword:0000002A\r\n"
    "\"Flags\"=hex:01,00,00,80\r\n"
    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
    "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\r\n"
    "  2f,30\r\n"
    "\"Path\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,78,2e,64,6c,6c,00\r\n"
    "\"List\"=hex(7):6f,6e,65,00,74,77,6f,00,00\r\n"
    "\"Nothing\"=hex(0):\r\n"
    "\"Big\"=hex(5):00,00,00,2a\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\{KEY}\\Child]\r\n"
    "\"x\"=\"y\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\{KEY}\\Empty]\r\n"
    "\r\n";

TEST_F(RegeditInteropTest, ImportRegFileReadsARegeditFileAsRegeditDoes) {
  WriteFile(Replaced(kRegeditStyle, "{KEY}", key_ + "\\ByRegedit"));
  ASSERT_EQ(RunRegedit("/S \"" + file_ + "\""), 0u);
  WriteFile(Replaced(kRegeditStyle, "{KEY}", key_ + "\\ByImport"));
  TExRegistry reg(registry_, files_);
  reg.ImportRegFile(file_);

  const Tree by_regedit = ReadTree(registry_, key_ + "\\ByRegedit");
  EXPECT_EQ(by_regedit.size(), 3u);
  EXPECT_EQ(by_regedit.at("").size(), 9u);
  EXPECT_EQ(ReadTree(registry_, key_ + "\\ByImport"), by_regedit);
}

TEST_F(RegeditInteropTest, ExportOfARegeditImportReadsBackIdentically) {
  WriteFile(Replaced(kRegeditStyle, "{KEY}", key_));
  ASSERT_EQ(RunRegedit("/S \"" + file_ + "\""), 0u);
  const std::string exported = Export(key_);
  const Tree before = WithoutEmptyValues(ReadTree(registry_, key_));
  ASSERT_NE(before, ReadTree(registry_, key_));

  ASSERT_TRUE(registry_.DeleteTree(RegRoot::CurrentUser, key_));
  WriteFile(exported);
  TExRegistry reg(registry_, files_);
  reg.ImportRegFile(file_);

  EXPECT_EQ(ReadTree(registry_, key_), before);
  EXPECT_EQ(Export(key_), exported);
}

TEST_F(RegeditInteropTest, ValuesOfKeysThatCannotBeOpenedStayOutOfThePreviousKey) {
  WriteFile(Replaced(
      "REGEDIT4\r\n"
      "[HKEY_CURRENT_USER\\{KEY}]\r\n"
      "\"kept\"=dword:00000001\r\n"
      "[HKEY_CURRENT_CONFIG\\Software\\SgRegText]\r\n"
      "\"config\"=dword:00000002\r\n"
      "[HKEY_CURRENT_USER\\\\{KEY}]\r\n"
      "\"leading\"=dword:00000003\r\n"
      "[HKEY_CURRENT_USER\\{KEY}\\After]\r\n"
      "\"after\"=dword:00000004\r\n",
      "{KEY}", key_));
  TExRegistry reg(registry_, files_);
  reg.ImportRegFile(file_);

  const Tree tree = ReadTree(registry_, key_);
  ASSERT_EQ(tree.count(""), 1u);
  EXPECT_EQ(tree.at("").size(), 1u);
  EXPECT_EQ(tree.at("").count("kept"), 1u);
  ASSERT_EQ(tree.count("After"), 1u);
  EXPECT_EQ(tree.at("After").count("after"), 1u);
}

// This system's regedit exports only the Unicode "Version 5.00" format,
// which is not a REGEDIT4 file; it must be refused cleanly.
TEST_F(RegeditInteropTest, RegeditUnicodeExportIsRefusedAsNotRegedit4) {
  registry_.Create(RegRoot::CurrentUser, key_)->WriteValue("v", RegValue::String("x"));
  ASSERT_EQ(RunRegedit("/E \"" + file_ + "\" \"HKEY_CURRENT_USER\\" + key_ + "\""), 0u);
  const auto text = files_.ReadFile(file_);
  ASSERT_TRUE(text.has_value());
  ASSERT_GE(text->size(), 2u);

  TExRegistry reg(registry_, files_);
  try {
    reg.ImportRegFile(file_);
    FAIL() << "no exception";
  } catch (const RegFileError& e) {
    EXPECT_STREQ(e.what(), "Bad file format.  Missing REGEDIT4 in first line.");
  }
}

}  // namespace
}  // namespace sg
