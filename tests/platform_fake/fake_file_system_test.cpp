#include "platform/fake/fake_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace sg::platform {
namespace {

namespace fs = std::filesystem;

class FakeFileSystemTest : public ::testing::Test {
 protected:
  // Creates a host file below drive C: (given with "/" separators).
  void HostFile(const std::string& relative, const std::string& bytes = "x") {
    const fs::path path = machine.HostRoot() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::vector<std::string> FoundNames(const std::string& pattern) {
    std::vector<std::string> names;
    for (const auto& entry : files.Find(pattern)) names.push_back(entry.name);
    return names;
  }

  ScratchPlatform machine;
  FakeFileSystem& files = machine.files;
};

using Names = std::vector<std::string>;

TEST_F(FakeFileSystemTest, TranslatesWindowsPathsToHostNamesWithoutRegardToCase) {
  HostFile("Program Files/Acme/Bar.EXE");
  const fs::path bar = machine.HostRoot() / "Program Files" / "Acme" / "Bar.EXE";

  EXPECT_EQ(files.HostPath("c:\\PROGRAM FILES\\acme\\bar.exe"), bar);
  EXPECT_EQ(files.HostPath("C:/program files/ACME/bar.exe"), bar);
  EXPECT_EQ(files.HostPath("C:\\Program Files\\Acme\\..\\.\\Acme\\bar.exe"), bar);
  EXPECT_EQ(files.HostPath("C:\\WINDOWS\\New\\File.txt"),
            machine.HostRoot() / "windows" / "New" / "File.txt");
  EXPECT_TRUE(files.FileExists("C:\\PROGRA~1\\ACME\\BAR.EXE"));

  ASSERT_TRUE(files.SetCurrentDirectory("c:\\program files"));
  EXPECT_EQ(files.CurrentDirectory(), "C:\\program files");
  EXPECT_TRUE(files.FileExists("acme\\bar.exe"));
  EXPECT_TRUE(files.FileExists("C:acme\\bar.exe"));
  EXPECT_TRUE(files.DirectoryExists("\\windows"));
  EXPECT_EQ(files.FullPath("acme\\..\\x.txt"), "C:\\program files\\x.txt");
  EXPECT_FALSE(files.SetCurrentDirectory("C:\\Program Files\\Acme\\Bar.exe"));

  EXPECT_FALSE(files.HostPath("Q:\\anything").has_value());
  EXPECT_FALSE(files.HostPath("\\\\server\\share\\x").has_value());
  EXPECT_FALSE(files.HostPath("C:\\dir\\*.txt").has_value());
  EXPECT_FALSE(files.CreateDirectory("C:\\what?"));
}

TEST_F(FakeFileSystemTest, FindListsMatchesInNameOrderWithDotEntriesOutsideTheRoot) {
  for (const char* name : {"B.txt", "a.TXT", "LongFileName.html", "c.dat", "noext"})
    HostFile(std::string("dir/") + name);
  fs::create_directory(machine.HostRoot() / "dir" / "Sub");

  EXPECT_EQ(FoundNames("C:\\DIR\\*.*"),
            (Names{".", "..", "a.TXT", "B.txt", "c.dat", "LongFileName.html", "noext", "Sub"}));
  EXPECT_EQ(FoundNames("C:\\dir\\*.txt"), (Names{"a.TXT", "B.txt"}));
  EXPECT_EQ(FoundNames("C:\\dir\\*."), (Names{".", "..", "noext", "Sub"}));
  EXPECT_EQ(FoundNames("C:\\dir\\B.TXT"), (Names{"B.txt"}));
  EXPECT_EQ(FoundNames("C:\\dir"), (Names{"dir"}));
  EXPECT_EQ(FoundNames("C:\\*"), (Names{"dir", "temp", "windows"}));
  EXPECT_TRUE(files.Find("C:\\missing\\*").empty());
  EXPECT_TRUE(files.Find("C:\\dir\\").empty());
}

TEST_F(FakeFileSystemTest, FindMatchesThroughShortNamesAndReportsThem) {
  HostFile("web/LongFileName.html", "12345");
  HostFile("web/index.htm");

  const auto found = files.Find("C:\\web\\*.htm");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "index.htm");
  EXPECT_EQ(found[0].short_name, "");
  EXPECT_EQ(found[1].name, "LongFileName.html");
  EXPECT_EQ(found[1].short_name, "LONGFI~1.HTM");
  EXPECT_EQ(found[1].size, 5u);
  EXPECT_FALSE(found[1].IsDirectory());
}

TEST_F(FakeFileSystemTest, AttributesComeFromTheHostAndTheSideTable) {
  HostFile("f.txt");
  EXPECT_EQ(files.Attributes("C:\\f.txt"), attr::Archive);
  EXPECT_EQ(files.Attributes("C:\\windows"), attr::Directory);
  EXPECT_FALSE(files.Attributes("C:\\none.txt").has_value());

  ASSERT_TRUE(files.SetAttributes("C:\\F.TXT", attr::ReadOnly | attr::Hidden | attr::System));
  EXPECT_EQ(files.Attributes("C:\\f.txt"), attr::ReadOnly | attr::Hidden | attr::System);
  EXPECT_EQ(files.Find("C:\\*.txt").at(0).attributes, attr::ReadOnly | attr::Hidden | attr::System);
  EXPECT_FALSE(files.DeleteFile("C:\\f.txt"));
  EXPECT_EQ(files.Open("C:\\f.txt", OpenMode::CreateAlways), nullptr);

  ASSERT_TRUE(files.SetAttributes("C:\\f.txt", attr::Normal));
  EXPECT_EQ(files.Attributes("C:\\f.txt"), attr::Normal);
  EXPECT_TRUE(files.DeleteFile("C:\\f.txt"));

  // A new file of the same name starts afresh.
  ASSERT_TRUE(files.WriteFile("C:\\f.txt", "again"));
  EXPECT_EQ(files.Attributes("C:\\f.txt"), attr::Archive);
}

TEST_F(FakeFileSystemTest, FilesReadWriteSeekAndKeepTheirWriteTime) {
  ASSERT_TRUE(files.WriteFile("C:\\temp\\data.bin", std::string("abc\0def", 7)));
  EXPECT_EQ(files.ReadFile("C:\\TEMP\\DATA.BIN"), std::string("abc\0def", 7));
  EXPECT_EQ(files.ReadFile("C:\\temp\\data.bin", 2), "ab");
  EXPECT_FALSE(files.ReadFile("C:\\temp\\none.bin").has_value());
  EXPECT_FALSE(files.WriteFile("C:\\nofolder\\data.bin", "x"));

  const FileTime stamp = ToFileTime(DateTime{2003, 7, 1, 10, 20, 30});
  {
    auto file = files.Open("C:\\temp\\out.bin", OpenMode::CreateAlways);
    ASSERT_NE(file, nullptr);
    char buffer[4];
    EXPECT_EQ(file->Read(buffer, sizeof buffer), -1);
    EXPECT_TRUE(file->Write("0123456789", 10));
    EXPECT_TRUE(file->Seek(2));
    EXPECT_TRUE(file->Write("xy", 2));
    EXPECT_EQ(file->Size(), 10u);
    EXPECT_TRUE(file->SetLastWriteTime(stamp));
  }
  EXPECT_EQ(files.ReadFile("C:\\temp\\out.bin"), "01xy456789");
  EXPECT_EQ(files.Stat("C:\\temp\\out.bin")->last_write_time, stamp);

  auto reader = files.Open("C:\\temp\\out.bin", OpenMode::Read);
  ASSERT_NE(reader, nullptr);
  EXPECT_FALSE(reader->Write("z", 1));
  EXPECT_TRUE(reader->Seek(8));
  char tail[8];
  EXPECT_EQ(reader->Read(tail, sizeof tail), 2);
  EXPECT_EQ(reader->Read(tail, sizeof tail), 0);
  EXPECT_EQ(files.Open("C:\\temp", OpenMode::Read), nullptr);

  {
    auto appender = files.Open("C:\\temp\\out.bin", OpenMode::WriteExisting);
    ASSERT_NE(appender, nullptr);
    EXPECT_TRUE(appender->Seek(10));
    EXPECT_TRUE(appender->Write("!", 1));
  }
  EXPECT_EQ(files.ReadFile("C:\\temp\\out.bin"), "01xy456789!");
  EXPECT_EQ(files.Open("C:\\temp\\none.bin", OpenMode::WriteExisting), nullptr);
}

TEST_F(FakeFileSystemTest, ReplaceFileMovesContentAndFlagsUnlessTheTargetIsHeld) {
  ASSERT_TRUE(files.WriteFile("C:\\temp\\new.tmp", "new"));
  ASSERT_TRUE(files.WriteFile("C:\\old.dat", "old"));
  files.SetAttributes("C:\\temp\\new.tmp", attr::Hidden);

  files.SetInUse("C:\\old.dat", true);
  EXPECT_FALSE(files.ReplaceFile("C:\\temp\\new.tmp", "C:\\old.dat"));
  EXPECT_EQ(files.ReadFile("C:\\old.dat"), "old");
  EXPECT_TRUE(files.FileExists("C:\\temp\\new.tmp"));

  files.SetInUse("C:\\old.dat", false);
  EXPECT_TRUE(files.ReplaceFile("C:\\temp\\new.tmp", "C:\\OLD.DAT"));
  EXPECT_EQ(files.ReadFile("C:\\old.dat"), "new");
  EXPECT_EQ(files.Attributes("C:\\old.dat"), attr::Hidden);
  EXPECT_FALSE(files.FileExists("C:\\temp\\new.tmp"));
}

TEST_F(FakeFileSystemTest, FilesInUseAndTheCurrentFolderResistDeletion) {
  ASSERT_TRUE(files.CreateDirectory("C:\\Acme"));
  ASSERT_TRUE(files.CreateDirectory("C:\\Acme\\Sub"));
  ASSERT_TRUE(files.WriteFile("C:\\Acme\\run.exe", "MZ"));
  ASSERT_TRUE(files.WriteFile("C:\\Acme\\Sub\\ro.txt", "r"));
  files.SetAttributes("C:\\Acme\\Sub\\ro.txt", attr::ReadOnly);
  files.SetInUse("C:\\Acme\\run.exe", true);

  EXPECT_FALSE(files.DeleteFile("C:\\Acme\\run.exe"));
  EXPECT_FALSE(files.RemoveDirectory("C:\\Acme\\Sub"));  // not empty
  EXPECT_FALSE(files.DeleteTree("C:\\Acme"));
  EXPECT_TRUE(files.FileExists("C:\\Acme\\run.exe"));
  EXPECT_FALSE(files.DirectoryExists("C:\\Acme\\Sub"));  // read-only files go too

  files.SetInUse("C:\\Acme\\run.exe", false);
  ASSERT_TRUE(files.SetCurrentDirectory("C:\\Acme"));
  EXPECT_FALSE(files.DeleteTree("C:\\Acme"));
  EXPECT_FALSE(files.FileExists("C:\\Acme\\run.exe"));
  EXPECT_TRUE(files.DirectoryExists("C:\\Acme"));
  EXPECT_FALSE(files.RemoveDirectory("C:\\Acme"));

  ASSERT_TRUE(files.SetCurrentDirectory("C:\\"));
  EXPECT_TRUE(files.RemoveDirectory("C:\\Acme"));
  EXPECT_FALSE(files.DeleteTree("C:\\"));
}

TEST_F(FakeFileSystemTest, CreateTempFileMakesDistinctEmptyFiles) {
  const std::string first = files.CreateTempFile(files.TempFolder(), "sglbackup");
  const std::string second = files.CreateTempFile("C:\\TEMP", "sgl");
  ASSERT_NE(first, "");
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.starts_with("C:\\temp\\sgl")) << first;
  EXPECT_TRUE(first.ends_with(".tmp")) << first;
  EXPECT_EQ(files.ReadFile(first), "");
  EXPECT_EQ(files.CreateTempFile("C:\\missing", "sgl"), "");
}

