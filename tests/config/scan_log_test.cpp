#include "scanner/config/scan_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sg {
namespace {

using Entries = std::vector<std::string>;

struct LineCase {
  const char* name;
  bool underline;
  std::string text;
  Entries entries;
};

class AddLogLineCase : public testing::TestWithParam<LineCase> {};

TEST_P(AddLogLineCase, AppendsEntries) {
  ScanLog log;
  log.AddLogLine(false, "before");
  log.AddLogLine(GetParam().underline, GetParam().text);
  Entries expected{"before"};
  expected.insert(expected.end(), GetParam().entries.begin(), GetParam().entries.end());
  EXPECT_EQ(log.Entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddLogLineCase,
    testing::Values(
        LineCase{"Plain", false, "Running processes:", {"Running processes:"}},
        LineCase{"Underlined", true, "Done", {"Done", "====="}},
        LineCase{"EmptyUnderlined", true, "", {"", "="}},
        LineCase{"EmptyIsABlankLine", false, "", {""}},
        // A multi-line block stays one entry; its underline counts CR and LF.
        LineCase{"LineBreaksStayInOneEntry", true, "ab\r\ncd", {"ab\r\ncd", "======="}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ScanLog, ClearEmptiesTheLog) {
  ScanLog log;
  log.AddLogLine(true, "Started memory scan");
  log.Clear();
  EXPECT_TRUE(log.Entries().empty());
  log.AddLogLine(false, "next");
  EXPECT_EQ(log.Entries(), Entries{"next"});
}

struct NameCase {
  const char* name;
  std::string folder;
  platform::DateTime time;
  std::string file;
};

class AutoLogName : public testing::TestWithParam<NameCase> {};

TEST_P(AutoLogName, Forms) {
  EXPECT_EQ(AutoLogFileName(GetParam().folder, GetParam().time), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoLogName,
    testing::Values(
        NameCase{"FolderGetsSeparator", "C:\\Logs", {2001, 3, 5, 14, 22, 33, 999},
                 "C:\\Logs\\spyglean log05-03-01-142233.txt"},
        NameCase{"SeparatorNotDoubled", "C:\\Logs\\", {2001, 3, 5, 14, 22, 33},
                 "C:\\Logs\\spyglean log05-03-01-142233.txt"},
        NameCase{"DriveRoot", "C:\\", {2001, 3, 5, 14, 22, 33},
                 "C:\\spyglean log05-03-01-142233.txt"},
        NameCase{"BareDriveGetsNoSeparator", "C:", {2001, 3, 5, 14, 22, 33},
                 "C:spyglean log05-03-01-142233.txt"},
        NameCase{"LastSecondOfTheCentury", "D:\\x", {1999, 12, 31, 23, 59, 59},
                 "D:\\x\\spyglean log31-12-99-235959.txt"},
        NameCase{"Midnight", "D:\\x", {2010, 1, 2, 0, 0, 0},
                 "D:\\x\\spyglean log02-01-10-000000.txt"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct FolderCase {
  std::string path;
  std::string folder;
};

class LastLogFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(LastLogFolder, IsTheFolderPart) {
  EXPECT_EQ(LastLogFolderOf(GetParam().path), GetParam().folder) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastLogFolder,
    testing::Values(FolderCase{"C:\\Logs\\scan.txt", "C:\\Logs"},
                    FolderCase{"C:\\Logs\\Old\\scan.txt", "C:\\Logs\\Old"},
                    FolderCase{"C:\\scan.txt", "C:\\"},
                    FolderCase{"C:scan.txt", "C:"},
                    FolderCase{"\\\\server\\share\\scan.txt", "\\\\server\\share"},
                    FolderCase{"\\scan.txt", "\\"},
                    FolderCase{"scan.txt", ""}));

}  // namespace
}  // namespace sg
