// sglscan's command line and its reference-file listing, on the fake machine.

#include "scanner/app/console_scanner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/reference_file.h"
#include "platform/fake/fake_platform.h"

namespace sg {
namespace {

using platform::RegRoot;
using platform::RegValue;

ReferenceContents Sample(const std::string& stamp) {
  ReferenceContents c;
  c.version_stamp = stamp;
  c.category_names = {"generic", "AcmeBar"};
  spyware folder;
  folder.category = 1;
  folder.kind = kFolder;
  folder.action = 2;
  folder.text1 = "AcmeBar";
  c.targets.push_back(folder);
  spyware value;
  value.category = 1;
  value.kind = kRegValue;
  value.root = 1;
  value.action = 2;
  value.text1 = "Software\\X";
  value.text2 = "Run";
  c.targets.push_back(value);
  return c;
}

class ConsoleScannerTest : public ::testing::Test {
 protected:
  ConsoleScannerTest() {
    machine.files.CreateDirectory("C:\\Program Files");
    machine.files.CreateDirectory("C:\\Program Files\\Spyglean");
    machine.desktop.SetProgramPath("C:\\Program Files\\Spyglean\\sglscan.exe");
  }

  void PutReferenceFile(const std::string& folder, const std::string& stamp) {
    machine.files.CreateDirectory(folder);
    ASSERT_TRUE(machine.files.WriteFile(folder + "\\reflist.sig", BuildReferenceFile(Sample(stamp))));
  }

  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunConsoleScanner(machine.View(), args, out, err);
  }

  platform::ScratchPlatform machine;
  std::ostringstream out, err;
};

TEST_F(ConsoleScannerTest, TargetsPrintsTheTableAsLoaded) {
  PutReferenceFile("C:\\Program Files\\Spyglean", "31-10");
  ASSERT_EQ(Run({"--targets"}), kExitClean) << err.str();
  EXPECT_EQ(out.str(),
            "stamp\t31-10\n"
            "category\tgeneric\n"
            "category\tAcmeBar\n"
            "target\t1\t4\t0\t2\tacmebar\t\t\n"
            "target\t1\t2\t1\t2\tsoftware\\\\x\trun\t\n");
}

TEST_F(ConsoleScannerTest, ReferenceFolderComesFromSettingsThenFromRef) {
  PutReferenceFile("C:\\Program Files\\Spyglean", "program");
  PutReferenceFile("C:\\Sigs", "settings");
  PutReferenceFile("C:\\Other", "option");
  machine.registry.Create(RegRoot::CurrentUser, "Software\\Quorlane\\Spyglean")
      ->WriteValue("referencefilepath", RegValue::String("C:\\Sigs\\"));

  ASSERT_EQ(Run({"--targets"}), kExitClean);
  EXPECT_EQ(out.str().substr(0, 15), "stamp\tsettings\n");
  // --ref takes a folder with or without its trailing backslash.
  ASSERT_EQ(Run({"--targets", "--ref", "C:\\Other"}), kExitClean);
  EXPECT_EQ(out.str().substr(0, 13), "stamp\toption\n");
  // A folder without the file falls back to the program folder.
  ASSERT_EQ(Run({"--targets", "--ref", "C:\\Nowhere\\"}), kExitClean);
  EXPECT_EQ(out.str().substr(0, 14), "stamp\tprogram\n");
}

TEST_F(ConsoleScannerTest, NoUsableReferenceFileIsTheCriticalError) {
  machine.files.CreateDirectory("C:\\Bad");
  ASSERT_TRUE(machine.files.WriteFile("C:\\Bad\\reflist.sig", std::string(300, 'x')));
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--targets"}, {"--targets", "--ref", "C:\\Bad\\"}}) {
    EXPECT_EQ(Run(args), kExitError);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Critical error!\r\nSignaturefile \"reflist.sig\" not found!"),
              std::string::npos)
        << err.str();
  }
}

TEST_F(ConsoleScannerTest, BadCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--ref"}, {"--targets", "--ref"}, {"--frobnicate"}, {"--targets", "extra"}};
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), kExitError);
    EXPECT_NE(err.str().find("usage: sglscan"), std::string::npos);
  }
}

}  // namespace
}  // namespace sg