TEST_F(FakeFileSystemTest, DrivesReportTypeAndMedium) {
  files.MapEmptyDrive('a');
  files.MapDrive('D', machine.HostRoot() / "temp", DriveType::CdRom);
  files.SetDriveTotalSize('D', 650u << 20);

  EXPECT_EQ(files.GetDriveType("C:\\"), DriveType::Fixed);
  EXPECT_EQ(files.GetDriveType("a:/"), DriveType::Removable);
  EXPECT_EQ(files.GetDriveType("D:\\"), DriveType::CdRom);
  EXPECT_EQ(files.GetDriveType("Q:\\"), DriveType::NoRootDir);
  EXPECT_EQ(files.DriveTotalSize('d'), 650u << 20);
  EXPECT_TRUE(files.DriveTotalSize('C').has_value());
  EXPECT_FALSE(files.DriveTotalSize('A').has_value());
  EXPECT_FALSE(files.DriveTotalSize('Q').has_value());
  EXPECT_TRUE(files.Find("A:\\*.*").empty());
}

TEST_F(FakeFileSystemTest, VersionInfoComesFromTheTableForExistingFiles) {
  FileVersionInfo info;
  info.has_fixed_info = true;
  info.product_name = "Acme Bar";
  files.SetVersionInfo("C:\\windows\\acme.dll", info);

  EXPECT_FALSE(files.VersionInfo("C:\\windows\\acme.dll").has_value());
  ASSERT_TRUE(files.WriteFile("C:\\windows\\acme.dll", "MZ"));
  ASSERT_TRUE(files.VersionInfo("C:\\WINDOWS\\ACME.DLL").has_value());
  EXPECT_EQ(files.VersionInfo("C:\\windows\\acme.dll")->product_name, "Acme Bar");
}

}  // namespace
}  // namespace sg::platform
