#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/backup/archive_test_support.h"

namespace sg::test {
namespace {

struct NameCase {
  const char* label;
  const char* stored;
  bool full_path;
  const char* restored;  // below C:\out, or nullptr when refused
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class StoredNameTest : public ArchiveTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StoredNameTest, StaysInsideTheDestinationFolder) {
  const auto& c = GetParam();
  files_.WriteFile("C:\\in.sgb", ArchiveBytes().Header("", 0, 1).StoredFile(c.stored, 0, "x").Int(0).Bytes());
  files_.CreateDirectory("C:\\out");
  archive_.SetRestoreFullPath(c.full_path);

  const bool ok = archive_.Restore("C:\\in.sgb", "C:\\out");

  if (c.restored) {
    EXPECT_TRUE(ok);
    EXPECT_EQ(FilesBelow("C:\\out"), std::vector<std::string>{c.restored});
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(archive_.ErrorCode(), beReadFile);
    EXPECT_EQ(errors_, std::vector<int>{beReadFile});
    EXPECT_TRUE(FilesBelow("C:\\out").empty());
  }
  for (const auto& path : FilesBelow("C:\\"))
    EXPECT_TRUE(path == "in.sgb" || path.rfind("out\\", 0) == 0) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Names, StoredNameTest,
    ::testing::Values(NameCase{"plain", "c:\\a\\b.txt", true, "a\\b.txt"},
                      NameCase{"dots_inside_a_name", "c:\\a\\..b.txt", true, "a\\..b.txt"},
                      NameCase{"parent_at_the_top", "c:\\..\\evil.txt", true, nullptr},
                      NameCase{"parent_below", "c:\\a\\..\\..\\evil.txt", true, nullptr},
                      NameCase{"parent_with_slashes", "c:\\a/../../evil.txt", true, nullptr},
                      NameCase{"parent_with_trailing_space", "c:\\a\\. .\\..\\..\\evil.txt", true, nullptr},
                      NameCase{"three_dots", "c:\\a\\...\\evil.txt", true, nullptr},
                      NameCase{"rooted_backslash", "c:\\\\evil.txt", true, nullptr},
                      NameCase{"rooted_slash", "c:\\/evil.txt", true, nullptr},
                      NameCase{"drive_relative", "c:\\d:evil.txt", true, nullptr},
                      NameCase{"folder_only", "c:\\a\\", true, nullptr},
                      NameCase{"shorter_than_a_drive", "ab", true, nullptr},
                      NameCase{"file_name_only", "c:\\a\\b.txt", false, "b.txt"},
                      NameCase{"file_name_parent", "c:\\a\\..", false, nullptr},
                      NameCase{"file_name_empty", "c:\\a\\", false, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ArchiveTest, StoredFullPathsAreKeptWithoutDestination) {
  files_.WriteFile("C:\\in.sgb",
                   ArchiveBytes().Header("", 0, 1).StoredFile("c:\\x\\y\\z.txt", 0, "z").Int(0).Bytes());
  ASSERT_TRUE(archive_.Restore("C:\\in.sgb", ""));
  EXPECT_EQ(Get("C:\\x\\y\\z.txt"), "z");
}

enum class Target { Missing, Older, Newer };

struct ModeCase {
  TRestoreMode mode;
  Target target;
  bool restored;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "mode " << c.mode << ", target " << static_cast<int>(c.target);
}

std::string ModeCaseName(const ::testing::TestParamInfo<ModeCase>& info) {
  static const char* const kModes[] = {"all", "no_overwrite", "newer", "existing", "existing_newer"};
  static const char* const kTargets[] = {"missing", "older", "newer"};
  return std::string(kModes[info.param.mode]) + "_target_" + kTargets[static_cast<int>(info.param.target)];
}

class RestoreModeTest : public ArchiveTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RestoreModeTest, DecidesByExistenceAndDate) {
  const auto& c = GetParam();
  Put("C:\\d\\f.txt", "stored");
  SetLocalDate("C:\\d\\f.txt", {2005, 6, 15, 12, 0, 0, 0});
  ASSERT_TRUE(archive_.Backup({"C:\\d\\f.txt"}, "C:\\set.sgb"));
  if (c.target != Target::Missing) {
    Put("C:\\out\\d\\f.txt", "present");
    SetLocalDate("C:\\out\\d\\f.txt",
                 c.target == Target::Older ? platform::DateTime{2005, 6, 15, 11, 59, 58, 0}
                                           : platform::DateTime{2005, 6, 15, 12, 0, 2, 0});
  }
  archive_.SetRestoreMode(c.mode);

  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  const std::string expected = c.restored ? "stored" : c.target == Target::Missing ? "<missing>" : "present";
  EXPECT_EQ(Get("C:\\out\\d\\f.txt"), expected);
  EXPECT_EQ(archive_.FilesHandled(), c.restored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RestoreModeTest,
    ::testing::Values(ModeCase{rmAll, Target::Missing, true}, ModeCase{rmAll, Target::Newer, true},
                      ModeCase{rmNoOverwrite, Target::Missing, true},
                      ModeCase{rmNoOverwrite, Target::Older, false},
                      ModeCase{rmNewer, Target::Missing, true}, ModeCase{rmNewer, Target::Older, true},
                      ModeCase{rmNewer, Target::Newer, false},
                      ModeCase{rmExisting, Target::Missing, false},
                      ModeCase{rmExisting, Target::Newer, true},
                      ModeCase{rmExistingNewer, Target::Missing, false},
                      ModeCase{rmExistingNewer, Target::Older, true},
                      ModeCase{rmExistingNewer, Target::Newer, false}),
    ModeCaseName);

TEST_F(ArchiveTest, RestoreEventsMayRenameOrSkipFiles) {
  Put("C:\\d\\a.txt", "a");
  Put("C:\\d\\b.txt", "b");
  ASSERT_TRUE(archive_.Backup({"C:\\d\\*.txt"}, "C:\\set.sgb"));
  std::vector<std::string> asked, restored;
  archive_.OnRestoreFile = [&](TBackupFile&, std::string& name, int32_t, bool& restore) {
    asked.push_back(name);
    if (name.ends_with("a.txt")) name = "C:\\renamed.txt";
    if (name.ends_with("b.txt")) restore = false;
  };
  archive_.OnFileRestored = [&](TBackupFile&, std::string& name, platform::File& stream) {
    restored.push_back(name);
    EXPECT_TRUE(stream.Write("+", 1));
  };

  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  EXPECT_EQ(asked, (std::vector<std::string>{"C:\\out\\d\\a.txt", "C:\\out\\d\\b.txt"}));
  EXPECT_EQ(restored, std::vector<std::string>{"C:\\renamed.txt"});
  EXPECT_EQ(Get("C:\\renamed.txt"), "a+");
  EXPECT_TRUE(FilesBelow("C:\\out").empty());
}

enum class Fault { UnreadableFile, FullDisk, NoTempFolder, TinyVolumes };

TEST(ArchiveErrors, ReportsEachErrorOnceAndKeepsTheEarlierArchive) {
  const struct {
    Fault fault;
    int code;
  } cases[] = {{Fault::UnreadableFile, beReadFile},
               {Fault::FullDisk, beWriteArchive},
               {Fault::NoTempFolder, beFileIdList},
               {Fault::TinyVolumes, beWriteArchive}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    platform::ScratchPlatform machine;
    FailingFileSystem failing(machine.files);
    machine.files.CreateDirectory("C:\\d");
    machine.files.WriteFile("C:\\d\\a.txt", TextBytes(100));
    machine.files.WriteFile("C:\\set.sgb", "earlier");
    TBackupFile archive(failing, machine.desktop);
    std::vector<std::pair<int, std::string>> reported;
    archive.OnError = [&](TBackupFile&, int code, const std::string& text) {
      reported.emplace_back(code, text);
    };
    switch (c.fault) {
      case Fault::UnreadableFile: failing.FailOpen("c:\\d\\a.txt"); break;
      case Fault::FullDisk: failing.SetWriteBudget(40); break;
      case Fault::NoTempFolder: machine.files.SetTempFolder("C:\\nowhere\\"); break;
      case Fault::TinyVolumes: archive.SetMaxSize(16488); break;
    }

    EXPECT_FALSE(archive.Backup({"C:\\d\\*.*"}, "C:\\set.sgb"));
    EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{c.code, BackupErrorText(c.code)}}));
    EXPECT_EQ(machine.files.ReadFile("C:\\set.sgb"), "earlier");
    EXPECT_FALSE(archive.Busy());
  }
}

TEST(ArchiveErrors, EveryCodeHasItsText) {
  EXPECT_EQ(BackupErrorText(beReadFile), "Cannot read file");
  EXPECT_EQ(BackupErrorText(beOverwriteFile), "Overwriting file failed");
  EXPECT_EQ(BackupErrorText(beReadArchive), "Cannot read archive");
  EXPECT_EQ(BackupErrorText(beWriteArchive), "Cannot write to archive");
  EXPECT_EQ(BackupErrorText(beArchiveType), "Invalid archive type");
  EXPECT_EQ(BackupErrorText(beCompression), "Compression error");
  EXPECT_EQ(BackupErrorText(beFileIdList), "Cannot create temporary file to save the file IDs");
}

}  // namespace
}  // namespace sg::test
