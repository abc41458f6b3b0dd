#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/backup/archive_test_support.h"

namespace sg::test {
namespace {

struct SizeCase {
  const char* name;
  size_t size;
  bool noise;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class ArchiveSizeTest : public ArchiveTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ArchiveSizeTest, RestoresTheSameBytesAndDate) {
  const auto& c = GetParam();
  const std::string content = c.noise ? NoiseBytes(c.size) : TextBytes(c.size);
  Put("C:\\data\\file.bin", content);
  SetLocalDate("C:\\data\\file.bin", {2004, 7, 19, 13, 45, 30, 0});

  ASSERT_TRUE(archive_.Backup({"C:\\data\\*.*"}, "C:\\set.sgb"));
  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\back"));

  EXPECT_EQ(Get("C:\\back\\data\\file.bin"), content);
  EXPECT_EQ(PackedDate("C:\\back\\data\\file.bin"), PackedDate("C:\\data\\file.bin"));
  EXPECT_EQ(archive_.FilesHandled(), 1);
  EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArchiveSizeTest,
                         ::testing::Values(SizeCase{"empty", 0, false}, SizeCase{"one_byte", 1, true},
                                           SizeCase{"text_below_block", 16383, false},
                                           SizeCase{"noise_exact_block", 16384, true},
                                           SizeCase{"text_exact_block", 16384, false},
                                           SizeCase{"noise_block_plus_one", 16385, true},
                                           SizeCase{"text_block_plus_one", 16385, false},
                                           SizeCase{"noise_large", 1000003, true},
                                           SizeCase{"text_large", 1000003, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveTest, RoundTripsSubfoldersAndManyFiles) {
  std::vector<std::string> expected;
  for (int i = 0; i < 60; ++i) {
    const std::string relative = "tree\\sub" + std::to_string(i % 4) + "\\deep\\f" + std::to_string(i) + ".dat";
    Put("C:\\" + relative, TextBytes(100 + i * 37, i));
    expected.push_back(relative);
  }
  Put("C:\\tree\\top.dat", "top");
  expected.push_back("tree\\top.dat");
  std::sort(expected.begin(), expected.end());

  ASSERT_TRUE(archive_.Backup({"C:\\tree\\* /s"}, "C:\\set.sgb"));
  EXPECT_EQ(archive_.FilesHandled(), 61);
  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\out\\"));

  std::vector<std::string> restored;
  for (const auto& path : FilesBelow("C:\\out")) restored.push_back(path);
  EXPECT_EQ(restored, expected);
  EXPECT_EQ(Get("C:\\out\\tree\\sub3\\deep\\f59.dat"), TextBytes(100 + 59 * 37, 59));
}

TEST_F(ArchiveTest, RecursionSkipsHiddenAndSystemFolders) {
  Put("C:\\tree\\seen\\a.txt", "a");
  Put("C:\\tree\\hidden\\b.txt", "b");
  Put("C:\\tree\\system\\c.txt", "c");
  files_.SetAttributes("C:\\tree\\hidden", platform::attr::Directory | platform::attr::Hidden);
  files_.SetAttributes("C:\\tree\\system", platform::attr::Directory | platform::attr::System);

  ASSERT_TRUE(archive_.Backup({"C:\\tree\\*.txt /s"}, "C:\\set.sgb"));
  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  EXPECT_EQ(FilesBelow("C:\\out"), std::vector<std::string>{"tree\\seen\\a.txt"});
}

TEST_F(ArchiveTest, ListsEachFileOnceAndLeavesTheArchiveOut) {
  Put("C:\\d\\a.txt", "a");
  Put("C:\\d\\old.sgb", "an earlier archive");

  ASSERT_TRUE(archive_.Backup({"C:\\d\\*.*", "C:\\D\\A.TXT"}, "C:\\d\\old.sgb"));
  EXPECT_EQ(archive_.FilesListed(), 1);
  EXPECT_EQ(archive_.FilesHandled(), 1);
}

TEST_F(ArchiveTest, RestoresToStoredPathsWithoutDestination) {
  Put("C:\\d\\a.txt", "first");
  ASSERT_TRUE(archive_.Backup({"C:\\d\\a.txt"}, "C:\\set.sgb"));
  ASSERT_TRUE(files_.DeleteTree("C:\\d"));

  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", ""));
  EXPECT_EQ(Get("C:\\d\\a.txt"), "first");
}

TEST_F(ArchiveTest, RestoresFileNamesOnlyWithoutFullPath) {
  Put("C:\\d\\e\\a.txt", "deep");
  ASSERT_TRUE(archive_.Backup({"C:\\d\\e\\a.txt"}, "C:\\set.sgb"));
  archive_.SetRestoreFullPath(false);

  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\flat"));
  EXPECT_EQ(FilesBelow("C:\\flat"), std::vector<std::string>{"a.txt"});
}

TEST_F(ArchiveTest, IncrementalTakesOnlyFilesWithTheArchiveFlagAndClearsIt) {
  Put("C:\\d\\new.txt", "n");
  Put("C:\\d\\saved.txt", "s");
  files_.SetAttributes("C:\\d\\saved.txt", platform::attr::ReadOnly);
  archive_.SetBackupMode(bmIncremental);
  archive_.SetSetArchiveFlag(false);
  archive_.SetBackupMode(bmIncremental);
  EXPECT_TRUE(archive_.SetArchiveFlag());

  ASSERT_TRUE(archive_.Backup({"C:\\d\\*.txt"}, "C:\\set.sgb"));
  EXPECT_EQ(archive_.FilesHandled(), 1);
  EXPECT_EQ(files_.Attributes("C:\\d\\new.txt").value_or(0) & platform::attr::Archive, 0u);
  EXPECT_EQ(files_.Attributes("C:\\d\\saved.txt"), platform::attr::ReadOnly);

  ASSERT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  EXPECT_EQ(FilesBelow("C:\\out"), std::vector<std::string>{"d\\new.txt"});
}

TEST_F(ArchiveTest, ReportsProgressFromZeroToHundredInOrder) {
  Put("C:\\d\\a.bin", NoiseBytes(50000));
  Put("C:\\d\\b.txt", TextBytes(70000));
  std::vector<std::pair<std::string, int>> events;
  archive_.OnProgress = [&](TBackupFile&, const std::string& name, int percent, bool&) {
    events.emplace_back(name, percent);
  };

  ASSERT_TRUE(archive_.Backup({"C:\\d\\*.*"}, "C:\\set.sgb"));
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(events.back(), (std::pair<std::string, int>{"", 100}));
  for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].second, events[i].second);
  EXPECT_EQ(events[events.size() - 2].first, "c:\\d\\b.txt");
}

}  // namespace
}  // namespace sg::test
